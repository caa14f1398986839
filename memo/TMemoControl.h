#pragma once

#include "TMemoChangeText.h"
#include "TMemoClipboard.h"
#include "TMemoCommands.h"
#include "TMemoDrag.h"
#include "TMemoInputMethod.h"
#include "TMemoModel.h"
#include "TMemoSettle.h"
#include "TMemoTips.h"
#include "TMemoView.h"

#include <QBasicTimer>
#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QEvent;
class QMenu;

// The box's behaviour without its window, as QWidgetTextControl is QPlainTextEdit's: it owns the
// text model, the view and the box's commands (TMemoCommands), takes the box's events and blinks
// the caret; the mouse's selecting (TMemoDrag), the clipboard (TMemoClipboard), the input method
// (TMemoInputMethod) and the notes (TMemoTips) are its parts. After every command it settles: the
// view follows the caret, screen readers hear of the change, and its signals go out, which the box
// relays as its own. It asks the box for repaints through updateRequest; scrolling is the view's
// own, as the box has no scroll bars.
//
// A typed key: TMemo::keyPressEvent hands it to processEvent, which asks the command table for
// the command bound to it (TMemoCommands::run) and runs that row; a key bound to none that has
// text types it (TMemoModel::type). Either way settle() follows: the view, the announcement, the
// signals. Before that, Qt's shortcut override asks the same table, so that a window's shortcut
// doesn't take a key the box runs.
class TMemoControl : public QObject {
    Q_OBJECT
public:
    // The caret's moves that keys make.
    enum class Move {
        CharLeft,
        CharRight,
        WordLeft,
        WordRight,
        RowUp,
        RowDown,
        RowStart,
        RowEnd,
        PageUp,
        PageDown,
        DocStart,
        DocEnd
    };

    // Precondition: the box outlives the control. Places are its viewport's.
    TMemoControl(TMemoCapacity capacity, QAbstractScrollArea* box);

    const TMemoModel& model() const;
    const TMemoView& view() const;
    // The box's commands, to which its owner and the reach add their own.
    TMemoCommands& commands();
    TMemoClipboard& clipboard();
    TMemoTips& tips();
    const TMemoTips& tips() const;
    const TMemoInputMethod& inputMethod() const;

    // An event of the box or its viewport. Returns whether the control took it; a key it has no
    // use for is left ignored, so that it goes on to the box's parent.
    bool processEvent(QEvent* event);
    void setFont(const QFont& font);
    void setViewportSize(QSize size);
    // The caret in its blink phase, and whether the selection shows (not while another control
    // has the focus).
    bool caretShown() const;
    bool selectionShown() const;

    // A programmatic change of the whole text, as TMemoModel has them, settled once; it ends any
    // input method composition where `endsComposition`. textReplaced follows where the text changed.
    void replaceText(bool endsComposition, const std::function<void(TMemoModel&)>& change);
    // Both places are clamped to the text; the view follows the caret.
    void setSelection(TMemoPos anchor, TMemoPos caret);
    // Matches of the query in the whole text (TMemoModel::count); nothing moves.
    TCount count(const TFindQuery& query);
    // Any change of the model or the view, then settle() as after a key.
    void settleAfter(const TMemoModelCommand& command);

    // The menu of the command table (TMemoCommands::createMenu): the standard edit actions with
    // Qt's translated texts, the commands for reaching lines, the owner's commands. The caller
    // owns the menu; it goes with the control at the latest.
    QMenu* createContextMenu();

public slots:
    void undo();
    void redo();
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
    // What the signals compare against.
    struct TState {
        quint64 version;
        TMemoPos anchor;
        TMemoPos caret;
        bool canUndo;
        bool canRedo;
    };
    // A command, then settle().
    void settleAfter(const std::function<void()>& command);
    // A command that may be refused; a refusal beeps.
    void settleAfterEdit(const std::function<bool()>& command);
    void settle(const TState& before);

    void addCommands();
    void keyPress(QKeyEvent* event);
    bool shortcutOverride(QKeyEvent* event);
    void moveCaret(Move move, bool extend);
    void mousePress(QMouseEvent* event);
    void wheel(QWheelEvent* event);
    // The focus coming or going.
    void focusChange(QFocusEvent* event);
    void restartBlink();
    // At a point of the screen, or from the keyboard at the caret, starting on its first item.
    void showContextMenu(QPoint globalPos, bool fromKeyboard);

    QAbstractScrollArea* box_;
    TMemoModel model_;
    TMemoView view_;
    TMemoTips tips_;
    TMemoDrag drag_;
    TMemoClipboard clipboard_;
    TMemoInputMethod inputMethod_;
    std::optional<qreal> wantedX_;   // Up/Down keep the caret's x of the first vertical move
    TMemoChangeText changeText_;     // what a screen reader is told after each command
    bool copyAvailable_ = false;
    bool caretShown_ = false;
    bool selectionShown_ = false;    // hidden while another control has the focus
    QBasicTimer blink_;
    int wheelAngle_ = 0;
    int wheelPixels_ = 0;
    TMemoCommands commands_;
};
