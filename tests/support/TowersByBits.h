#pragma once

#include "TCount.h"

#include <string>
#include <utility>
#include <vector>

// The towers after move k of n discs from tower 1 to tower 3 over tower 2, read off k's bits from
// the top as the recursion defines the moves: below 2^(d-1), disc d is still on its stack's start
// and the discs above it are on their way to the spare; from there on it is on the target and they
// are on their way to it. Independent of the program's own formula, for checking it.
inline std::vector<int> towersByBits(int discs, TCount move)
{
    std::vector<int> towerOf(discs);
    int from = 1, via = 2, to = 3;
    for (int disc = discs; disc >= 1; --disc) {
        const TCount half = TCount(1) << (disc - 1);
        if (move < half) {
            towerOf[disc - 1] = from;
            std::swap(via, to);
        } else {
            towerOf[disc - 1] = to;
            move -= half;
            std::swap(from, via);
        }
    }
    return towerOf;
}

// Tower 1..3's discs from the bottom up.
inline std::vector<int> discsOn(const std::vector<int>& towerOf, int tower)
{
    std::vector<int> discs;
    for (int disc = int(towerOf.size()); disc >= 1; --disc) {
        if (towerOf[disc - 1] == tower)
            discs.push_back(disc);
    }
    return discs;
}

// As the program words the towers: "Turm 1: 4, 3; Turm 2: leer; Turm 3: 2, 1".
inline std::string towersText(const std::vector<int>& towerOf)
{
    std::string text;
    for (int tower = 1; tower <= 3; ++tower) {
        text += (tower > 1 ? "; Turm " : "Turm ") + std::to_string(tower) + ": ";
        const std::vector<int> discs = discsOn(towerOf, tower);
        for (size_t i = 0; i < discs.size(); ++i)
            text += (i > 0 ? ", " : "") + std::to_string(discs[i]);
        if (discs.empty())
            text += "leer";
    }
    return text;
}

// The disc move k moved, the one whose tower differs from move k - 1's; 0 for the start.
inline int movedDisc(int discs, TCount move)
{
    if (move == 0)
        return 0;
    const std::vector<int> before = towersByBits(discs, move - 1);
    const std::vector<int> after = towersByBits(discs, move);
    for (int disc = 1; disc <= discs; ++disc) {
        if (before[disc - 1] != after[disc - 1])
            return disc;
    }
    return 0;
}
