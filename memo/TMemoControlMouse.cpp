#include "TMemoControl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QMouseEvent>

#include <algorithm>

// The control's mouse and wheel: clicks, drags by characters, words and lines, the middle
// button's paste.

void TMemoControl::mousePress(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const TMemoPos at = view_.positionAt(point);
        setSelection(at, at);
        pasteFrom(true);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    QGuiApplication::inputMethod()->commit();
    const bool triple = tripleClick_.isActive()
        && (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    tripleClick_.stop();
    dragging_ = true;
    dragPoint_ = point;
    dragUnit_ = triple ? TMemoModel::Unit::Line : TMemoModel::Unit::Char;
    const TMemoPos at = view_.positionAt(point);
    if (triple) {
        dragOrigin_ = model_.unitAt(at, TMemoModel::Unit::Line);
        setSelection(dragOrigin_.first, dragOrigin_.second);
        return;
    }
    setSelection(event->modifiers() & Qt::ShiftModifier ? model_.anchor() : at, at);
}

void TMemoControl::mouseDoubleClick(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    dragging_ = true;
    dragUnit_ = TMemoModel::Unit::Word;
    dragOrigin_ = model_.unitAt(view_.positionAt(point), TMemoModel::Unit::Word);
    setSelection(dragOrigin_.first, dragOrigin_.second);
    doubleClickPoint_ = point;
    tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void TMemoControl::mouseMove(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    dragPoint_ = event->position().toPoint();
    dragTo(dragPoint_);
    const bool outside = dragPoint_.y() < 0 || dragPoint_.y() >= box_->viewport()->height();
    if (outside && !dragScroll_.isActive())
        dragScroll_.start(kDragScrollMs, this);
    else if (!outside)
        dragScroll_.stop();
}

// Extends the selection to the point, clamped into the view (the scroll timer moves the view),
// by the unit the drag began with.
void TMemoControl::dragTo(QPoint point)
{
    point.setY(std::clamp(point.y(), 0, box_->viewport()->height() - 1));
    const TMemoPos pos = view_.positionAt(point);
    if (dragUnit_ == TMemoModel::Unit::Char) {
        setSelection(model_.anchor(), pos);
        return;
    }
    const auto [start, stop] = model_.unitAt(pos, dragUnit_);
    if (pos < dragOrigin_.first)
        setSelection(dragOrigin_.second, start);
    else
        setSelection(dragOrigin_.first, std::max(stop, dragOrigin_.second));
}

void TMemoControl::mouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    dragScroll_.stop();
    exportSelection();
}

void TMemoControl::wheel(QWheelEvent* event)
{
    qint64 rows = 0;
    if (!event->pixelDelta().isNull()) {
        wheelPixels_ += event->pixelDelta().y();
        rows = wheelPixels_ / view_.rowHeight();
        wheelPixels_ -= int(rows) * view_.rowHeight();
    } else {
        // One notch is 120; finer wheels send parts of it.
        const int perRow = std::max(1, 120 / std::max(1, QApplication::wheelScrollLines()));
        wheelAngle_ += event->angleDelta().y();
        rows = wheelAngle_ / perRow;
        wheelAngle_ %= perRow;
    }
    view_.scrollRows(-rows);
    emit updateRequest();
    event->accept();
}
