#pragma once

#include "TCount.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// One move of a run: which disc went from which tower to which.
struct TTowerMove {
    int disc;
    int fromTower;
    int toTower;

    bool operator==(const TTowerMove&) const = default;
};

// The three towers, each its disc numbers from the bottom up.
using TTowers = std::array<std::vector<int>, 3>;

// A move as the towers' view says it: "Scheibe 2 von Turm 1 nach Turm 3".
std::string moveText(const TTowerMove& move);
// Towers for screen readers, e.g. "Turm 1: 3, 2; Turm 2: leer; Turm 3: 1". O(discs).
std::string towersText(const TTowers& towers);

// The three towers after move k of a run of n discs from tower 1 to tower 3 over tower 2, computed
// from k alone in O(n): disc d has moved floor((k + 2^(d-1)) / 2^d) times, each time one tower on,
// 1 -> 3 -> 2 -> 1 when n - d is even and 1 -> 2 -> 3 -> 1 when it is odd.
class TTowerState {
public:
    // As many discs as a line count can number the moves of: 2^128 - 1.
    static constexpr int kMaxDiscs = 128;

    // After move `move` of `discs` discs; move 0 is the start. Throws std::out_of_range unless
    // 1 <= discs <= kMaxDiscs and move <= 2^discs - 1. O(discs).
    TTowerState(int discs, TCount move);

    // The moves of a run of `discs` discs, 2^discs - 1. Precondition: 1 <= discs <= kMaxDiscs. O(1).
    static TCount movesOf(int discs);

    int discs() const { return discs_; }
    TCount move() const { return move_; }

    // Tower 1..3: its disc numbers from the bottom up. Throws std::out_of_range for another
    // number. O(1).
    const std::vector<int>& tower(int number) const;
    // The tower 1..3 that disc 1..discs() stands on. Throws std::out_of_range for another disc. O(1).
    int towerOf(int disc) const;
    // What move() moved; none at the start. O(1).
    std::optional<TTowerMove> lastMove() const;

    // What move() did, as the towers' view says it: "Scheibe 2 von Turm 1 nach Turm 3", or
    // "Ausgangsstellung" at the start.
    std::string moveText() const;
    // The towers for screen readers, as towersText() says them. O(discs).
    std::string text() const { return towersText(towers_); }
    const TTowers& towers() const { return towers_; }

private:
    int discs_;
    TCount move_;
    TTowers towers_;
};
