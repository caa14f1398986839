#pragma once

#include "TCount.h"

#include <QObject>

class QAction;
class TMemo;
class TTowersWindow;

// Between the output box and the towers' window: while the box holds a run's list as the run made
// it (TMoveLines, and the text clean), the window shows the move of the caret's line and a move
// made in the window takes the caret to its line; an edit unlinks them until it is undone, and a
// new run starts the window at its move 0. Its command ("Türme anzeigen", Strg+T anywhere in the
// owner's window, and in the box's menu) opens the window, made on first use, or raises it.
class TTowersLink : public QObject {
    Q_OBJECT
public:
    // Precondition: the box outlives the link. The window belongs to `owner`, the box's window.
    TTowersLink(TMemo* box, QWidget* owner);

    QAction* command() const { return command_; }
    // Once opened.
    TTowersWindow* window() const { return window_; }

public slots:
    void openWindow();

private:
    // The run's disc count the box's lines are the moves of; 0 when they are no run's.
    int boxRun() const;
    void newLines();
    void followBox();
    void moveCaret(TCount move);

    TMemo* box_;
    QWidget* owner_;
    QAction* command_;
    TTowersWindow* window_ = nullptr;  // the owner's child, made when first opened
    bool movingCaret_ = false;
};
