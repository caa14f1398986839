#pragma once

#include "TCount.h"
#include "TLines.h"

// What the listing needs of an output box: its lines emptied, appended to, and counted.
class TOutput {
public:
    virtual ~TOutput() = default;

    virtual void clear() = 0;
    // Appends the lines after the last line; appending no lines leaves the output as it is.
    virtual void add(const TLines& lines) = 0;
    // The lines the output holds: one for each appended line, the open remainder not counted.
    virtual TCount lineCount() const = 0;
};
