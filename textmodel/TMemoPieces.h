#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

// The units [start, end) of a line that are laid out and stepped through together.
struct TMemoPiece {
    int start = 0;
    int end = 0;
    friend bool operator==(const TMemoPiece&, const TMemoPiece&) = default;
};

// A line longer than the piece length is taken in pieces of that many UTF-16 units, each
// beginning a row, so that a line of many MB costs only the pieces in view, not seconds and GB
// for every key. Pieces don't split a surrogate pair: such a piece ends one unit later.
// A line is anything with size() and at(column) in UTF-16 units: a QString, or a TMemoLine whose
// text is not converted whole; each function reads at most two of its units.
class TMemoPieces {
public:
    static constexpr int kDefaultLength = 4096;

    // Precondition: length >= 2, so that a piece holds a surrogate pair.
    explicit TMemoPieces(int length = kDefaultLength);

    int length() const;
    // At least one; an empty line is one empty piece.
    template <class Line> int count(const Line& line) const
    {
        if (line.size() <= length_)
            return 1;
        const int count = int((line.size() + length_ - 1) / length_);
        return boundary(line, count - 1) < line.size() ? count : count - 1;
    }
    // Precondition: index < count(line).
    template <class Line> TMemoPiece piece(const Line& line, int index) const
    {
        const bool last = index + 1 == count(line);
        return {boundary(line, index), last ? int(line.size()) : boundary(line, index + 1)};
    }
    // The piece a caret at `column` is in: at a boundary, the later one.
    template <class Line> int pieceOf(const Line& line, int column) const
    {
        const int index = std::min(column / length_, count(line) - 1);
        return index > 0 && column < boundary(line, index) ? index - 1 : index;
    }

private:
    template <class Line> int boundary(const Line& line, int index) const
    {
        const int at = int(std::min<qsizetype>(line.size(), qsizetype(index) * length_));
        // Only the second half of a pair moves the boundary on: a lone low half stands alone.
        const bool insidePair =
            at > 0 && at < line.size() && line.at(at).isLowSurrogate() && line.at(at - 1).isHighSurrogate();
        return insidePair ? at + 1 : at;
    }

    int length_;
};
