#include "TMemoControl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>

#include <algorithm>

TMemoControl::TMemoControl(TMemoCapacity capacity, QAbstractScrollArea* box)
    : box_(box), model_(capacity), view_(model_)
{
    addCommands();
}

const TMemoModel& TMemoControl::model() const { return model_; }
const TMemoView& TMemoControl::view() const { return view_; }
void TMemoControl::setReaching(TMemoReaching* reaching) { reaching_ = reaching; }
TMemoCommands& TMemoControl::commands() { return commands_; }
bool TMemoControl::caretShown() const { return caretShown_; }
// A match found from the find dialog shows while the dialog has the focus.
bool TMemoControl::selectionShown() const { return selectionShown_ || (reaching_ && reaching_->dialogActive()); }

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
    case QEvent::KeyPress: keyPress(static_cast<QKeyEvent*>(event)); return true;
    case QEvent::InputMethod: inputMethod(static_cast<QInputMethodEvent*>(event)); return true;
    case QEvent::MouseButtonPress: mousePress(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseButtonDblClick: mouseDoubleClick(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseMove: mouseMove(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseButtonRelease: mouseRelease(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::Wheel: wheel(static_cast<QWheelEvent*>(event)); return true;
    case QEvent::FocusIn: focusIn(); return true;
    case QEvent::FocusOut: focusOut(static_cast<QFocusEvent*>(event)); return true;
    case QEvent::ToolTip:
        if (reaching_)
            reaching_->showLineTip(static_cast<QHelpEvent*>(event));
        return true;
    case QEvent::ContextMenu: {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard)
            openMenuAtCaret();
        else
            showContextMenu(menuEvent->globalPos());
        return true;
    }
    default: return false;
    }
}

TMemoControl::TState TMemoControl::state() const
{
    return {model_.version(), model_.anchor(), model_.caret(), model_.canUndo(), model_.canRedo()};
}

void TMemoControl::settleAfter(const std::function<void()>& command)
{
    const TState before = state();
    command();
    settle(before);
}

void TMemoControl::settleAfterEdit(const std::function<bool()>& command)
{
    settleAfter([&] {
        if (!command())
            QApplication::beep();
    });
}

void TMemoControl::settleAfter(const std::function<void(TMemoModel&, TMemoView&)>& command)
{
    settleAfter([&] { command(model_, view_); });
}

void TMemoControl::settle(const TState& before)
{
    const bool newText = model_.version() != before.version;
    const bool caretMoved = model_.caret() != before.caret;
    const auto selected = [](TMemoPos anchor, TMemoPos caret) {
        return anchor == caret ? std::pair<TMemoPos, TMemoPos>() : std::pair<TMemoPos, TMemoPos>(std::minmax(anchor, caret));
    };
    const bool newSelection = selected(model_.anchor(), model_.caret()) != selected(before.anchor, before.caret)
        || (newText && model_.hasSelection());
    if (newText)
        view_.setTop(view_.topRow());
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
        const bool copyable = model_.hasSelection() && model_.selectionFitsCopy();
        if (copyable != copyAvailable_)
            emit copyAvailable(copyAvailable_ = copyable);
    }
    if (model_.canUndo() != before.canUndo)
        emit undoAvailable(model_.canUndo());
    if (model_.canRedo() != before.canRedo)
        emit redoAvailable(model_.canRedo());
}

void TMemoControl::clear()
{
    resetComposition();
    replaceText([&] { model_.clear(); });
}

void TMemoControl::add(const TLines& lines)
{
    replaceText([&] { model_.add(lines); });
}

void TMemoControl::replaceLines(bool cleared, const TLines& lines)
{
    if (cleared)
        resetComposition();
    replaceText([&] {
        if (cleared)
            model_.clear();
        model_.add(lines);
    });
}

void TMemoControl::setPlainText(const QString& text)
{
    resetComposition();
    replaceText([&] { model_.setPlainText(text); });
}

template <class Command> void TMemoControl::replaceText(Command command)
{
    const quint64 version = model_.version();
    settleAfter(command);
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
    exportSelection();
}
void TMemoControl::focusIn()
{
    selectionShown_ = true;
    restartBlink();
}

// As a Windows memo, the box hides its selection while another control has the focus; its own
// context menu taking the focus leaves it shown.
void TMemoControl::focusOut(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        selectionShown_ = false;
    model_.sealTyping();
    restartBlink();
}

void TMemoControl::restartBlink()
{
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
    } else if (event->timerId() == dragScroll_.timerId()) {
        view_.scrollRows(dragPoint_.y() < 0 ? -1 : 1);
        dragTo(dragPoint_);
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QObject::timerEvent(event);
    }
}
