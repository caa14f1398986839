#include "TOutputLines.h"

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
    EXPECT_EQ(output.document().toVector(), Lines{""});
    EXPECT_EQ(output.lineCount(), 0);
}

}  // namespace
