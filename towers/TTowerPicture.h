#pragma once

#include "TTowerPosition.h"
#include "TTowerState.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <optional>

class QPainter;

// The towers of a TTowerState, or of any position of a hand game, as a picture in the icon's
// colours: on black, three yellow pegs numbered 1, 2, 3 underneath, each with its discs from the
// bottom up; a disc's width grows with its number, its colour cycles white, magenta, cyan, green
// from disc 1; the disc the last move moved is red. Discs share the height there is, so 100 discs in 200 pixels are 2
// pixels each; below one pixel a disc may vanish, never anything outside the rect.

// The colours, for those who check the picture.
namespace TowerColours {
inline const QColor background{0x00, 0x00, 0x00};
inline const QColor peg{0xFF, 0xFF, 0x00};
inline const QColor moved{0xFF, 0x00, 0x00};
inline const QColor label{0xFF, 0xFF, 0xFF};
// Disc d has discs[(d - 1) % 4].
inline const QColor discs[4] = {{0xFF, 0xFF, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0x00, 0x80, 0x00}};
}  // namespace TowerColours

// A disc on its way: `progress` from 0 (at rest on its tower) to 1 (at rest on the other) along
// its path up, across and down.
struct TTowerFlight {
    TTowerMove move;
    double progress;
};

// Paints the towers into rect, and nothing outside it. With a flight, state is the one before
// that move and its disc is drawn on the way, marked as moved. Costs O(discs).
void paintTowers(QPainter& painter, const QRect& rect, const TTowerState& state,
                 const std::optional<TTowerFlight>& flight = std::nullopt);

// Paints a position of the learner's own game, `marked` (the disc the last move moved, 0 for none)
// in red, and `lifted` (0 for none) in red above its tower, taken up to be put elsewhere.
// Precondition: `lifted` is 0 or the top disc of its tower. Costs O(discs).
void paintTowers(QPainter& painter, const QRect& rect, const TTowerPosition& position, int marked, int lifted);

// The tower 1..3 whose column of the picture painted into `rect` holds x; the nearest for an x
// outside. O(1).
int towerAt(const QRect& rect, int x);

// A size that shows a few discs large and 100 discs at 2 pixels each, e.g. for a tooltip.
QSize towerPictureSize(int discs);

// The picture at towerPictureSize(state.discs()), for a screen of that pixel ratio.
QImage towerImage(const TTowerState& state, qreal devicePixelRatio = 1);
