#pragma once

#include <QString>
#include <QStringView>

// The units [start, end) of a line that are laid out and stepped through together.
struct TMemoPiece {
    int start = 0;
    int end = 0;

    QStringView in(QStringView line) const { return line.mid(start, end - start); }
};

// A line longer than the piece length is taken in pieces of that many UTF-16 units, each
// beginning a row, so that a line of many MB costs only the pieces in view, not seconds and GB
// for every key. Pieces don't split a surrogate pair: such a piece ends one unit later.
class TMemoPieces {
public:
    static constexpr int kDefaultLength = 4096;

    // Precondition: length >= 2, so that a piece holds a surrogate pair.
    explicit TMemoPieces(int length = kDefaultLength);

    int length() const;
    // At least one; an empty line is one empty piece.
    int count(QStringView line) const;
    // Precondition: index < count(line).
    TMemoPiece piece(QStringView line, int index) const;
    // The piece a caret at `column` is in: at a boundary, the later one.
    int pieceOf(QStringView line, int column) const;

private:
    int boundary(QStringView line, int index) const;

    int length_;
};
