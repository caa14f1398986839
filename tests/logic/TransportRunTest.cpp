/*
 * Checks the run that fills a text output with the listing and reports how many moves it wrote.
 * TransportRun empties the output, lists the moves from tower 1 to tower 3 and returns the summary
 * sentence; MoveDiscs appends a list behind what is already there. The line count leaves out the
 * empty line that ends the document. Disc counts that cannot be listed, whether below one or too
 * large, add nothing and raise no exception.
 */
#include "TransportRun.h"
#include "LinesVector.h"
#include "MoveList.h"
#include "TOutputLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct RunCase {
    const char* name;
    int discs;
    const char* count;  // decimal: 2^100 - 1 has no integer literal
};

class TransportRunCases : public ::testing::TestWithParam<RunCase> {};

TEST_P(TransportRunCases, ReportsTheLinesTheOutputHolds)
{
    const RunCase& c = GetParam();
    TOutputLines output;
    output.add(TLines::fromVector({"typed before the run", "and more"}));
    const std::string summary = TransportRun(c.discs, output);
    EXPECT_EQ(summary, std::string("Es wurden ") + c.count + " Scheiben transportiert!");
    EXPECT_EQ(toDecimal(output.lineCount()), c.count);
    // Whatever the output held before is gone: it starts with the first move or is empty.
    const TLines& document = output.document();
    const bool listed = c.discs > 0 && c.discs <= kMaxListedDiscs;
    // An output without moves still has the empty line at index 0, so reading it is valid in the
    // unlisted cases too.
    EXPECT_EQ(document.at(0), listed ? moveList(c.discs, 1, 2, 3).at(0) : "");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TransportRunCases,
    ::testing::Values(RunCase{"four_discs", 4, "15"}, RunCase{"one_disc", 1, "1"},
                      RunCase{"zero_discs", 0, "0"}, RunCase{"negative_discs", -3, "0"},
                      RunCase{"twenty_discs", 20, "1048575"},
                      RunCase{"hundred_discs", 100, "1267650600228229401496703205375"},
                      RunCase{"the_most_discs", kMaxListedDiscs, "170141183460469231731687303715884105727"},
                      RunCase{"one_disc_too_many", kMaxListedDiscs + 1, "0"},
                      RunCase{"most_discs_an_int_holds", INT32_MAX, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransportRun, SecondRunStartsFromAnEmptyOutput)
{
    TOutputLines output;
    TransportRun(3, output);
    // Two discs give 2^2 - 1 = 3 moves; the 7 lines of the first run must show up neither here nor
    // in the document.
    EXPECT_EQ(TransportRun(2, output), "Es wurden 3 Scheiben transportiert!");
    EXPECT_EQ(toVector(output.document()),
              (Lines{"verschiebe Scheibe 1 von Turm1 nach Turm2", "verschiebe Scheibe 2 von Turm1 nach Turm3",
                     "verschiebe Scheibe 1 von Turm2 nach Turm3", ""}));
}

TEST(TransportRun, MoveDiscsAppendsAfterWhatTheOutputHolds)
{
    TOutputLines output;
    MoveDiscs(output, 1, 1, 2, 3);
    // No discs means no lines, not even an empty one between its neighbours.
    MoveDiscs(output, 0, 1, 2, 3);
    MoveDiscs(output, 1, 7, 8, 9);
    EXPECT_EQ(toVector(output.document()),
              (Lines{"verschiebe Scheibe 1 von Turm1 nach Turm3", "verschiebe Scheibe 1 von Turm7 nach Turm9", ""}));
    EXPECT_EQ(output.lineCount(), 2);
}

// MoveDiscs by what the output has room for: at most kMaxListedDiscs discs, and no more lines than
// fit beside those it holds. A list that doesn't fit is left out whole, without an exception.
struct RoomCase {
    const char* name;
    std::vector<int> before;  // disc counts listed into the output first
    int count;
    const char* lines;        // decimal: what the output holds afterwards
    int lastList;             // the disc count whose list ends the output
};

class MoveDiscsRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(MoveDiscsRoom, AppendsAllOrNothing)
{
    const RoomCase& c = GetParam();
    TOutputLines output;
    for (int discs : c.before)
        MoveDiscs(output, discs, 1, 2, 3);
    EXPECT_NO_THROW(MoveDiscs(output, c.count, 1, 2, 3));
    EXPECT_EQ(toDecimal(output.lineCount()), c.lines);
    // The last line of a list depends only on whether its disc count is odd, so it tells apart the
    // lists used here: 127 and 3 take disc 1 from tower 1, 126 takes it from tower 2.
    EXPECT_EQ(output.document().at(output.lineCount() - 1), moveLine(1, c.lastList % 2 ? 1 : 2, 3));
    EXPECT_EQ(output.document().back(), "");
}

constexpr int kMost = kMaxListedDiscs;

// With 127 as the most discs, two full lists make 2 * (2^127 - 1) = 2^128 - 2 lines, and one more
// is refused. A full list and one of 126 discs leave room for 2^126 lines: another 126 discs need
// 2^126 - 1 and fit, 127 discs need 2^127 - 1 and are left out.
INSTANTIATE_TEST_SUITE_P(
    Limits, MoveDiscsRoom,
    ::testing::Values(
        RoomCase{"the_most_discs", {}, kMost, "170141183460469231731687303715884105727", kMost},
        RoomCase{"too_many_discs", {3}, kMost + 1, "7", 3},
        RoomCase{"most_discs_an_int_holds", {3}, INT32_MAX, "7", 3},
        RoomCase{"the_most_twice_fill_the_output", {kMost}, kMost, "340282366920938463463374607431768211454", kMost},
        RoomCase{"no_room_for_one_more", {kMost, kMost}, 1, "340282366920938463463374607431768211454", kMost},
        RoomCase{"room_for_a_shorter_list", {kMost, kMost - 1}, kMost - 1, "340282366920938463463374607431768211453",
                 kMost - 1},
        RoomCase{"no_room_for_a_longer_one", {kMost, kMost - 1}, kMost, "255211775190703847597530955573826158590",
                 kMost - 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
