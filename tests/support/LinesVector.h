#pragma once

#include "TLines.h"

#include <string>
#include <vector>

// Every line of a sequence, for comparing small ones with what a test expects. O(n).
inline std::vector<std::string> toVector(const TLines& lines)
{
    std::vector<std::string> all;
    for (TLines::Cursor c(lines, 0); !c.atEnd(); c.next())
        all.emplace_back(c.line());
    return all;
}
