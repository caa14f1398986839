/*
 * Checks the text listing that moveList builds for a count of discs and three towers. Small counts
 * are compared line by line, against spelt-out lists and against plainMoves; from 64 discs up the
 * list is far too long to walk, so its size, its ends, its middle and random positions are checked
 * by index instead. Those indexes start at 0 while moves are numbered from 1, so move k is read at
 * k - 1.
 */
#include "MoveList.h"

#include "LinesVector.h"
#include "PlainMoves.h"
#include "TestCounts.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct ListCase {
    const char* name;
    int count, from, via, to;
    Lines expected;
};

class MoveListCases : public ::testing::TestWithParam<ListCase> {};

TEST_P(MoveListCases, ListsExactlyTheseLines)
{
    const ListCase& c = GetParam();
    const TLines lines = moveList(c.count, c.from, c.via, c.to);
    EXPECT_EQ(toVector(lines), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MoveListCases,
    ::testing::Values(
        ListCase{"zero_discs", 0, 1, 2, 3, {}},
        ListCase{"negative_discs", -5, 1, 2, 3, {}},
        ListCase{"most_negative_discs", INT32_MIN, 1, 2, 3, {}},
        ListCase{"one_disc", 1, 1, 2, 3, {"verschiebe Scheibe 1 von Turm1 nach Turm3"}},
        ListCase{"two_discs", 2, 1, 2, 3,
                 {"verschiebe Scheibe 1 von Turm1 nach Turm2", "verschiebe Scheibe 2 von Turm1 nach Turm3",
                  "verschiebe Scheibe 1 von Turm2 nach Turm3"}},
        ListCase{"three_discs", 3, 1, 2, 3,
                 {"verschiebe Scheibe 1 von Turm1 nach Turm3", "verschiebe Scheibe 2 von Turm1 nach Turm2",
                  "verschiebe Scheibe 1 von Turm3 nach Turm2", "verschiebe Scheibe 3 von Turm1 nach Turm3",
                  "verschiebe Scheibe 1 von Turm2 nach Turm1", "verschiebe Scheibe 2 von Turm2 nach Turm3",
                  "verschiebe Scheibe 1 von Turm1 nach Turm3"}},
        ListCase{"other_towers", 1, 7, 8, 9, {"verschiebe Scheibe 1 von Turm7 nach Turm9"}},
        ListCase{"negative_towers", 1, -1, 0, -2147483647 - 1,
                 {"verschiebe Scheibe 1 von Turm-1 nach Turm-2147483648"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sharing sub-runs must not change a single line, whatever the towers, equal ones included.
TEST(MoveList, EqualsThePlainRecursion)
{
    const int towers[][3] = {{1, 2, 3}, {7, 8, 9}, {-1, 0, -2}, {5, 5, 6}, {4, 4, 4}};
    for (const auto& t : towers) {
        for (int count = 1; count <= 11; ++count) {
            Lines expected;
            plainMoves(count, t[0], t[1], t[2], expected);
            ASSERT_EQ(toVector(moveList(count, t[0], t[1], t[2])), expected)
                << count << " discs, towers " << t[0] << " " << t[1] << " " << t[2];
        }
    }
}

TEST(MoveList, MatchesTheClosedFormAtRandomPositions)
{
    std::mt19937_64 rng(2024);
    for (int discs : {64, 100, kMaxListedDiscs}) {
        const TLines lines = moveList(discs, 1, 2, 3);
        const TCount size = (TCount(1) << discs) - 1;
        ASSERT_EQ(lines.size(), size);
        EXPECT_TRUE(lines.isValid());
        const TCount middle = TCount(1) << (discs - 1);
        // The largest disc moves once, after the 2^(discs - 1) - 1 lines that clear it, so its
        // move number is middle.
        EXPECT_EQ(lines.at(middle - 1), moveLine(discs, 1, 3));
        // The last line brings disc 1 onto tower 3, from tower 1 for an odd count and from tower 2
        // for an even one: two discs end with 2 to 3, three with 1 to 3.
        EXPECT_EQ(lines.at(size - 1), moveLine(1, discs % 2 ? 1 : 2, 3));
        for (int i = 0; i < 300; ++i) {
            // The remainder runs from 0 to size - 1, so k runs from 1 to size and k - 1 stays a
            // valid index.
            const TCount k = randomCount(rng) % size + 1;
            ASSERT_EQ(lines.at(k - 1), closedFormMove(discs, k)) << discs << " discs, move " << k;
        }
    }
}

TEST(MoveList, RefusesCountsPastTheLineCount)
{
    EXPECT_THROW(moveList(kMaxListedDiscs + 1, 1, 2, 3), std::length_error);
    EXPECT_THROW(moveList(INT32_MAX, 1, 2, 3), std::length_error);
}

TEST(MoveList, HundredDiscsWriteTheFullDiscNumber)
{
    const TLines lines = moveList(100, 1, 2, 3);
    // The size 2^100 - 1 is odd, so halving rounds down to 2^99 - 1, the index of move 2^99.
    EXPECT_EQ(lines.at(lines.size() / 2), "verschiebe Scheibe 100 von Turm1 nach Turm3");
}

}  // namespace
