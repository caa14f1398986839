/*
 * Counts paints through an event filter on a box's text area: show() must come first, since it
 * installs the filter that repaint() relies on, and check() turns the tallies into failures after
 * the timed loop.
 */
#include "TPaintCount.h"

#include "BenchCheck.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QTest>

#include <string>

void TPaintCount::show(QWidget& box)
{
    box.show();
    box.activateWindow();
    box.setFocus();
    if (!QTest::qWaitForWindowExposed(&box))
        ++unexposed_;
    textArea(box)->installEventFilter(this);
}

void TPaintCount::repaint(QWidget& box)
{
    const std::int64_t before = paints_;
    textArea(box)->repaint();
    ++repaints_;
    // QWidget::repaint() paints before it returns, so an unchanged count here means that nothing
    // was painted.
    if (paints_ == before)
        ++blank_;
}

void TPaintCount::check(benchmark::State& state) const
{
    checkDone(state, unexposed_ == 0, "get its window exposed");
    checkDone(state, repaints_ > 0, "repaint at all");
    checkDone(state, blank_ == 0,
              "paint in " + std::to_string(blank_) + " of " + std::to_string(repaints_) + " repaints");
}

bool TPaintCount::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++paints_;
    return QObject::eventFilter(watched, event);
}

QWidget* TPaintCount::textArea(QWidget& box)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&box))
        return area->viewport();
    return &box;
}
