/*
 * Hands the box's events to the part that deals with them and turns what a command changed into
 * signals. Keys, mouse, clipboard and input method reach the model through settleAfter or
 * setSelection, the parts by the callbacks given in the constructor. There the state is noted, the
 * command runs, and settle() compares old with new. Focus, font and size changes bypass that path.
 * restartBlink and timerEvent share caretShown_, the caret's blink phase.
 */
#include "TMemoControl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

TMemoControl::TMemoControl(TMemoCapacity capacity, QAbstractScrollArea* box)
    : box_(box), model_(capacity), view_(model_), tips_(box, view_),
      drag_(model_, view_, [this](TMemoPos anchor, TMemoPos caret) { setSelection(anchor, caret); }),
      clipboard_(model_, tips_, [this](const TMemoModelCommand& command) { settleAfter(command); }),
      inputMethod_(box, model_, view_, [this](const TMemoModelCommand& command) { settleAfter(command); })
{
    addCommands();
}

const TMemoModel& TMemoControl::model() const { return model_; }
const TMemoView& TMemoControl::view() const { return view_; }
TMemoCommands& TMemoControl::commands() { return commands_; }
TMemoClipboard& TMemoControl::clipboard() { return clipboard_; }
TMemoTips& TMemoControl::tips() { return tips_; }
const TMemoTips& TMemoControl::tips() const { return tips_; }
const TMemoInputMethod& TMemoControl::inputMethod() const { return inputMethod_; }
bool TMemoControl::caretShown() const { return caretShown_; }
bool TMemoControl::selectionShown() const { return selectionShown_; }

void TMemoControl::setFont(const QFont& font)
{
    view_.setFont(font);
    view_.ensureVisible(model_.caret());
}

void TMemoControl::setViewportSize(QSize size)
{
    view_.setSize(size);
    view_.ensureVisible(model_.caret());
}

bool TMemoControl::processEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: return shortcutOverride(static_cast<QKeyEvent*>(event));
    // Returns true even where keyPress ignores the event; the event's accepted flag alone tells
    // the two apart.
    case QEvent::KeyPress: keyPress(static_cast<QKeyEvent*>(event)); return true;
    case QEvent::InputMethod: inputMethod_.take(static_cast<QInputMethodEvent*>(event)); return true;
    case QEvent::MouseButtonPress: mousePress(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseButtonDblClick: drag_.doubleClick(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseMove: drag_.move(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseButtonRelease:
        // True only for the left button ending a drag, so the selection clipboard is set once at
        // the end and not at each move.
        if (drag_.release(static_cast<QMouseEvent*>(event)))
            clipboard_.exportSelection();
        return true;
    case QEvent::Wheel: wheel(static_cast<QWheelEvent*>(event)); return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut: focusChange(static_cast<QFocusEvent*>(event)); return true;
    case QEvent::ContextMenu: {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        showContextMenu(menuEvent->globalPos(), menuEvent->reason() == QContextMenuEvent::Keyboard);
        return true;
    }
    default: return false;
    }
}

void TMemoControl::settleAfter(const std::function<void()>& command)
{
    const TState before{model_.version(), model_.anchor(), model_.caret(), model_.canUndo(), model_.canRedo()};
    command();
    settle(before);
}

void TMemoControl::settleAfterEdit(const std::function<bool()>& command)
{
    // settle() follows a refusal too, so the caret comes into view and its blink starts afresh.
    settleAfter([&] {
        if (!command())
            QApplication::beep();
    });
}

void TMemoControl::settleAfter(const TMemoModelCommand& command)
{
    // A lambda without parameters picks the std::function<void()> overload, so this doesn't call
    // itself.
    settleAfter([&] { command(model_, view_); });
}

void TMemoControl::settle(const TState& before)
{
    const bool newText = model_.version() != before.version;
    const bool caretMoved = model_.caret() != before.caret;
    // Two empty selections are equal wherever the caret stands, and direction doesn't count: a
    // bare caret going from column 3 to 5 is no new selection, nor is anchor 3, caret 5 turned
    // into anchor 5, caret 3.
    const auto selected = [](TMemoPos anchor, TMemoPos caret) {
        return anchor == caret ? std::pair<TMemoPos, TMemoPos>() : std::pair<TMemoPos, TMemoPos>(std::minmax(anchor, caret));
    };
    // With new text the same two places may hold other characters, so a selection then counts as
    // new.
    const bool newSelection = selected(model_.anchor(), model_.caret()) != selected(before.anchor, before.caret)
        || (newText && model_.hasSelection());
    if (newText)
        view_.setTop(view_.topRow());
    // Any settled command forgets the x kept for Up and Down; moveCaret sets it again after a
    // vertical move.
    wantedX_.reset();
    view_.ensureVisible(model_.caret());
    restartBlink();
    changeText_.tell(box_, view_, caretMoved || newText);
    if (newText)
        emit textChanged();
    if (newSelection)
        emit selectionChanged();
    if (caretMoved)
        emit cursorPositionChanged();
    if (newText || newSelection) {
        // Compared with the last value sent, not with `before`: a selection growing past the copy
        // limit sends false though it is still there.
        const bool copyable = model_.hasSelection() && model_.selectionFitsCopy();
        if (copyable != copyAvailable_)
            emit copyAvailable(copyAvailable_ = copyable);
    }
    if (model_.canUndo() != before.canUndo)
        emit undoAvailable(model_.canUndo());
    if (model_.canRedo() != before.canRedo)
        emit redoAvailable(model_.canRedo());
}

void TMemoControl::replaceText(bool endsComposition, const std::function<void(TMemoModel&)>& change)
{
    if (endsComposition)
        inputMethod_.reset(view_);
    // Read after the composition's reset, so that only `change` counts for textReplaced, which
    // goes out after settle()'s own signals.
    const quint64 version = model_.version();
    settleAfter([&] { change(model_); });
    if (model_.version() != version)
        emit textReplaced();
}

TCount TMemoControl::count(const TFindQuery& query) { return model_.count(query); }

void TMemoControl::setSelection(TMemoPos anchor, TMemoPos caret)
{
    settleAfter([&] { model_.setSelection(anchor, caret); });
}

void TMemoControl::undo()
{
    settleAfter([&] { model_.undo(); });
}

void TMemoControl::redo()
{
    settleAfter([&] { model_.redo(); });
}

void TMemoControl::deleteSelection()
{
    settleAfter([&] { model_.deleteSelection(); });
}

void TMemoControl::selectAll()
{
    settleAfter([&] { model_.selectAll(); });
    // Needs the new selection in the model, hence after settling.
    clipboard_.exportSelection();
}
// As a Windows memo, the box hides its selection while another control has the focus; its own
// context menu taking the focus leaves it shown.
void TMemoControl::focusChange(QFocusEvent* event)
{
    if (event->gotFocus()) {
        selectionShown_ = true;
    } else {
        if (event->reason() != Qt::PopupFocusReason)
            selectionShown_ = false;
        model_.sealTyping();
    }
    restartBlink();
}

void TMemoControl::restartBlink()
{
    // The flash time is a whole cycle, shown and hidden: 1000 ms gives a 500 ms timer. Below 2 the
    // half would be no usable interval, so the timer stops and a focused caret stays lit.
    const int flash = QApplication::cursorFlashTime();
    caretShown_ = box_->hasFocus();
    if (caretShown_ && flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
    emit updateRequest();
}

void TMemoControl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        emit updateRequest();
    } else {
        QObject::timerEvent(event);
    }
}
