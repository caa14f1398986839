#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of `size` (inside its frame) first opens beside the form whose frame is
// `formFrame`: to the form's right where the screen's available `area` has room, else to its left,
// at the form's top; its whole frame, `frame` wide around it, kept inside the area as far as it
// fits, and its top left corner inside the area where it doesn't. Returns the frame's top left
// corner, as QWidget::move() takes it.
QPoint placeBeside(const QRect& area, const QRect& formFrame, QSize size, const QMargins& frame);
