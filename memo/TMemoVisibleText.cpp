#include "TMemoVisibleText.h"

#include <algorithm>

int TMemoVisibleText::offsetOf(TMemoPos pos) const
{
    if (pos.line < first)
        return 0;
    if (pos.line - first >= TCount(starts.size()))
        return int(text.size());
    return starts[qsizetype(pos.line - first)] + pos.column;
}

TMemoPos TMemoVisibleText::posOf(int offset) const
{
    offset = std::clamp(offset, 0, int(text.size()));
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    const qsizetype line = std::max<qsizetype>(0, after - starts.begin() - 1);
    return {first + TCount(line), offset - (starts.isEmpty() ? 0 : starts[line])};
}
