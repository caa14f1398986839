/*
 * Runs finds and counts through one kept finder, which is rebuilt when the search text or case
 * option differs from the last. find() lends the starting line's bytes and rope to the finder's
 * matcher through a shared slot, and empties the slot once the search returns. count() leaves the
 * slot empty, so its matching works from the line bytes alone.
 */
#include "TMemoSearch.h"

#include "TTextMatch.h"

#include <algorithm>

TMemoSearch::TMemoSearch(int windowBytes) : windowBytes_(windowBytes) {}

// The rope is the line's only while the search runs, and only where it holds as many bytes.
TStoredUnits::TPlace TMemoSearch::TFromLine::placeIn(std::string_view line, std::int64_t column) const
{
    // The same data pointer and byte count identify the rope's line; a different line gets {0, 0}.
    if (!rope || line.data() != bytes || line.size() != rope->byteSize())
        return {0, 0};
    return rope->chunkPlace(qsizetype(std::clamp<std::int64_t>(column, 0, rope->size())));
}

std::optional<TTextFound> TMemoSearch::find(const TLines& document, TMemoPos from, const TFindQuery& query,
                                            const TLineRope* fromLine)
{
    if (query.text.isEmpty())
        return std::nullopt;
    TTextFinder& finder = finderFor(query);
    if (fromLine && from.line < document.size())
        *fromLine_ = {document.at(from.line).data(), fromLine};
    const std::optional<TTextFound> found = finder.find(document, {from.line, from.column}, query.forward, query.wrap);
    *fromLine_ = TFromLine();
    return found;
}

TCount TMemoSearch::count(const TLines& document, const TFindQuery& query)
{
    return query.text.isEmpty() ? TCount(0) : finderFor(query).count(document);
}

TTextFinder& TMemoSearch::finderFor(const TFindQuery& query)
{
    if (!finder_ || query.text != text_ || query.caseSensitivity != caseSensitivity_) {
        finder_.reset();  // the old memo goes before the new one grows
        const TTextMatch match(query.text, query.caseSensitivity, windowBytes_);
        // The lambdas hold their own copy of match, which ends with this block, and share the
        // slot, so a kept finder sees the rope of the current find().
        finder_.emplace(TLineMatcher{[match](std::string_view line) { return match.matchesIn(line); },
                                     [match, fromLine = fromLine_](std::string_view line, std::int64_t column, bool forward) {
                                         return match.findIn(line, column, forward, fromLine->placeIn(line, column));
                                     }});
        text_ = query.text;
        caseSensitivity_ = query.caseSensitivity;
    }
    return *finder_;
}
