/*
 * Chooses a side by the whole frame's width, then clamps each axis.
 */
#include "TWindowPlacement.h"

#include <algorithm>

QPoint placeBeside(const QRect& area, const QRect& formFrame, QSize size, const QMargins& frame)
{
    constexpr int kGap = 8;
    const QSize whole = size.grownBy(frame);
    // QRect::right() is the last column inside, hence + 1.
    int x = formFrame.right() + 1 + kGap;
    if (x + whole.width() > area.right() + 1)
        x = formFrame.left() - kGap - whole.width();
    // max() keeps clamp()'s bounds ordered when the frame is wider than the area.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - whole.width()));
    const int y = std::clamp(formFrame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - whole.height()));
    return {x, y};
}
