#pragma once

#include "TLines.h"
#include "TMemoLine.h"

#include <utility>
#include <vector>

// Whole lines as an undo step keeps them: a slice of the store, of which the first and the last
// line may be held as a rope (TMemoLine) instead. So a step that splits or joins a long line
// shares the line's chunks and writes none of it to the store; the other lines cost O(log n)
// however many there are. Immutable; copies share everything.
class TMemoLines {
public:
    TMemoLines() = default;
    explicit TMemoLines(TLines stored);

    TCount size() const;
    // The lines as the store holds them: where a line is held, an empty placeholder.
    const TLines& stored() const;
    // The lines held as ropes and where they stand (0 or size() - 1); at most two.
    const std::vector<std::pair<TCount, TMemoLine>>& held() const;
    // Line k. Precondition: k < size(). A stored line is converted whole.
    TMemoLine line(TCount k) const;
    // Line k replaced: a rope at either end is held, any other line is stored.
    // Precondition: k < size().
    TMemoLines withLine(TCount k, const TMemoLine& line) const;

private:
    TLines stored_;
    std::vector<std::pair<TCount, TMemoLine>> held_;
};
