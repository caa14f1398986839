#include "MoveList.h"
#include "TOutputLines.h"
#include "TransportRun.h"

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
    EXPECT_EQ(document.at(0), c.discs > 0 ? moveList(c.discs, 1, 2, 3).at(0) : "");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TransportRunCases,
    ::testing::Values(RunCase{"four_discs", 4, "15"}, RunCase{"one_disc", 1, "1"},
                      RunCase{"zero_discs", 0, "0"}, RunCase{"negative_discs", -3, "0"},
                      RunCase{"twenty_discs", 20, "1048575"},
                      RunCase{"hundred_discs", 100, "1267650600228229401496703205375"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransportRun, SecondRunStartsFromAnEmptyOutput)
{
    TOutputLines output;
    TransportRun(3, output);
    EXPECT_EQ(TransportRun(2, output), "Es wurden 3 Scheiben transportiert!");
    EXPECT_EQ(output.document().toVector(),
              (Lines{"verschiebe Scheibe 1 von Turm1 nach Turm2", "verschiebe Scheibe 2 von Turm1 nach Turm3",
                     "verschiebe Scheibe 1 von Turm2 nach Turm3", ""}));
}

TEST(TransportRun, MoveDiscsAppendsAfterWhatTheOutputHolds)
{
    TOutputLines output;
    MoveDiscs(output, 1, 1, 2, 3);
    MoveDiscs(output, 0, 1, 2, 3);
    MoveDiscs(output, 1, 7, 8, 9);
    EXPECT_EQ(output.document().toVector(),
              (Lines{"verschiebe Scheibe 1 von Turm1 nach Turm3", "verschiebe Scheibe 1 von Turm7 nach Turm9", ""}));
    EXPECT_EQ(output.lineCount(), 2);
}

}  // namespace
