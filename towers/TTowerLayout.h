#pragma once

#include "TTowerState.h"

#include <QRect>
#include <QRegion>

class QFont;
class QPainter;

// Where the towers' picture puts its fixed parts within a rect: the pegs with their floor, the
// numbers under them, each disc's place on a stack and the band above the stacks that the arrow
// of the last move takes. Disc rows count from the floor up.
struct TTowerLayout {
    // The band above a full stack where the arrow goes: a share of the pegs' height, at least
    // kMinArrowBand pixels.
    static constexpr int kArrowShare = 8;
    static constexpr int kMinArrowBand = 8;
    static constexpr int kMargin = 2;
    // Below this a picture has no room for anything but its background.
    static constexpr int kMinWidth = 30;
    static constexpr int kMinHeight = 24;

    QRect area;    // pegs and discs
    QRect labels;  // the numbers under the pegs
    int columnWidth;
    int pegWidth;
    int arrowBand;  // the rows at the pegs' tops that no stack reaches
    int floorY;     // first row below the discs
    double discHeight;
    int minDiscWidth;
    int maxDiscWidth;
    // Where a number under a peg may leave ink: its label, at least as tall as the font's line.
    int labelInk;

    // The layout of `discs` discs in rect, with labels `labelHeight` tall where there is room.
    // Precondition: discs >= 1. O(1).
    TTowerLayout(const QRect& rect, int discs, int labelHeight);

    // Whether a picture in rect has room for its pegs. O(1).
    static bool fits(const QRect& rect) { return rect.width() >= kMinWidth && rect.height() >= kMinHeight; }

    int centerX(int tower) const { return area.left() + (tower - 1) * columnWidth + columnWidth / 2; }
    // Disc `disc` of `discs` at row `level` of tower 1..3. O(1).
    QRect discRect(int discs, int disc, int tower, int level) const;

    // The pegs and their numbers in the painter's font, those parts only that meet `clip`. O(1).
    void paintPegs(QPainter& painter, const QRegion& clip) const;
};

// The height the numbers under the pegs take in that font.
int towerLabelHeight(const QFont& font);
