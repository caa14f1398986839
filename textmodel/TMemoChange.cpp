#include "TMemoChange.h"

#include <algorithm>

// Both changes lie within [low, high) of the text between them; before that stretch and after it
// nothing changed, so it stands for the lines the first removed and the second added.
TMemoChange TMemoChange::then(const TMemoChange& next) const
{
    if (isEmpty() || next.isEmpty())
        return isEmpty() ? next : *this;
    const TCount low = std::min(first, next.first);
    const TCount high = std::max(first + added, next.first + next.removed);
    return {low, high - added + removed - low, high - next.removed + next.added - low};
}

std::optional<TCount> TMemoChange::lineAfter(TCount line) const
{
    if (line < first)
        return line;
    if (line - first < removed)
        return std::nullopt;
    return line - removed + added;
}
