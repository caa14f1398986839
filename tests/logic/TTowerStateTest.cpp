/*
 * Checks the towers after move k, which TTowerState gives directly from the disc count and k. Up
 * to ten discs the states are compared with moves played out on three stacks and with the text of
 * moveList; from 64 discs up, random moves are compared with towersByBits, and with single lines
 * of the listing where there is one. Move 0 is the starting position and has no last move; moves 1
 * to 2^discs - 1 follow. Tower lists run from the bottom disc to the top one.
 */
#include "TTowerState.h"

#include "LinesVector.h"
#include "MoveList.h"
#include "TowersByBits.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Towers = std::array<std::vector<int>, 3>;

Towers towersOf(const TTowerState& state) { return {state.tower(1), state.tower(2), state.tower(3)}; }

// The moves of the recursion, written out plainly.
void plainMoves(int count, int from, int via, int to, std::vector<TTowerMove>& out)
{
    if (count <= 0)
        return;
    // The smaller discs first go to the spare tower, with the target as their own spare, which
    // frees disc count; then they follow it. Two discs give 1 to 2, 1 to 3, 2 to 3.
    plainMoves(count - 1, from, to, via, out);
    out.push_back({count, from, to});
    plainMoves(count - 1, via, from, to, out);
}

// Plays every move on three stacks and compares the state after each one, move 0 included.
TEST(TowerState, MatchesTheMovesPlayedOutForSmallCounts)
{
    for (int discs = 1; discs <= 10; ++discs) {
        std::vector<TTowerMove> moves;
        plainMoves(discs, 1, 2, 3, moves);
        Towers played;
        // Pushing the largest disc first leaves disc 1 at the back, so the back of a stack is its
        // top.
        for (int disc = discs; disc >= 1; --disc)
            played[0].push_back(disc);
        for (size_t k = 0; k <= moves.size(); ++k) {
            if (k > 0) {
                const TTowerMove& move = moves[k - 1];
                std::vector<int>& from = played[move.fromTower - 1];
                // The disc on top must be the one the move names, or the stacks would no longer be
                // a yardstick for the states.
                ASSERT_EQ(from.back(), move.disc);
                from.pop_back();
                played[move.toTower - 1].push_back(move.disc);
            }
            const TTowerState state(discs, k);
            ASSERT_EQ(towersOf(state), played) << discs << " discs, move " << k;
            ASSERT_EQ(state.lastMove(), k > 0 ? std::optional(moves[k - 1]) : std::nullopt)
                << discs << " discs, move " << k;
        }
    }
}

// Line k of the listing is the move that takes the towers from state k - 1 to state k.
TEST(TowerState, LastMoveIsLineKOfTheList)
{
    for (int discs = 1; discs <= 10; ++discs) {
        const std::vector<std::string> lines = toVector(moveList(discs, 1, 2, 3));
        for (size_t k = 1; k <= lines.size(); ++k) {
            const TTowerMove move = *TTowerState(discs, k).lastMove();
            ASSERT_EQ(moveLine(move.disc, move.fromTower, move.toTower), lines[k - 1]) << discs << " discs";
        }
    }
}

// The towers after move k, worked out from k's bits by halving the run.
Towers halvingTowers(int discs, TCount k)
{
    const std::vector<int> towerOf = towersByBits(discs, k);
    return {discsOn(towerOf, 1), discsOn(towerOf, 2), discsOn(towerOf, 3)};
}

TEST(TowerState, MatchesTheHalvingAndTheListAtRandomMoves)
{
    std::mt19937_64 rng(8);
    for (int discs : {64, 100, kMaxListedDiscs, TTowerState::kMaxDiscs}) {
        // The listing stops short of the state's limit; past it only the halving checks.
        const TLines lines = discs <= kMaxListedDiscs ? moveList(discs, 1, 2, 3) : TLines();
        for (int i = 0; i < 500; ++i) {
            // The halves are drawn in statements of their own because the order in which call
            // arguments are evaluated is unspecified; drawn inside the call, the seeded sequence
            // could give different moves under another compiler.
            auto hi = rng();
            auto lo = rng();
            TCount k = absl::MakeUint128(hi, lo);
            // For 128 discs any 128-bit value is a valid move, and shifting by the full width of
            // 128 bits is not defined.
            if (discs < 128)
                k %= TCount(1) << discs;
            const TTowerState state(discs, k);
            ASSERT_EQ(towersOf(state), halvingTowers(discs, k)) << discs << " discs, move " << k;
            if (k == 0 || lines.empty())
                continue;
            const TTowerMove move = *state.lastMove();
            ASSERT_EQ(moveLine(move.disc, move.fromTower, move.toTower), lines.at(k - 1));
            ASSERT_EQ(state.towerOf(move.disc), move.toTower);
        }
    }
}

