/*
 * Accepts a list only if its length fits a full run, then works out each line's note from its
 * number alone.
 */
#include "TMoveLines.h"

#include "TTowerPicture.h"
#include "TTowerState.h"

std::unique_ptr<TMoveLines> TMoveLines::forRun(int discs, TCount lineCount)
{
    // The range of discs is tested before the shift uses it; 3 discs need 7 lines.
    const bool listed = discs >= 1 && discs < TTowerState::kMaxDiscs && lineCount == (TCount(1) << discs) - 1;
    return listed ? std::unique_ptr<TMoveLines>(new TMoveLines(discs)) : nullptr;
}

std::optional<TMemoLineProvider::TNote> TMoveLines::noteOn(TCount line, qreal devicePixelRatio) const
{
    if (line >= (TCount(1) << discs_) - 1)
        return std::nullopt;
    const TTowerState towers(discs_, line + 1);
    return TNote{QString::fromStdString(towers.text()), towerImage(towers, devicePixelRatio)};
}
