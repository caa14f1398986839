#pragma once

#include <QObject>

#include <benchmark/benchmark.h>

#include <cstdint>

class QWidget;

// Counts the paint events of boxes' text areas (a scroll area's viewport, else the box itself), so
// that a case shows that each of its repaints painted: on the offscreen platform, repaint() of a
// window that is not yet exposed paints nothing.
class TPaintCount : public QObject {
public:
    // Shows the box with the focus, waits until its window is exposed and counts its paints.
    // Precondition: the box is a window (no parent).
    void show(QWidget& box);
    // Repaints the box's text area at once and notes whether that painted.
    void repaint(QWidget& box);
    // Fails the case unless every box was exposed and every repaint painted, at least one.
    void check(benchmark::State& state) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* textArea(QWidget& box);

    std::int64_t paints_ = 0;
    std::int64_t repaints_ = 0;
    std::int64_t blank_ = 0;
    int unexposed_ = 0;
};
