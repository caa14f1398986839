#pragma once

#include "TTowerScene.h"
#include "TowerColours.h"

#include <QImage>
#include <QRect>

#include <optional>

class QPainter;

// The towers of a TTowerState, or of any position of a hand game, as a picture in the icon's 16
// colours: on black, three yellow pegs numbered 1, 2, 3 underneath in the painter's font, each
// with its discs from the bottom up; a disc's width grows with its number, its colour cycles
// through TowerColours::discs, and where it is tall enough it carries its number. The disc the
// last move moved keeps its colour and is marked: outlined where it is tall enough, and a white
// arrow above the pegs goes from the tower it left to the one it went to. Discs share the height
// there is, so 100 discs in 200 pixels are 2 pixels each; below one pixel a disc may vanish, never
// anything outside the rect.

// Paints the towers into rect, and nothing outside it; the pegs' numbers in the painter's font.
// With a flight, state is the one before that move and its disc is drawn on the way, outlined as
// moved. Costs O(discs).
void paintTowers(QPainter& painter, const QRect& rect, const TTowerState& state,
                 const std::optional<TTowerFlight>& flight = std::nullopt);

// Paints a position of the learner's own game, `marked` (the disc the last move moved, 0 for none)
// outlined, and `lifted` (0 for none) outlined above its tower, taken up to be put elsewhere; no
// arrow, as a hand's move is the learner's own. Precondition: `lifted` is 0 or the top disc of its
// tower. Costs O(discs).
void paintTowers(QPainter& painter, const QRect& rect, const TTowerPosition& position, int marked, int lifted);

// The tower 1..3 whose column of the picture painted into `rect` holds x; the nearest for an x
// outside. O(1).
int towerAt(const QRect& rect, int x);

// The pegs alone, numbered, with `note` above them: what the picture shows before any run.
void paintEmptyTowers(QPainter& painter, const QRect& rect, const QString& note);

// A size that shows a few discs large and 100 discs at 2 pixels each, e.g. for a tooltip, with
// the pegs' numbers in the application's font.
QSize towerPictureSize(int discs);

// The picture at towerPictureSize(state.discs()), for a screen of that pixel ratio.
QImage towerImage(const TTowerState& state, qreal devicePixelRatio = 1);
