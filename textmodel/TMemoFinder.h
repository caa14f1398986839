#pragma once

#include "TChunkCounts.h"
#include "TFindQuery.h"
#include "TMemoDocument.h"
#include "TMemoPos.h"
#include "TTextFinder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The box's searches over its document. The finder of the last search text and case option is
// remembered, with what it has counted, so that searching on, counting, or searching again after edits
// costs only the nodes that changed since (TTextFinder); another text or case option starts anew.
// A line the document remembers as a rope is searched from where the rope knows a column is, and
// counted chunk by chunk (TChunkCounts), so that counting a long line again after an edit costs
// the chunks the edit made.
class TMemoFinder {
public:
    // Long lines are searched in windows of about `windowBytes` of their bytes (TTextMatch).
    explicit TMemoFinder(int windowBytes);

    // Forward: the first match beginning at or after `from`; backward: the last ending at or
    // before it; with the query's wrap, on from the other end. None for an empty search text.
    // It flushes the document's held lines.
    std::optional<TTextFound> find(TMemoDocument& document, TMemoPos from, const TFindQuery& query);
    // Matches in the whole document, exact up to 2^128 - 1: the store's as the finder counts
    // them, each held line's stale entry taken off and its rope's counted instead, so that nothing
    // is flushed.
    TCount count(TMemoDocument& document, const TFindQuery& query);

private:
    TTextFinder& finderFor(const TFindQuery& query);

    // The document searched, while a search runs: the finder's line match asks it for ropes.
    struct TSearched {
        const TMemoDocument* document = nullptr;

        const TLineRope* ropeOf(std::string_view line) const;
        StoredUnits::TPlace placeIn(std::string_view line, std::int64_t column) const;
    };
    // Sets `searched_` for as long as it lives.
    class TSearching;

    int windowBytes_;
    std::shared_ptr<TSearched> searched_ = std::make_shared<TSearched>();
    QString text_;
    Qt::CaseSensitivity caseSensitivity_ = Qt::CaseInsensitive;
    std::optional<TTextFinder> finder_;
    // The finder's count of one line.
    std::function<std::uint64_t(std::string_view line)> countLine_;
    std::shared_ptr<TChunkCounts> chunks_;
};
