#pragma once

#include "TCallsModel.h"
#include "TMemoMarks.h"

#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QPushButton;
class TListBox;

// The list "Aufrufe" of the towers' window, and beside it the selected call's procedure, its
// step running marked, how far the call is, and two commands: to its first and to its last move
// (Strg+Pos1, Strg+Ende, wherever the focus is in the window but in a field that edits with
// them). A step touches only the rows it changed.
class TCallsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCallsPanel(QWidget* parent);

    // The calls at that move of a run of `discs` discs. Precondition: as TCallChain's.
    void showMove(int discs, TCount move);
    // No run.
    void clear();

    const TCallsModel& model() const { return model_; }
    // For the box while it holds the run's list: the shown move's line and the selected call's.
    TMemoMarks boxMarks() const;
    TListBox* list() const { return list_; }
    QPushButton* toFirst() const { return toFirst_; }
    QPushButton* toLast() const { return toLast_; }

signals:
    // The learner asked for that move (the selected call's first or last).
    void moveWanted(TCount move);
    // What boxMarks() says changed: another move, or another call selected.
    void marksChanged();

private:
    QPushButton* addCommand(const QString& text, const QKeySequence& key, void (TCallsPanel::*slot)());
    void goToFirst();
    void goToLast();
    void picked(int row);
    void showSelected();

    TCallsModel model_;
    TListBox* list_;
    QLabel* progress_;
    std::array<QLabel*, 4> steps_;
    QPushButton* toFirst_ = nullptr;
    QPushButton* toLast_ = nullptr;
    TMemoMarks told_;  // boxMarks() as last told
};
