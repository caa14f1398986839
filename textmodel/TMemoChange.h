#pragma once

#include "TCount.h"

#include <optional>

// What changes of the box's text did, as Kate's editing signals and QTextDocument's
// contentsChange say it: lines [first, first + removed) of the text before became lines
// [first, first + added) after; every other line stayed, those after the change moved by
// added - removed. An edit inside one line is {line, 1, 1}; nothing changed is {0, 0, 0}.
struct TMemoChange {
    TCount first = 0;
    TCount removed = 0;
    TCount added = 0;

    bool isEmpty() const { return removed == 0 && added == 0; }
    // This change and then `next`, made to the text this one left, as one change.
    TMemoChange then(const TMemoChange& next) const;
    // Where a line of the text before the change is after it; none for a line it replaced.
    std::optional<TCount> lineAfter(TCount line) const;

    friend bool operator==(const TMemoChange&, const TMemoChange&) = default;
};