TEST(TowerState, FirstMiddleAndLastMovesOfTheLargestRuns)
{
    for (int discs : {100, 128}) {
        const TCount middle = TCount(1) << (discs - 1);
        // For 128 discs, 2^128 does not fit in TCount, so the last move is written as its greatest
        // value, 2^128 - 1.
        const TCount last = discs == 128 ? absl::Uint128Max() : (TCount(1) << discs) - 1;
        EXPECT_EQ(TTowerState(discs, middle).lastMove(), (TTowerMove{discs, 1, 3}));
        EXPECT_EQ(TTowerState(discs, middle).tower(3), std::vector<int>{discs});
        EXPECT_EQ(TTowerState(discs, last).tower(3).size(), size_t(discs));
        EXPECT_EQ(TTowerState(discs, last).lastMove(), (TTowerMove{1, discs % 2 ? 1 : 2, 3}));
        EXPECT_EQ(TTowerState(discs, 1).lastMove(), (TTowerMove{1, 1, discs % 2 ? 3 : 2}));
    }
}

struct TextCase {
    const char* name;
    int discs;
    TCount move;
    std::string text;
    std::string made;
};

class TowerStateTexts : public ::testing::TestWithParam<TextCase> {};

// Three discs after move 3: disc 1 has gone to tower 3, disc 2 to tower 2 and disc 1 on top of it,
// which leaves only disc 3 on tower 1.
TEST_P(TowerStateTexts, NameEachTowersDiscsFromTheBottomUp)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(TTowerState(c.discs, c.move).text(), c.text);
    EXPECT_EQ(TTowerState(c.discs, c.move).moveText(), c.made);
}

INSTANTIATE_TEST_SUITE_P(
    States, TowerStateTexts,
    ::testing::Values(
        TextCase{"start", 3, 0, "Turm 1: 3, 2, 1; Turm 2: leer; Turm 3: leer", "Ausgangsstellung"},
        TextCase{"after_three_moves", 3, 3, "Turm 1: 3; Turm 2: 2, 1; Turm 3: leer", "Scheibe 1 von Turm 3 nach Turm 2"},
        TextCase{"end", 3, 7, "Turm 1: leer; Turm 2: leer; Turm 3: 3, 2, 1", "Scheibe 1 von Turm 1 nach Turm 3"},
        TextCase{"one_disc_moved", 1, 1, "Turm 1: leer; Turm 2: leer; Turm 3: 1", "Scheibe 1 von Turm 1 nach Turm 3"},
        TextCase{"middle_of_four", 4, 8, "Turm 1: leer; Turm 2: 3, 2, 1; Turm 3: 4", "Scheibe 4 von Turm 1 nach Turm 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TowerState, RefusesWhatNoRunHas)
{
    EXPECT_THROW(TTowerState(0, 0), std::out_of_range);
    EXPECT_THROW(TTowerState(-1, 0), std::out_of_range);
    EXPECT_THROW(TTowerState(TTowerState::kMaxDiscs + 1, 0), std::out_of_range);
    EXPECT_THROW(TTowerState(4, 16), std::out_of_range);
    EXPECT_THROW(TTowerState(100, TCount(1) << 100), std::out_of_range);
    // A valid state, the last of four discs, so only the tower and disc numbers asked for below
    // are out of range.
    const TTowerState state(4, 15);
    EXPECT_THROW(state.tower(0), std::out_of_range);
    EXPECT_THROW(state.tower(4), std::out_of_range);
    EXPECT_THROW(state.towerOf(0), std::out_of_range);
    EXPECT_THROW(state.towerOf(5), std::out_of_range);
}

}  // namespace
