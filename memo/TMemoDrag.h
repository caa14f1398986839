#pragma once

#include "TMemoModel.h"

#include <QBasicTimer>
#include <QObject>
#include <QPoint>

#include <functional>
#include <utility>

class QMouseEvent;
class TMemoView;

// Selecting with the left mouse button: a press places the caret (Shift extends the selection),
// a double click selects a word and a third click soon after a line; dragging then extends the
// selection by the unit it began with, and past the top or bottom of the view scrolls a row at
// a time. Points are the view's; other buttons are left to the caller.
class TMemoDrag : public QObject {
    Q_OBJECT
public:
    // `select` sets the selection as a command of the box. Precondition: the model and the view
    // outlive the drag.
    TMemoDrag(const TMemoModel& model, TMemoView& view, std::function<void(TMemoPos, TMemoPos)> select);

    void press(const QMouseEvent* event);
    void doubleClick(const QMouseEvent* event);
    void move(const QMouseEvent* event);
    // Whether this release ended a drag.
    bool release(const QMouseEvent* event);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // How often a drag past the top or bottom scrolls a row.
    static constexpr int kScrollMs = 50;

    void selectUnit(QPoint point, TMemoModel::Unit unit);
    void dragTo(QPoint point);

    const TMemoModel& model_;
    TMemoView& view_;
    std::function<void(TMemoPos, TMemoPos)> select_;
    TMemoModel::Unit unit_ = TMemoModel::Unit::Char;
    std::pair<TMemoPos, TMemoPos> origin_;  // the word or line a drag by words or lines began on
    bool dragging_ = false;
    QPoint point_;
    QBasicTimer scroll_;
    QBasicTimer tripleClick_;
    QPoint doubleClickPoint_;
};
