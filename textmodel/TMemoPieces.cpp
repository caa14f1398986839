#include "TMemoPieces.h"

#include <algorithm>
#include <cassert>

TMemoPieces::TMemoPieces(int length) : length_(length) { assert(length >= 2); }

int TMemoPieces::length() const { return length_; }

int TMemoPieces::boundary(QStringView line, int index) const
{
    const int at = int(std::min(line.size(), qsizetype(index) * length_));
    // Only the second half of a pair moves the boundary on: a lone low half stands alone.
    const bool insidePair = at > 0 && at < line.size() && line[at].isLowSurrogate() && line[at - 1].isHighSurrogate();
    return insidePair ? at + 1 : at;
}

int TMemoPieces::count(QStringView line) const
{
    if (line.size() <= length_)
        return 1;
    const int count = int((line.size() + length_ - 1) / length_);
    return boundary(line, count - 1) < line.size() ? count : count - 1;
}

TMemoPiece TMemoPieces::piece(QStringView line, int index) const
{
    const bool last = index + 1 == count(line);
    return {boundary(line, index), last ? int(line.size()) : boundary(line, index + 1)};
}

int TMemoPieces::pieceOf(QStringView line, int column) const
{
    const int index = std::min(column / length_, count(line) - 1);
    return index > 0 && column < boundary(line, index) ? index - 1 : index;
}
