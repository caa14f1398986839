#pragma once

#include "TTowerPicture.h"
#include "TTowerState.h"

#include <optional>

// What the towers' window shows at one moment, as each part that shows it (picture, words, field)
// reads it: the towers after a move of the run, the next move's disc on its way while playing.
struct TTowersMoment {
    TTowerState towers;
    TCount last;  // the run's last move
    std::optional<TTowerFlight> flight;
    // Whether screen readers are given this moment's words. Words that change at every frame
    // can't be listened to: while playing, the picture, the words and the field go along, and
    // what a screen reader reads catches up once a second and when it stops.
    bool settled;
};
