#pragma once

#include "TMemoLineProvider.h"

#include <memory>

// The lines of a run's list as the box's line provider: line k is move k of the run, and its
// note is the towers after that move, as a picture and as text.
class TMoveLines : public TMemoLineProvider {
public:
    // For a list of `lineCount` lines that a run of `discs` discs from tower 1 to tower 3 over
    // tower 2 made; nothing unless the list has the run's 2^discs - 1 lines, as a text of that
    // many lines may be anything else.
    static std::unique_ptr<TMoveLines> forRun(int discs, TCount lineCount);

    // Nothing past the run's last move. Costs O(discs) and the picture's size.
    std::optional<TNote> noteOn(TCount line, qreal devicePixelRatio) const override;

    int discs() const { return discs_; }

private:
    explicit TMoveLines(int discs) : discs_(discs) {}

    int discs_;
};
