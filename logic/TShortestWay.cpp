#include "TShortestWay.h"

TShortestWay::TShortestWay(const TTowerPosition& position) : moves(0)
{
    int target = kGoal;
    for (int disc = position.discs(); disc >= 1; --disc) {
        const int tower = position.towerOf(disc);
        if (tower == target)
            continue;
        moves += TCount(1) << (disc - 1);
        // The smaller discs all stand on the spare tower once this one goes, so it is free to go.
        next = TTowerMove{disc, tower, target};
        target = 6 - tower - target;
    }
}
