/*
 * Checks moving discs by hand: TTowerPosition holds the towers and says in a sentence why a move
 * is refused, and THandGame plays moves on such a position, starting from a state of the run. The
 * game keeps the moves made so that they can be undone and redone; a refused move leaves position
 * and history as they were, while a new move drops what could be redone. Positions are compared
 * with those of TTowerState at the same move.
 */
#include "THandGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RefusalCase {
    const char* name;
    std::vector<int> towerOfDisc;  // disc 1's tower first
    int from;
    int to;
    std::string sentence;
    bool taking;  // refused already as the disc is taken
};

class HandRefusals : public ::testing::TestWithParam<RefusalCase> {};

// refusalToTake is given only the tower a disc is lifted from, so it refuses just the cases that
// fail whatever the target is. With discs 2 and 3 on tower 1 and disc 1 on tower 3, taking disc 2
// is allowed and only putting it down on disc 1 is refused.
TEST_P(HandRefusals, SayWhyAndLeaveTheTowers)
{
    const RefusalCase& c = GetParam();
    const TTowerPosition position(c.towerOfDisc);
    EXPECT_EQ(position.refusal(c.from, c.to), c.sentence);
    EXPECT_EQ(position.refusalToTake(c.from), c.taking ? std::optional(c.sentence) : std::nullopt);
    EXPECT_NE(c.sentence.find("nicht"), std::string::npos);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Moves, HandRefusals,
    ::testing::Values(
        RefusalCase{"from_an_empty_tower", {1, 1, 1}, 2, 3, "Auf Turm 2 liegt keine Scheibe, sie kann nicht genommen werden.", true},
        RefusalCase{"onto_a_smaller_disc", {3, 1, 1}, 1, 3, "Scheibe 2 darf nicht auf Scheibe 1 liegen.", false},
        RefusalCase{"onto_a_smaller_top_above_a_larger", {2, 3, 1}, 1, 3, "Scheibe 3 darf nicht auf Scheibe 2 liegen.", false},
        RefusalCase{"onto_its_own_tower_names_the_top", {1, 1}, 1, 1, "Scheibe 1 liegt schon auf Turm 1, sie wird nicht bewegt.", false},
        RefusalCase{"onto_its_own_tower", {1, 2, 1}, 2, 2, "Scheibe 2 liegt schon auf Turm 2, sie wird nicht bewegt.", false},
        RefusalCase{"onto_tower_four", {1}, 1, 4, "Turm 4 gibt es nicht.", false},
        RefusalCase{"from_tower_zero", {1}, 0, 1, "Turm 0 gibt es nicht.", true},
        RefusalCase{"from_a_negative_tower_onto_an_empty_one", {1}, -1, 2, "Turm -1 gibt es nicht.", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandPosition, RefusesWhatIsNoPosition)
{
    EXPECT_THROW(TTowerPosition(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(TTowerPosition(std::vector<int>{1, 4}), std::out_of_range);
    EXPECT_THROW(TTowerPosition(std::vector<int>{0}), std::out_of_range);
    // One disc too many, with towers that are valid, so the count alone is the reason for
    // refusing.
    EXPECT_THROW(TTowerPosition(std::vector<int>(TTowerPosition::kMaxDiscs + 1, 1)), std::out_of_range);
    const TTowerPosition position(std::vector<int>{2, 1});
    EXPECT_EQ(position.tower(1), std::vector<int>{2});
    EXPECT_EQ(position.text(), "Turm 1: 2; Turm 2: 1; Turm 3: leer");
    EXPECT_THROW(position.tower(4), std::out_of_range);
    EXPECT_THROW(position.towerOf(3), std::out_of_range);
}

// The run's first three moves of three discs by hand, taken back and made again.
TEST(HandGame, TakesBackAndMakesAgainInOrder)
{
    THandGame game(TTowerState(3, 0));
    // clang-format on
    EXPECT_FALSE(game.canUndo());
    EXPECT_EQ(game.undo(), std::nullopt);
    EXPECT_EQ(game.redo(), std::nullopt);
    for (auto [from, to] : {std::pair(1, 3), std::pair(1, 2), std::pair(3, 2)})
        ASSERT_EQ(game.play(from, to), std::nullopt);
    EXPECT_EQ(game.made(), 3u);
    EXPECT_EQ(game.position(), TTowerPosition(TTowerState(3, 3)));
    EXPECT_EQ(game.lastMove(), (TTowerMove{1, 3, 2}));
    // Undo returns the move as it was made, 3 to 2, not the reverse that it carries out.
    EXPECT_EQ(game.undo(), (TTowerMove{1, 3, 2}));
    EXPECT_EQ(game.undo(), (TTowerMove{2, 1, 2}));
    EXPECT_EQ(game.made(), 1u);
    EXPECT_EQ(game.position(), TTowerPosition(TTowerState(3, 1)));
    EXPECT_EQ(game.lastMove(), (TTowerMove{1, 1, 3}));
    EXPECT_EQ(game.redo(), (TTowerMove{2, 1, 2}));
    EXPECT_EQ(game.position(), TTowerPosition(TTowerState(3, 2)));
    // A refused move changes nothing, what can be made again included.
    EXPECT_EQ(game.play(1, 2), "Scheibe 3 darf nicht auf Scheibe 2 liegen.");
    EXPECT_EQ(game.position(), TTowerPosition(TTowerState(3, 2)));
    EXPECT_EQ(game.made(), 2u);
    EXPECT_TRUE(game.canRedo());
    // A new move forgets it.
    EXPECT_EQ(game.play(3, 1), std::nullopt);
    EXPECT_FALSE(game.canRedo());
    EXPECT_EQ(game.redo(), std::nullopt);
    EXPECT_EQ(game.made(), 3u);
    // Ends when undo returns nothing, which is after the three moves made.
    while (game.undo()) {
    }
    EXPECT_EQ(game.position(), TTowerPosition(TTowerState(3, 0)));
    EXPECT_EQ(game.lastMove(), std::nullopt);
}

// Taken over at a move of the run: the towers are the run's there, the goal is all on tower 3.
TEST(HandGame, StartsAtTheRunsMoveAndKnowsTheGoal)
{
    // After move 2 of two discs, disc 1 is on tower 2 and disc 2 on tower 3, so one move is left.
    // The moves made count only those played by hand and start at 0, while startMove keeps the
    // run's 2.
    THandGame game(TTowerState(2, 2));
    EXPECT_EQ(game.startMove(), TCount(2));
    EXPECT_EQ(game.made(), 0u);
    EXPECT_FALSE(game.solved());
    EXPECT_EQ(game.shortestWay().moves, TCount(1));
    ASSERT_EQ(game.play(2, 3), std::nullopt);
    EXPECT_TRUE(game.solved());
    EXPECT_EQ(game.shortestWay().moves, TCount(0));
    EXPECT_TRUE(THandGame(TTowerState(4, 15)).solved());
    EXPECT_FALSE(THandGame(TTowerState(4, 14)).solved());
}

}  // namespace
