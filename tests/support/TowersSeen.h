#pragma once

#include "TTowerPicture.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

inline bool isDisc(QRgb pixel)
{
    return std::any_of(std::begin(TowerColours::discs), std::end(TowerColours::discs),
                       [pixel](const QColor& colour) { return colour.rgb() == pixel; });
}

// What a picture shows on each peg, read off its pixels: the height of the stack in disc pixels
// up the column just right of the peg, and which tower the moved disc's mark points at (0: none),
// the column with the most of the mark's pixels: the arrow's head and the outline are there.
struct TSeen {
    std::array<int, 3> stack{};
    int marked = 0;
};

inline TSeen seen(const QImage& image)
{
    TSeen seen;
    const int y = int(4 * image.devicePixelRatio());  // through the pegs' tops, above any stack
    std::vector<int> columns;
    for (int x = 0; x + 1 < image.width(); ++x) {
        if (image.pixel(x, y) == TowerColours::peg.rgb() && image.pixel(x + 1, y) != TowerColours::peg.rgb())
            columns.push_back(x + 2);
    }
    int most = 0;
    for (size_t tower = 0; tower < std::min<size_t>(columns.size(), 3); ++tower) {
        int marks = 0;
        for (int row = 0; row < image.height(); ++row) {
            const QRgb pixel = image.pixel(columns[tower], row);
            seen.stack[tower] += isDisc(pixel);
            marks += pixel == TowerColours::mark.rgb();
        }
        if (marks > most) {
            most = marks;
            seen.marked = int(tower) + 1;
        }
    }
    return seen;
}

// Whether what a picture shows fits the towers (each disc's tower, TowersByBits.h) after a move
// that moved `movedDisc` (0: the start): a stack on just the towers that hold discs, higher where
// there are more, and the mark on the moved disc's tower.
inline bool agrees(const TSeen& seen, const std::vector<int>& towerOf, int movedDisc)
{
    std::array<size_t, 3> count{};
    for (int tower : towerOf)
        ++count[tower - 1];
    for (int a = 0; a < 3; ++a) {
        if ((seen.stack[a] == 0) != (count[a] == 0))
            return false;
        for (int b = 0; b < 3; ++b) {
            if (count[a] > count[b] && seen.stack[a] <= seen.stack[b])
                return false;
        }
    }
    return seen.marked == (movedDisc > 0 ? towerOf[movedDisc - 1] : 0);
}

// Whether every pixel above the pegs' numbers is one of the picture's own colours (or `frame`'s):
// no edge falls between pixels, at whatever pixel ratio.
inline bool crisp(const QImage& image, const QColor& frame)
{
    const int labels = int(20 * image.devicePixelRatio());
    for (int y = 0; y + labels < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!isDisc(pixel) && pixel != TowerColours::background.rgb() && pixel != TowerColours::peg.rgb()
                && pixel != TowerColours::mark.rgb() && pixel != TowerColours::number.rgb() && pixel != frame.rgb())
                return false;
        }
    }
    return true;
}
