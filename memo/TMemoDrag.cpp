/*
 * Turns presses, moves and double clicks into selections by character, word or line, handed to the
 * select_ callback; the model is only read. A press or double click sets unit_, and for words and
 * lines origin_, from which dragTo extends until the release. While the pointer is above or below
 * the view, the scroll timer repeats dragTo at the last point.
 */
#include "TMemoDrag.h"

#include "TMemoView.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

TMemoDrag::TMemoDrag(const TMemoModel& model, TMemoView& view, std::function<void(TMemoPos, TMemoPos)> select)
    : model_(model), view_(view), select_(std::move(select))
{
}

void TMemoDrag::press(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // With a drag distance of 10, a press 4 right of and 5 below the double click (9 in all)
    // counts as its third click; 5 and 5 doesn't.
    const bool triple =
        tripleClick_.isActive() && (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    tripleClick_.stop();
    dragging_ = true;
    point_ = point;
    if (triple) {
        selectUnit(point, TMemoModel::Unit::Line);
        return;
    }
    unit_ = TMemoModel::Unit::Char;
    const TMemoPos at = view_.positionAt(point);
    select_(event->modifiers() & Qt::ShiftModifier ? model_.anchor() : at, at);
}

void TMemoDrag::doubleClick(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends a double click in place of the second press, so the drag has to begin here.
    dragging_ = true;
    doubleClickPoint_ = event->position().toPoint();
    selectUnit(doubleClickPoint_, TMemoModel::Unit::Word);
    tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void TMemoDrag::selectUnit(QPoint point, TMemoModel::Unit unit)
{
    unit_ = unit;
    origin_ = model_.unitAt(view_.positionAt(point), unit);
    select_(origin_.first, origin_.second);
}

void TMemoDrag::move(const QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    point_ = event->position().toPoint();
    dragTo(point_);
    const bool outside = point_.y() < 0 || point_.y() >= view_.size().height();
    // Started only when idle, as restarting it at each move would put off its tick.
    if (outside && !scroll_.isActive())
        scroll_.start(kScrollMs, this);
    else if (!outside)
        scroll_.stop();
}

// Extends the selection to the point, clamped into the view (the scroll timer moves the view),
// by the unit the drag began with.
void TMemoDrag::dragTo(QPoint point)
{
    point.setY(std::clamp(point.y(), 0, view_.size().height() - 1));
    const TMemoPos pos = view_.positionAt(point);
    if (unit_ == TMemoModel::Unit::Char) {
        select_(model_.anchor(), pos);
        return;
    }
    // With the word 4 to 8 as origin, a drag into 0 to 3 selects from 8 back to 0, one into 10 to
    // 15 from 4 to 15, so the origin stays selected.
    const auto [start, stop] = model_.unitAt(pos, unit_);
    if (pos < origin_.first)
        select_(origin_.second, start);
    else
        select_(origin_.first, std::max(stop, origin_.second));
}

bool TMemoDrag::release(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return false;
    dragging_ = false;
    scroll_.stop();
    return true;
}

void TMemoDrag::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == scroll_.timerId()) {
        // The timer runs while the pointer is outside, so not above means below.
        view_.scrollRows(point_.y() < 0 ? -1 : 1);
        dragTo(point_);
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QObject::timerEvent(event);
    }
}
