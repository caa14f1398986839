#pragma once

#include "TCount.h"

#include <QObject>

class QAction;
class TMemo;
class TTowersWindow;

// Between the output box and the towers' window: while the box holds a run's list as the run made
// it (TMoveLines, and the text clean), the window shows the move of the caret's line and a move
// made in the window takes the caret to its line; an edit unlinks them until it is undone, and a
// new run starts the window at its move 0. Only the run can say that the box's lines are its
// moves (listed()): a text of 2^N - 1 lines may be anything, typed, pasted, or listed with other
// towers. While linked and the window is open, the box marks the shown move's line and the lines
// of the call selected in the window's list. Its command ("Türme anzeigen", Strg+T anywhere in the
// owner's window, and in the box's menu) opens the window, made on first use, or raises it.
class TTowersLink : public QObject {
    Q_OBJECT
public:
    // Precondition: the box outlives the link. The window belongs to `owner`, the box's window.
    TTowersLink(TMemo* box, QWidget* owner);

    QAction* command() const { return command_; }
    // Once opened.
    TTowersWindow* window() const { return window_; }

    // A run of `discs` discs has just listed `lineCount` lines into the box: they are its moves'
    // lines where they are the run's 2^discs - 1, and the window, once opened, shows the run.
    void listed(int discs, TCount lineCount);

public slots:
    void openWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void newLines();
    void followBox();
    void moveCaret(TCount move);
    // Whether the window, if `shown`, is linked to the box's lines.
    bool linked(bool shown) const;
    // The window's marks in the box while linked and `shown`; none otherwise.
    void markBox(bool shown);

    TMemo* box_;
    QWidget* owner_;
    QAction* command_;
    TTowersWindow* window_ = nullptr;  // the owner's child, made when first opened
    // The disc count of the run whose lines the box holds, edited or not; 0 when they are no run's.
    int run_ = 0;
    bool movingCaret_ = false;
};
