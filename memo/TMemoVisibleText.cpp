/*
 * Turns model places into offsets of the visible text and back through the sorted line starts, so
 * that a range asked for by offset is read from the model by place.
 */
#include "TMemoVisibleText.h"

#include "TMemoLineParts.h"

#include <algorithm>

TCount TMemoVisibleText::lineCount() const { return TCount(starts.size()); }

TMemoPos TMemoVisibleText::end() const
{
    if (starts.isEmpty())
        return {first, 0};
    return {first + TCount(starts.size() - 1), size - starts.last()};
}

int TMemoVisibleText::offsetOf(TMemoPos pos) const
{
    if (pos.line < first)
        return 0;
    if (pos.line - first >= TCount(starts.size()))
        return size;
    return std::min(starts[qsizetype(pos.line - first)] + pos.column, size);
}

TMemoPos TMemoVisibleText::posOf(int offset) const
{
    offset = std::clamp(offset, 0, size);
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    const qsizetype line = std::max<qsizetype>(0, after - starts.begin() - 1);
    return {first + TCount(line), offset - (starts.isEmpty() ? 0 : starts[line])};
}

QString TMemoVisibleText::text(const TMemoModel& model, int from, int to) const
{
    from = std::clamp(from, 0, size);
    // The lower bound is the clamped from, so a reversed range comes out empty.
    to = std::clamp(to, from, size);
    return from == to ? QString() : between(model, posOf(from), posOf(to));
}

QString TMemoVisibleText::between(const TMemoModel& model, TMemoPos from, TMemoPos to)
{
    return joinedParts(from, to, [&model](TCount line) { return model.line(line); });
}
