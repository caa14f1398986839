/*
 * Checks that clearing an output drops the lines added before: the count falls to zero, yet the
 * document still holds one empty line.
 */
#include "TOutputLines.h"

#include "LinesVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(TOutputLines, ClearLeavesTheEmptyText)
{
    TOutputLines output;
    output.add(TLines::fromVector({"a", "b"}));
    EXPECT_EQ(output.lineCount(), 2);
    output.clear();
    EXPECT_EQ(toVector(output.document()), Lines{""});
    EXPECT_EQ(output.lineCount(), 0);
}

}  // namespace
