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
    // Whether the words beyond the count follow this moment. Words that change at every frame
    // can't be read: while playing, the count goes along and the rest catches up once a second
    // and when it stops.
    bool settled;
};
