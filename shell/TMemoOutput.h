#pragma once

#include "TOutput.h"

class TMemo;

// The output box as the listing's output. What the listing does to it is gathered here and handed
// to the box as one change (commit), so that a run settles the box once and a screen reader hears
// of it once; the line count is the box's as the listing leaves it, asked of the box only before
// the first change.
class TMemoOutput : public TOutput {
public:
    // Precondition: the box outlives the output.
    explicit TMemoOutput(TMemo& box);

    void clear() override;
    void add(const TLines& lines) override;
    TCount lineCount() const override;

    // The box takes what was gathered: emptied if clear() came, then the lines added. Once.
    void commit();

private:
    TMemo& box_;
    bool cleared_ = false;
    TLines added_;
    TCount count_;
};
