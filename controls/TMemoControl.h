#pragma once

#include "TFindQuery.h"
#include "TMemoKeys.h"
#include "TMemoModel.h"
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
// text model and the view, takes the box's key, mouse, wheel, input-method, focus and menu
// events and turns them into the model's commands through one key table (TMemoKeys), blinks the
// caret, talks to the clipboard and builds the context menu. After every command it settles:
// the view follows the caret, screen readers hear of the change, and the signals Qt's edits
// have go out. It asks the box for repaints through updateRequest; scrolling is the view's own,
// as the box has no scroll bars. Commands for reaching lines it hands on (reachRequested).
class TMemoControl : public QObject {
    Q_OBJECT
public:
    // Precondition: the box outlives the control. Places are its viewport's.
    TMemoControl(TMemoCapacity capacity, QAbstractScrollArea* box);

    const TMemoModel& model() const;
    const TMemoView& view() const;

    // An event of the box or its viewport. Returns whether the control took it; a key it has no
    // use for is left ignored, so that it goes on to the box's parent.
    bool processEvent(QEvent* event);
    // What the input method asks; nothing (an invalid variant) for what the box answers itself.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    void setFont(const QFont& font);
    void setViewportSize(QSize size);
    // The caret in its blink phase, and whether the selection shows (not while another control
    // has the focus).
    bool caretShown() const;
    bool selectionShown() const;

    // Programmatic changes of the whole text, as TMemoModel has them; they also end any input
    // method composition.
    void clear();
    void add(const TLines& lines);
    void setPlainText(const QString& text);
    // Both places are clamped to the text; the view follows the caret.
    void setSelection(TMemoPos anchor, TMemoPos caret);
    // Matches of the query in the whole text (TMemoModel::count); nothing moves.
    TCount count(const TFindQuery& query);
    // Any change of the model or the view, then settled as a key's is.
    void perform(const std::function<void(TMemoModel&, TMemoView&)>& command);

    // The standard edit actions, with Qt's translated texts, each enabled only when it applies;
    // then the commands for reaching lines. The caller owns the menu; it goes with the control
    // at the latest.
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
    // A key or the menu asked for GoToLine, Find, FindNext, FindPrevious or WhichLine.
    void reachRequested(TMemoKeys::Command command);
    // A programmatic change changed the text: what was said of its lines no longer holds.
    void textReplaced();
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
    void settled(const std::function<void()>& command);
    // A command that may be refused; a refusal beeps.
    void edit(const std::function<bool()>& command);
    template <class Command> void replaceText(Command command);
    void settle(const TState& before);
    void announce(bool textChanged, bool caretMoved);

    void keyPress(QKeyEvent* event);
    bool shortcutOverride(QKeyEvent* event);
    void press(TMemoKeys::TAction action);
    void moveCaret(TMemoKeys::Move move, bool extend);
    TMemoPos target(TMemoPos from, TMemoKeys::Move move, qreal x) const;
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
    QString announcedText_;        // the lines in view as a screen reader was last told them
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
};
