#pragma once

#include "TCount.h"

// A place in the box's text: a line index and a column in that line's UTF-16 units.
struct TMemoPos {
    TCount line = 0;
    int column = 0;

    friend bool operator==(const TMemoPos&, const TMemoPos&) = default;
    friend bool operator<(const TMemoPos& a, const TMemoPos& b)
    {
        return a.line < b.line || (a.line == b.line && a.column < b.column);
    }
};
