#pragma once

#include "TCount.h"
#include "TLines.h"

// What the listing needs of an output box: its lines emptied, appended to, and counted.
class TOutput {
public:
    // The most lines an output holds: its text's entries, these lines and the open remainder after
    // the last of them, must fit a line count.
    static constexpr TCount kMaxLines = absl::Uint128Max() - 1;

    virtual ~TOutput() = default;

    virtual void clear() = 0;
    // Appends the lines after the last line; appending no lines leaves the output as it is.
    // Past kMaxLines lines in all it throws std::length_error and leaves the output as it is.
    virtual void add(const TLines& lines) = 0;
    // The lines the output holds: one for each appended line, the open remainder not counted.
    virtual TCount lineCount() const = 0;
};
