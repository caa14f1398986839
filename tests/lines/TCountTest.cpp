/*
 * Checks the text countText makes of a count, from 0 to the largest 128-bit value, by comparing it
 * with the exact string listed in each named case.
 */
#include "TCount.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TCountTextCase {
    const char* name;
    TCount value;
    std::string text;
};

class TCountTextCases : public ::testing::TestWithParam<TCountTextCase> {};

// Messages group by thousands at every third digit from the right, never before the first.
TEST_P(TCountTextCases, GroupsByThousands)
{
    EXPECT_EQ(countText(GetParam().value), GetParam().text);
}

// Seven digits give two dots, so 1234567 becomes 1.234.567, while 999 gets none. The 1 is made a
// TCount before shifting, since an int is too narrow for a shift by 100.
INSTANTIATE_TEST_SUITE_P(
    Counts, TCountTextCases,
    ::testing::Values(TCountTextCase{"zero", 0, "0"}, TCountTextCase{"three_digits", 999, "999"},
                      TCountTextCase{"four_digits", 1000, "1.000"}, TCountTextCase{"seven_digits", 1234567, "1.234.567"},
                      TCountTextCase{"lines_of_100_discs", (TCount(1) << 100) - 1,
                                     "1.267.650.600.228.229.401.496.703.205.375"},
                      TCountTextCase{"largest", absl::Uint128Max(), "340.282.366.920.938.463.463.374.607.431.768.211.455"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
