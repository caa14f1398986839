/*
 * Gathers a clear and the lines added after it, and applies both to the box in one replaceLines
 * call.
 */
#include "TMemoOutput.h"

#include "TMemo.h"

#include <stdexcept>

TMemoOutput::TMemoOutput(TMemo& box) : box_(box), count_(box.model().lineCount()) {}

void TMemoOutput::clear()
{
    cleared_ = true;
    added_ = TLines();
    count_ = 0;
}

void TMemoOutput::add(const TLines& lines)
{
    // Subtracting from the limit avoids forming a sum that might overflow, and a throw here leaves
    // what was gathered unchanged.
    if (lines.size() > kMaxLines - count_)
        throw std::length_error("more lines than an output holds");
    added_ = added_.concat(lines);
    count_ += lines.size();
}

TCount TMemoOutput::lineCount() const { return count_; }

void TMemoOutput::commit()
{
    if (cleared_ || added_.size() > 0)
        box_.replaceLines(cleared_, added_);
    cleared_ = false;
    added_ = TLines();
}
