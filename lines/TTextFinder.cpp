/*
 * Searches in two stages: the query picks a line that has matches, and the line match then gives
 * the columns within it. The starting line is tried first from its column, then the lines beyond
 * it, then, with wrap, those from the other end.
 */
#include "TTextFinder.h"

#include <utility>

// query_ copies from the member, not the moved-from parameter, so match_ must stay declared before
// query_.
TTextFinder::TTextFinder(TLineMatch match) : match_(std::move(match)), query_(match_.count) {}

std::optional<TTextFound> TTextFinder::find(const TLines& document, TTextPlace from, bool forward, bool wrap)
{
    if (document.empty())
        return std::nullopt;
    const bool past = from.line >= document.size();
    const TCount line = past ? document.size() - 1 : from.line;
    if (auto here = inLine(document, line, past ? kLineEnd : from.column, forward))
        return here;
    // The starting line was just tried, so both directions leave it out: the backward bound is
    // exclusive.
    std::optional<TCount> next = forward ? query_.findForward(document, line + 1) : query_.findBackward(document, line);
    // Going round ends in the starting line itself, in the part before (after) the start.
    if (!next && wrap)
        next = forward ? query_.findForward(document, 0) : query_.findBackward(document, document.size());
    if (!next)
        return std::nullopt;
    return inLine(document, *next, forward ? 0 : kLineEnd, forward);
}

TCount TTextFinder::count(const TLines& document) { return query_.count(document); }
TLinesQuery::Remembered TTextFinder::remembered() const { return query_.remembered(); }

std::optional<TTextFound> TTextFinder::inLine(const TLines& document, TCount line, std::int64_t column,
                                              bool forward) const
{
    const std::optional<TColumnRange> columns = match_.find(document.at(line), column, forward);
    if (!columns)
        return std::nullopt;
    return TTextFound{line, *columns};
}
