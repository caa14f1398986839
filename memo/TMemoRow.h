#pragma once

#include "TCount.h"

// A visual row: the row `row` of the piece `piece` of the wrapped line `line` (a line is laid out
// in pieces of TMemoCapacity::pieceLength units, TMemoPieces; most lines are one piece).
struct TMemoRow {
    TCount line = 0;
    int piece = 0;
    int row = 0;

    friend bool operator==(const TMemoRow&, const TMemoRow&) = default;
    friend bool operator<(const TMemoRow& a, const TMemoRow& b)
    {
        if (a.line != b.line)
            return a.line < b.line;
        return a.piece < b.piece || (a.piece == b.piece && a.row < b.row);
    }
};
