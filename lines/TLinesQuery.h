#pragma once

#include "TCount.h"
#include "TLines.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// Counts and finds the lines of a TLines that match, where the matching is the caller's (case
// folding and the like stay outside the line store). The count of every distinct node is worked
// out once per query object and reused wherever the node is shared, in this sequence or in any
// other asked later: a sequence of 2^100 lines made by joining copies of itself has a few hundred
// distinct nodes, and an edited copy shares all but a few paths with its original. A find counts only what it must: it
// stops at the match, passing over subtrees known to hold none.
//
// Positions are line indices counted from 0, as in TLines; counts are matches, not lines, and
// saturate at 2^128 - 1 (below that they are exact). Costs: d = distinct nodes not yet counted
// by this query, n = size of the sequence asked about; each line of those nodes costs one call of
// the matcher, once per bundle of lines however many nodes show parts of it, and a find matches
// again the own line of the few single-line nodes where its range begins and ends and where it
// finds.
//
// Memory: the query holds the nodes it counted (an entry of about 80 bytes each) and the bundles
// of lines it matched (8 bytes a line), so that an address can't name another while it is
// remembered. It keeps what serves the sequence it was last asked about: once it remembers twice
// as many nodes (or bundles) as that sequence held when it last looked (and at least kMinPruned),
// it lets go of every node and bundle the sequence no longer holds, so old versions of an edited
// text go however many were asked about. A sequence holds no more bundles than nodes, so after
// any question the query remembers fewer than max(kMinPruned, 2 x nodes of the sequence it last
// let go for) nodes, as few bundles, and the matches of at most Capacities::bundleLines lines of
// each. It belongs to the thread of the sequences it is asked about.
class TLinesQuery {
public:
    // Matches in one line (0 for none). It must give the same answer for the same text each time.
    using Matcher = std::function<std::uint64_t(std::string_view line)>;

    explicit TLinesQuery(Matcher matches);
    TLinesQuery(TLinesQuery&&) noexcept;
    TLinesQuery& operator=(TLinesQuery&&) noexcept;
    ~TLinesQuery();

    // Matches in all lines. O(d log n).
    [[nodiscard]] TCount count(const TLines& lines);
    // Matches in lines [first, first + count) clipped to the sequence. O(d log n + log^2 n).
    [[nodiscard]] TCount countIn(const TLines& lines, TCount first, TCount count);
    // The first line at or after `from` with a match, if any. O(d log n + log^2 n).
    [[nodiscard]] std::optional<TCount> findForward(const TLines& lines, TCount from);
    // The last line before `before` with a match, if any; `before` past the end means the end.
    // O(d log n + log^2 n).
    [[nodiscard]] std::optional<TCount> findBackward(const TLines& lines, TCount before);

    // The fewest remembered nodes at which the query looks for nodes to let go.
    static constexpr std::size_t kMinPruned = 4096;
    // What the query remembers, the measure of its memory: the nodes it counted, the bundles whose
    // lines it matched, and the lines of those bundles, one match count each.
    struct Remembered {
        std::size_t nodes = 0;
        std::size_t bundles = 0;
        std::size_t bundleLines = 0;
    };
    [[nodiscard]] Remembered remembered() const;  // O(1)

private:
    struct Counted {
        TLines::NodePtr node;  // held, so that its address can't name another node while counted
        TCount total;          // matches in the node's subtree, where whole
        TCount own;            // matches in the node's own lines
        bool whole;            // the subtree is counted, not only the own lines
    };
    // The matches of each line of a bundle of more than one line, worked out once for every node
    // that shows a part of it: an edit inside a bundle leaves nodes that show its two sides, and
    // those are matched no more.
    struct BundleMatches {
        TShared<TLineBundle> bundle;  // held, so that its address can't name another bundle
        std::vector<std::uint64_t> lines;
    };
    const std::vector<std::uint64_t>& bundleMatches(const TShared<TLineBundle>& bundle);
    const Counted& counted(const TLines::NodePtr& node);
    const Counted* knownOf(const TLinesNode* node) const;  // null where nothing is counted yet
    TCount total(const TLines::NodePtr& node);
    // Matches in own lines [from, to) of the node.
    TCount ownMatches(const TLines::NodePtr& node, TCount from, TCount to);
    TCount matchesIn(const TLines::NodePtr& node, TCount lo, TCount hi);
    // The first (or last) line of [lo, hi) of the subtree with a match.
    std::optional<TCount> findIn(const TLines::NodePtr& node, TCount lo, TCount hi, bool forward);
    // The same within lines [from, to) of one part of the node, numbered from the part's start.
    std::optional<TCount> findInPart(const TLines::NodePtr& node, int part, TCount from, TCount to, bool forward);

    // The answer, after letting go of what `lines` no longer holds if what the query remembers
    // has grown enough.
    template <class Answer>
    Answer pruned(const TLines& lines, Answer answer);
    void keepOnly(const TLines& lines);

    Matcher matches_;
    std::unordered_map<const TLinesNode*, Counted> counted_;
    std::unordered_map<const TLineBundle*, BundleMatches> bundles_;
    std::size_t bundleLines_ = 0;  // of bundles_
    std::size_t pruneAt_ = kMinPruned;
};
