#pragma once

#include "TTowerState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Any legal position of the three towers, such as a learner's hand moves reach: each disc stands
// on one of them and never on a smaller one, so a position is which tower each disc is on. Unlike
// TTowerState it need not lie on the run's way; moves change it in place.
class TTowerPosition {
public:
    static constexpr int kMaxDiscs = TTowerState::kMaxDiscs;

    // The towers after a move of a run. O(discs).
    explicit TTowerPosition(const TTowerState& state);
    // Disc d on towerOfDisc[d - 1]. Throws std::out_of_range unless 1 <= size <= kMaxDiscs and
    // every tower is 1..3. O(discs).
    explicit TTowerPosition(const std::vector<int>& towerOfDisc);

    int discs() const { return discs_; }
    // Tower 1..3: its disc numbers from the bottom up. Throws std::out_of_range for another
    // number. O(1).
    const std::vector<int>& tower(int number) const;
    // The tower 1..3 that disc 1..discs() stands on. Throws std::out_of_range for another disc. O(1).
    int towerOf(int disc) const;
    // The disc on top of tower 1..3, 0 for an empty one. Throws std::out_of_range for another
    // number. O(1).
    int top(int number) const;

    // Why no disc can be taken from `from`, as a sentence with "nicht", or nothing where one can.
    // Any number is taken. O(1).
    std::optional<std::string> refusalToTake(int from) const;
    // Why the top disc of `from` may not go onto `to`, as a sentence the learner is told (each says
    // "nicht"), or nothing where it may. Any numbers are taken. O(1).
    std::optional<std::string> refusal(int from, int to) const;
    // Moves the top disc of `from` onto `to` and says what moved. Precondition: !refusal(from, to).
    // O(1).
    TTowerMove move(int from, int to);

    // As TTowerState::text() says the towers. O(discs).
    std::string text() const { return towersText(towers_); }
    const TTowers& towers() const { return towers_; }

    bool operator==(const TTowerPosition& other) const { return towers_ == other.towers_; }

private:
    int discs_;
    TTowers towers_;
    std::array<std::uint8_t, kMaxDiscs> towerOf_{};
};
