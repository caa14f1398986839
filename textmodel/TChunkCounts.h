#pragma once

#include "TLineRope.h"
#include "TTextMatch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

// Matches of one search text in long lines as ropes (TLineRope), counted chunk by chunk with
// each chunk's count remembered by the chunk: an edit makes new chunks only where it falls and
// shares the rest with the line before, so counting the line again costs the chunks it made, not
// the line. Counted as TTextMatch::matchesIn counts (each match taken before looking on after its
// end), so a chunk's count depends on the unit its first match may begin at: that is remembered
// with it. A match that crosses a seam is found there, in the few units on either side.
// Remembers at most `most` counts (tests shrink it); past it, it starts anew.
class TChunkCounts {
public:
    static constexpr std::size_t kRemembered = std::size_t(1) << 16;

    explicit TChunkCounts(TTextMatch match, std::size_t most = kRemembered);

    // Matches in the rope's line, as the match counts them in its stored bytes. O(chunks) for the
    // chunks remembered, plus the bytes of the others; none where the chunks can't be counted.
    std::optional<std::uint64_t> matchesIn(const TLineRope& rope);
    // How many counts are remembered, for tests.
    std::size_t remembered() const;

private:
    struct TKey {
        const char* bytes;
        std::size_t size;
        qsizetype from;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    struct TKeyHash {
        std::size_t operator()(const TKey& key) const;
    };
    // The owner keeps its control block while it is remembered, so no other owner takes its
    // address: a chunk is the one remembered only where its owner is the same.
    struct TCounted {
        std::weak_ptr<const void> owner;
        TTextMatch::TRun run;
    };
    // A chunk: which chunk, and the unit in it.
    using TUnit = std::pair<qsizetype, qsizetype>;

    std::optional<TTextMatch::TRun> inChunk(const TLineRope::TChunk& chunk, qsizetype from);
    // The first match beginning in chunk k at or after unit `from` that crosses its end: where
    // it ends; none where there is none.
    std::optional<TUnit> acrossSeam(const TLineRope& rope, qsizetype k, qsizetype from) const;

    TTextMatch match_;
    std::size_t most_;
    std::unordered_map<TKey, TCounted, TKeyHash> counted_;
};
