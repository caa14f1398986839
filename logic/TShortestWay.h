#pragma once

#include "TTowerPosition.h"

// The shortest way from a position to all its discs on tower 3: how many moves it takes, and the
// first of them (none where they are all there already).
struct TShortestWay {
    static constexpr int kGoal = 3;

    TCount moves;
    std::optional<TTowerMove> next;

    // Worked out from the largest disc down: a disc on the tower it must reach stays, and the ones
    // above it must reach that tower too; one that is not there moves once, after the smaller ones
    // have gathered on the third tower and before they follow it, 2^(d-1) moves with its own. The
    // last such disc is where the way begins. O(discs), in 128-bit counts.
    explicit TShortestWay(const TTowerPosition& position);
};
