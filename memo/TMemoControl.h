#pragma once

#include "TMemoChangeText.h"
#include "TMemoCommands.h"
#include "TMemoModel.h"
#include "TMemoReaching.h"
#include "TMemoView.h"

#include <QBasicTimer>
#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QEvent;
class QMenu;
class TBalloon;

// The box's behaviour without its window, as QWidgetTextControl is QPlainTextEdit's: it owns the
// text model, the view and the box's commands (TMemoCommands), takes the box's events, blinks the
// caret and talks to the clipboard. After every command it settles: the view follows the caret,
// screen readers hear of the change, and its signals go out, which the box relays as its own. It
// asks the box for repaints through updateRequest; scrolling is the view's own, as the box has no
// scroll bars. The commands for reaching lines run on what setReaching gives (the box's TMemoReach).
//
// A typed key: TMemo::keyPressEvent hands it to processEvent, which asks the command table for
// the command bound to it (TMemoCommands::run) and runs that row; a key bound to none that has
// text types it (TMemoModel::type). Either way settle() follows: the view, the announcement, the
// signals. Before that, Qt's shortcut override asks the same table, so that a window's shortcut
// doesn't take a key the box runs.
class TMemoControl : public QObject {
    Q_OBJECT
public:
    // Precondition: the box outlives the control. Places are its viewport's.
    TMemoControl(TMemoCapacity capacity, QAbstractScrollArea* box);

    const TMemoModel& model() const;
    const TMemoView& view() const;
    // What the commands for reaching lines and the line tooltips run on; until set, they do
    // nothing. Precondition: it outlives its use by the control.
    void setReaching(TMemoReaching* reaching);
    // The box's commands, to which its owner adds its own.
    TMemoCommands& commands();

    // An event of the box or its viewport. Returns whether the control took it; a key it has no
    // use for is left ignored, so that it goes on to the box's parent.
    bool processEvent(QEvent* event);
    // What the input method asks; nothing (an invalid variant) for what the box answers itself.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    void setFont(const QFont& font);
    void setViewportSize(QSize size);
    // The caret in its blink phase, and whether the selection shows (not while another control
    // has the focus, unless the find dialog showing a match is the active window).
    bool caretShown() const;
    bool selectionShown() const;

    // Programmatic changes of the whole text, as TMemoModel has them, each settled once; they also
    // end any input method composition. replaceLines: the text emptied (when `cleared`), then the
    // lines added, as one change, as a run makes it.
    void clear();
    void add(const TLines& lines);
    void replaceLines(bool cleared, const TLines& lines);
    void setPlainText(const QString& text);
    // Both places are clamped to the text; the view follows the caret.
    void setSelection(TMemoPos anchor, TMemoPos caret);
    // Matches of the query in the whole text (TMemoModel::count); nothing moves.
    TCount count(const TFindQuery& query);
    // Any change of the model or the view, then settle() as after a key.
    void settleAfter(const std::function<void(TMemoModel&, TMemoView&)>& command);

    // The menu of the command table (TMemoCommands::createMenu): the standard edit actions with
    // Qt's translated texts, the commands for reaching lines, the owner's commands. The caller
    // owns the menu; it goes with the control at the latest.
    QMenu* createContextMenu();
    // A balloon (TBalloon) at the caret, or at the box's top left when the caret is out of view,
    // text read as format says; shown as long as Qt shows a tooltip of the spoken text's length.
    // A screen reader says `spoken`, the balloon's text in words, at once, and reads it as the
    // balloon's name (a picture in it has none).
    void showAtCaret(const QString& text, Qt::TextFormat format, const QString& spoken);
    // The balloon, once one was shown.
    TBalloon* balloon() const;
    // A tooltip, for as long, with `spoken` its text for a screen reader; a rect is the
    // viewport's, and leaving it hides the tooltip. It takes the place of a balloon.
    void showToolTip(QPoint globalPos, const QString& text, const QString& spoken, const QRect& rect);
    // Where the platform has a selection clipboard, the selection goes there.
    void exportSelection();

public slots:
    void undo();
    void redo();
    // A selection over the copy bound is not taken: the box beeps and says so at the caret.
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();

signals:
    // The viewport wants painting anew.
    void updateRequest();
    // A programmatic change changed the text: what was said of its lines no longer holds.
    void textReplaced();
    // After a command has settled, as QPlainTextEdit's; the box relays them.
    void textChanged();
    void selectionChanged();
    void cursorPositionChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    // Whether there is a selection a copy takes.
    void copyAvailable(bool available);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    enum class Move { CharLeft, CharRight, WordLeft, WordRight, RowUp, RowDown, RowStart, RowEnd,
                      PageUp, PageDown, DocStart, DocEnd };

    // How often a drag past the top or bottom scrolls a row.
    static constexpr int kDragScrollMs = 50;

    // What the signals compare against.
    struct TState {
        quint64 version;
        TMemoPos anchor;
        TMemoPos caret;
        bool canUndo;
        bool canRedo;
    };
    TState state() const;
    // A command, then settle().
    void settleAfter(const std::function<void()>& command);
    // A command that may be refused; a refusal beeps.
    void settleAfterEdit(const std::function<bool()>& command);
    template <class Command> void replaceText(Command command);
    void settle(const TState& before);

    void addCommands();
    void addMoves();
    void keyPress(QKeyEvent* event);
    bool shortcutOverride(QKeyEvent* event);
    void moveCaret(Move move, bool extend);
    TMemoPos target(TMemoPos from, Move move, qreal x) const;
    std::pair<int, int> replacedColumns(qint64 start, qint64 length) const;
    void inputMethod(QInputMethodEvent* event);
    void resetComposition();
    void mousePress(QMouseEvent* event);
    void mouseDoubleClick(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void dragTo(QPoint point);
    void wheel(QWheelEvent* event);
    void focusIn();
    void focusOut(QFocusEvent* event);
    void restartBlink();
    void takeSelection(bool cutting);
    void refuseCopy();
    void pasteFrom(bool selectionClipboard);
    QMenu* showContextMenu(QPoint globalPos);
    void openMenuAtCaret();
    QPoint globalAtCaret() const;
    QRect globalCaretRect() const;

    QAbstractScrollArea* box_;
    TBalloon* balloon_ = nullptr;  // the box's child, made when first shown
    TMemoModel model_;
    TMemoView view_;
    std::optional<qreal> wantedX_;   // Up/Down keep the caret's x of the first vertical move
    TMemoChangeText changeText_;     // what a screen reader is told after each command
    bool copyAvailable_ = false;
    bool caretShown_ = false;
    bool selectionShown_ = false;    // hidden while another control has the focus
    QBasicTimer blink_;
    TMemoModel::Unit dragUnit_ = TMemoModel::Unit::Char;
    std::pair<TMemoPos, TMemoPos> dragOrigin_;  // the word or line a drag by words or lines began on
    bool dragging_ = false;
    QPoint dragPoint_;
    QBasicTimer dragScroll_;
    QBasicTimer tripleClick_;
    QPoint doubleClickPoint_;
    int wheelAngle_ = 0;
    int wheelPixels_ = 0;
    TMemoReaching* reaching_ = nullptr;
    TMemoCommands commands_;
};
