#pragma once

#include "TCallsModel.h"
#include "TMemoMarks.h"

#include <QWidget>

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

    // The calls at that move of a run of `discs` discs. The selected call's procedure and progress
    // go along when `stepsAlong` (playing slowly enough for each move to be read, or not playing)
    // and catch up when `settled`; what a screen reader reads of them follows only when `settled`:
    // while playing, words that change at every frame can't be listened to, and they catch up as
    // the window's words do. Precondition: as TCallChain's.
    void showMove(int discs, TCount move, bool settled = true, bool stepsAlong = true);
    // No run.
    void clear();

    const TCallsModel& model() const { return model_; }
    // For the box while it holds the run's list: the shown move's line and the selected call's.
    TMemoMarks boxMarks() const;
    TListBox* list() const { return list_; }
    TListBox* procedure() const { return procedure_; }
    QPushButton* toFirst() const { return toFirst_; }
    QPushButton* toLast() const { return toLast_; }

signals:
    // The learner asked for that move (the selected call's first or last).
    void moveWanted(TCount move);
    // What boxMarks() says changed (another move, or another call selected): to this.
    void marksChanged(const TMemoMarks& marks);

private:
    QPushButton* addCommand(const QString& text, const QKeySequence& key, void (TCallsPanel::*slot)());
    void goToFirst();
    void goToLast();
    void picked(int row);
    void showSelected();
    // `tell`: the list's description for screen readers too.
    void showProcedure(bool tell = true);

    TCallsModel model_;
    TListBox* list_;
    // The selected call's four steps and its progress, the running step current.
    TListBox* procedure_;
    QStringList procedureRows_;
    QPushButton* toFirst_ = nullptr;
    QPushButton* toLast_ = nullptr;
    TMemoMarks told_;  // boxMarks() as last told
};
