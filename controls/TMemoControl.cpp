/*
 * Events enter at processEvent() and reach handlers that change the text or the selection inside
 * settled(). It takes a snapshot of the model's state, runs the command and lets settle() compare
 * the two, so the change signals tell only of real differences and go out once the command is
 * done. edit() adds a beep for a refused command, and replaceText() one more signal for
 * programmatic changes. Mouse handlers share the drag fields with timerEvent(), which goes on
 * scrolling while the mouse rests outside the viewport. The wheel moves the view without settling,
 * so the caret may be left out of view.
 */
#include "TMemoControl.h"

#include "TBalloon.h"
#include "TMemoSelectionData.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>

#include <algorithm>

namespace {

QString countString(TCount count) { return QString::fromStdString(countText(count)); }

// The lines a selection touches, as lineCount() counts them: its line breaks, and a last line
// of which some text is selected.
TCount linesOf(std::pair<TMemoPos, TMemoPos> range)
{
    const auto [from, to] = range;
    return to.line - from.line + (to.column > 0 ? 1 : 0);
}

}  // namespace

// view_ is built from model_, so model_ must stay declared before view_ in the class: members are
// initialized in that order, whatever this list says.
TMemoControl::TMemoControl(TMemoCapacity capacity, QAbstractScrollArea* box)
    : box_(box), model_(capacity), view_(model_)
{
}

const TMemoModel& TMemoControl::model() const { return model_; }
const TMemoView& TMemoControl::view() const { return view_; }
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

// True means the event was dealt with here, not that it was accepted: keyPress() calls ignore() on
// a key it has no use for, and the result is still true. The accepted flag carries that answer.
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
    case QEvent::ContextMenu: {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // A menu opened by key belongs at the caret, so the event's own position is used only for
        // the other reasons.
        if (menuEvent->reason() == QContextMenuEvent::Keyboard)
            openMenuAtCaret();
        else
            showContextMenu(menuEvent->globalPos());
        return true;
    }
    default: return false;
    }
}

// ---- Settling after each command

TMemoControl::TState TMemoControl::state() const
{
    return {model_.version(), model_.anchor(), model_.caret(), model_.canUndo(), model_.canRedo()};
}

// The snapshot has to be taken before the command runs, or settle() would find nothing changed. A
// command must not call another method that settles, such as setSelection(), or the signals would
// go out in the middle of it.
template <class Command> void TMemoControl::settled(Command command)
{
    const TState before = state();
    command();
    settle(before);
}

// The command returns false when the model refuses it. It is settled even then, so the caret comes
// back into view after a refused key.
template <class Command> void TMemoControl::edit(Command command)
{
    settled([&] {
        if (!command())
            QApplication::beep();
    });
}

// settle() brings the caret into view afterwards, so scrolling done by the command lasts only as
// far as the caret stays visible.
void TMemoControl::perform(const std::function<void(TMemoModel&, TMemoView&)>& command)
{
    settled([&] { command(model_, view_); });
}

void TMemoControl::settle(const TState& before)
{
    const bool textChanged = model_.version() != before.version;
    const bool caretMoved = model_.caret() != before.caret;
    // Empty selections all map to the same default pair, and minmax drops the direction. A bare
    // caret going from column 3 to 5 is thus no selection change, nor is swapping anchor and
    // caret. The pair type is spelled out to copy the places, since std::minmax returns references
    // to the lambda's parameters.
    const auto selected = [](TMemoPos anchor, TMemoPos caret) {
        return anchor == caret ? std::pair<TMemoPos, TMemoPos>() : std::pair<TMemoPos, TMemoPos>(std::minmax(anchor, caret));
    };
    // After a text change the same two places may enclose other text, so an existing selection
    // then counts as changed.
    const bool selectionChanged = selected(model_.anchor(), model_.caret()) != selected(before.anchor, before.caret)
        || (textChanged && model_.hasSelection());
    if (textChanged)
        view_.setTop(view_.topRow());
    // Each settled command forgets the column kept for vertical moves; moveCaret() sets it again
    // after settling when the move was a vertical one.
    wantedX_.reset();
    view_.ensureVisible(model_.caret());
    // This also emits updateRequest, which is how the result of a command gets painted.
    restartBlink();
    // A text change counts as a caret move here, because the caret's offset within the visible
    // text can shift though its place in the document has not.
    announce(textChanged, caretMoved || textChanged);
    if (textChanged)
        emit this->textChanged();
    if (selectionChanged)
        emit this->selectionChanged();
    if (caretMoved)
        emit cursorPositionChanged();
    if (textChanged || selectionChanged) {
        // Emitted only when the answer flips. The member is assigned while the argument is
        // evaluated, so it already holds the new value when the slots run.
        const bool copyable = model_.hasSelection() && model_.selectionFitsCopy();
        if (copyable != copyAvailable_)
            emit copyAvailable(copyAvailable_ = copyable);
    }
    if (model_.canUndo() != before.canUndo)
        emit undoAvailable(model_.canUndo());
    if (model_.canRedo() != before.canRedo)
        emit redoAvailable(model_.canRedo());
}

// A screen reader hears the lines in view anew after a change, and where the caret went.
void TMemoControl::announce(bool textChanged, bool caretMoved)
{
    // Without an active screen reader the visible text is not even put together, which spares that
    // work on each key.
    if (!QAccessible::isActive())
        return;
    const TMemoVisibleText visible = view_.visibleText();
    if (textChanged) {
        // The old text is passed as empty and the position as 0, so the visible lines are reported
        // as if newly inserted. The caret offset below counts from the start of that same visible
        // text, not of the document.
        QAccessibleTextUpdateEvent update(box_, 0, QString(), visible.text);
        QAccessible::updateAccessibility(&update);
    }
    if (caretMoved) {
        QAccessibleTextCursorEvent moved(box_, visible.offsetOf(model_.caret()));
        QAccessible::updateAccessibility(&moved);
    }
}

// ---- Programmatic changes and the edit commands

void TMemoControl::clear()
{
    resetComposition();
    replaceText([&] { model_.clear(); });
}

void TMemoControl::add(const TLines& lines)
{
    replaceText([&] { model_.add(lines); });
}

void TMemoControl::setPlainText(const QString& text)
{
    resetComposition();
    replaceText([&] { model_.setPlainText(text); });
}

// The version is compared again here because settled() keeps its snapshot to itself. textReplaced
// comes after the signals of settle(), and not at all when the command left the version as it was.
template <class Command> void TMemoControl::replaceText(Command command)
{
    const quint64 version = model_.version();
    settled(command);
    if (model_.version() != version)
        emit textReplaced();
}

TCount TMemoControl::count(const TFindQuery& query) { return model_.count(query); }

// Does not touch the selection clipboard: a drag calls this on each mouse move, and the export
// waits for the button's release.
void TMemoControl::setSelection(TMemoPos anchor, TMemoPos caret)
{
    settled([&] { model_.setSelection(anchor, caret); });
}

// Runs through settled() and not edit(), so there is no beep when nothing is left to undo; redo()
// does the same.
void TMemoControl::undo()
{
    settled([&] { model_.undo(); });
}

void TMemoControl::redo()
{
    settled([&] { model_.redo(); });
}

void TMemoControl::deleteSelection()
{
    settled([&] { model_.deleteSelection(); });
}

void TMemoControl::selectAll()
{
    settled([&] { model_.selectAll(); });
    // No mouse release follows this command to export the selection, so it is done here.
    exportSelection();
}

// ---- Keys

// Keys the box takes are its own even where the window binds them to a shortcut.
bool TMemoControl::shortcutOverride(QKeyEvent* event)
{
    // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of firing
    // the shortcut. The two tests must stay the same as in keyPress(), or a key would be claimed
    // here and then ignored there.
    if (!TMemoKeys::actionFor(event) && !TMemoKeys::isTypedText(event))
        return false;
    event->accept();
    return true;
}

void TMemoControl::keyPress(QKeyEvent* event)
{
    // The key table goes first, so a key that is both a command and typed text runs the command.
    if (const std::optional<TMemoKeys::TAction> action = TMemoKeys::actionFor(event))
        press(*action);
    else if (TMemoKeys::isTypedText(event))
        edit([&] { return model_.type(event->text()); });
    else
        event->ignore();
}

void TMemoControl::press(TMemoKeys::TAction action)
{
    using Command = TMemoKeys::Command;
    switch (action.command) {
    case Command::Undo: undo(); break;
    case Command::Redo: redo(); break;
    case Command::Copy: copy(); break;
    case Command::Cut: cut(); break;
    case Command::Paste: paste(); break;
    case Command::SelectAll: selectAll(); break;
    case Command::Menu: openMenuAtCaret(); break;
    // The first flag of deleteBy() chooses forward, the second whole words. Deleting is settled
    // without a beep, unlike the new line below, which the model may refuse.
    case Command::DeleteBack: settled([&] { model_.deleteBy(false, false); }); break;
    case Command::DeleteForward: settled([&] { model_.deleteBy(true, false); }); break;
    case Command::DeleteWordBack: settled([&] { model_.deleteBy(false, true); }); break;
    case Command::DeleteWordForward: settled([&] { model_.deleteBy(true, true); }); break;
    case Command::NewLine: edit([&] { return model_.insert(QStringLiteral("\n")); }); break;
    case Command::Move: moveCaret(action.move, false); break;
    case Command::Select: moveCaret(action.move, true); break;
    // Reaching lines needs more than the text, so these commands only go out as a signal; nothing
    // is settled here.
    case Command::GoToLine:
    case Command::Find:
    case Command::FindNext:
    case Command::FindPrevious:
    case Command::WhichLine: emit reachRequested(action.command); break;
    }
}

// Only computes a place and moves nothing. The steps by character and word come from the model,
// those by row and page from the view, and x matters only to the latter.
TMemoPos TMemoControl::target(TMemoPos from, TMemoKeys::Move move, qreal x) const
{
    using Move = TMemoKeys::Move;
    using Step = TMemoModel::Step;
    using Row = TMemoView::RowMove;
    switch (move) {
    case Move::CharLeft: return model_.previous(from, Step::Char);
    case Move::CharRight: return model_.next(from, Step::Char);
    case Move::WordLeft: return model_.previous(from, Step::Word);
    case Move::WordRight: return model_.next(from, Step::Word);
    case Move::RowUp: return view_.moved(from, Row::Up, x);
    case Move::RowDown: return view_.moved(from, Row::Down, x);
    case Move::RowStart: return view_.moved(from, Row::Start, x);
    case Move::RowEnd: return view_.moved(from, Row::End, x);
    case Move::PageUp: return view_.moved(from, Row::PageUp, x);
    case Move::PageDown: return view_.moved(from, Row::PageDown, x);
    case Move::DocStart: return TMemoPos();
    case Move::DocEnd: return model_.end();
    }
    return from;
}

void TMemoControl::moveCaret(TMemoKeys::Move move, bool extend)
{
    using Move = TMemoKeys::Move;
    const auto [from, to] = model_.selection();
    // Left and Right without Shift first collapse a selection to its near end.
    if (!extend && model_.hasSelection() && (move == Move::CharLeft || move == Move::CharRight)) {
        // With columns 3 to 8 selected, Left puts the caret at 3 and Right at 8, whichever end it
        // was on before.
        const TMemoPos end = move == Move::CharLeft ? from : to;
        setSelection(end, end);
        return;
    }
    const bool page = move == Move::PageUp || move == Move::PageDown;
    const bool vertical = page || move == Move::RowUp || move == Move::RowDown;
    // Read before settled(), which clears wantedX_. The first vertical move takes the caret's own
    // x, and the following ones reuse it.
    const qreal x = wantedX_.value_or(view_.xOf(model_.caret()));
    settled([&] {
        if (page)
            view_.scrollRows(move == Move::PageUp ? 1 - view_.visibleRows() : view_.visibleRows() - 1);
        const TMemoPos caret = target(model_.caret(), move, x);
        model_.setSelection(extend ? model_.anchor() : caret, caret);
    });
    // Has to follow settled(), which has just cleared the value. A caret at x 80 that passes
    // through a short row so returns to 80 on the next long one.
    if (vertical)
        wantedX_ = x;
    if (extend)
        exportSelection();
}

// ---- Input methods

void TMemoControl::inputMethod(QInputMethodEvent* event)
{
    settled([&] {
        // The old preedit is taken out of the view before the text changes; the new one is set
        // only after the commit, at the place where the caret then is.
        view_.setPreedit({});
        if (event->replacementLength() > 0) {
            const TMemoPos caret = model_.caret();
            const int length = int(model_.lineText(caret.line).size());
            // The start is relative to the caret: at column 8, a start of -3 and a length of 3
            // select columns 5 to 8. Both ends are kept within the caret's line, so a replacement
            // never reaches into another line.
            const int start = std::clamp(caret.column + event->replacementStart(), 0, length);
            model_.setSelection({caret.line, start}, {caret.line, std::min(length, start + event->replacementLength())});
        }
        const bool committing = !event->commitString().isEmpty() || event->replacementLength() > 0;
        // type() is also called with an empty commit string, when a range was marked for
        // replacement above or when a composition begins over a selection.
        if (committing || (!event->preeditString().isEmpty() && model_.hasSelection()))
            model_.type(event->commitString());
        TMemoPreedit preedit{event->preeditString(), 0};
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor)
                preedit.cursor = attribute.start;
        }
        view_.setPreedit(std::move(preedit));
    });
    event->accept();
}

// A composition belongs to the text it was begun in: with that text gone, it goes too, both here
// and in the input method.
void TMemoControl::resetComposition()
{
    // With no composition under way there is nothing to end, and the input method is left alone.
    if (view_.preedit().text.isEmpty())
        return;
    view_.setPreedit({});
    // The application's input method serves whichever widget has the focus, so without the focus a
    // reset would break off a composition in another one.
    if (box_->hasFocus())
        QGuiApplication::inputMethod()->reset();
}

// The input method sees the caret's line, or of a line of many pieces the caret's piece, so that
// no query hands it megabytes.
QVariant TMemoControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const TMemoPos caretPos = model_.caret();
    const TMemoPos anchorPos = model_.anchor();
    const QString line = model_.lineText(caretPos.line);
    const TMemoPiece piece = model_.pieces().piece(line, model_.pieces().pieceOf(line, caretPos.column));
    // Places given to the input method count from the start of the piece: for a piece starting at
    // column 4000, a caret at column 4010 is reported as 10.
    const int caret = caretPos.column - piece.start;
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    case Qt::ImFont: return box_->font();
    // The view's rectangle is in viewport coordinates; shifting it by the viewport's position
    // gives the box's own.
    case Qt::ImCursorRectangle: return view_.caretRect().translated(box_->viewport()->pos());
    case Qt::ImCursorPosition: return caret;
    case Qt::ImSurroundingText: return piece.in(line).toString();
    case Qt::ImAnchorPosition:
        // An anchor in another line cannot be expressed within the surrounding text, so the
        // caret's place is given and no selection appears. Within the line an anchor outside the
        // piece is clamped to the piece's nearer end.
        if (anchorPos.line != caretPos.line)
            return caret;
        return std::clamp(anchorPos.column - piece.start, 0, piece.end - piece.start);
    case Qt::ImCurrentSelection:
        return anchorPos.line == caretPos.line ? model_.selectedText().value_or(QString()) : QString();
    default: return QVariant();
    }
}

// ---- Mouse and wheel

void TMemoControl::mousePress(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The caret goes to the click first, so the paste lands there and not over the old
        // selection.
        const TMemoPos at = view_.positionAt(point);
        setSelection(at, at);
        pasteFrom(true);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Ends a running composition while the caret is still in its place. The commit can change the
    // text, so the position under the mouse is looked up only after it.
    QGuiApplication::inputMethod()->commit();
    // Qt reports the third click as a plain press. It counts as triple while the timer of the
    // double click runs and the mouse has moved less than the drag distance.
    const bool triple = tripleClick_.isActive()
        && (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    // Stopped in either case, so that a fourth click starts over as a single one.
    tripleClick_.stop();
    dragging_ = true;
    dragPoint_ = point;
    dragUnit_ = triple ? TMemoModel::Unit::Line : TMemoModel::Unit::Char;
    const TMemoPos at = view_.positionAt(point);
    if (triple) {
        dragOrigin_ = model_.unitAt(at, TMemoModel::Unit::Line);
        setSelection(dragOrigin_.first, dragOrigin_.second);
        return;
    }
    // With Shift the anchor stays and the selection is extended to the click; otherwise both ends
    // go there.
    setSelection(event->modifiers() & Qt::ShiftModifier ? model_.anchor() : at, at);
}

void TMemoControl::mouseDoubleClick(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    dragging_ = true;
    dragUnit_ = TMemoModel::Unit::Word;
    dragOrigin_ = model_.unitAt(view_.positionAt(point), TMemoModel::Unit::Word);
    setSelection(dragOrigin_.first, dragOrigin_.second);
    // The place and the timer are what the next press is checked against for a triple click.
    doubleClickPoint_ = point;
    tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void TMemoControl::mouseMove(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    dragPoint_ = event->position().toPoint();
    dragTo(dragPoint_);
    const bool outside = dragPoint_.y() < 0 || dragPoint_.y() >= box_->viewport()->height();
    // A running timer is not started again, as each mouse move would put off its next tick. In a
    // viewport 100 pixels high, y 99 is inside and y 100 outside.
    if (outside && !dragScroll_.isActive())
        dragScroll_.start(kDragScrollMs, this);
    else if (!outside)
        dragScroll_.stop();
}

// Extends the selection to the point, clamped into the view (the scroll timer moves the view),
// by the unit the drag began with.
void TMemoControl::dragTo(QPoint point)
{
    point.setY(std::clamp(point.y(), 0, box_->viewport()->height() - 1));
    const TMemoPos pos = view_.positionAt(point);
    if (dragUnit_ == TMemoModel::Unit::Char) {
        setSelection(model_.anchor(), pos);
        return;
    }
    const auto [start, stop] = model_.unitAt(pos, dragUnit_);
    // The unit the drag began on stays selected whichever way it goes. With a word at columns 5 to
    // 9 as origin, dragging back into a word at 0 to 4 selects from 9 to 0, and forward into one
    // at 10 to 15 from 5 to 15.
    if (pos < dragOrigin_.first)
        setSelection(dragOrigin_.second, start);
    else
        setSelection(dragOrigin_.first, std::max(stop, dragOrigin_.second));
}

void TMemoControl::mouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    dragScroll_.stop();
    // Exported once at the end of a drag; after a plain click there is no selection and the
    // clipboard stays as it is.
    exportSelection();
}

void TMemoControl::wheel(QWheelEvent* event)
{
    qint64 rows = 0;
    if (!event->pixelDelta().isNull()) {
        // Pixels short of a whole row are carried over: with rows of 16, two deltas of 10 scroll
        // one row and leave 4. Division rounds towards zero, so the rest keeps its sign when
        // turning the wheel back.
        wheelPixels_ += event->pixelDelta().y();
        rows = wheelPixels_ / view_.rowHeight();
        wheelPixels_ -= int(rows) * view_.rowHeight();
    } else {
        // One notch is 120; finer wheels send parts of it.
        const int perRow = std::max(1, 120 / std::max(1, QApplication::wheelScrollLines()));
        wheelAngle_ += event->angleDelta().y();
        rows = wheelAngle_ / perRow;
        wheelAngle_ %= perRow;
    }
    // Turning the wheel away from the user gives positive deltas, while positive rows scroll down,
    // hence the minus sign.
    view_.scrollRows(-rows);
    emit updateRequest();
    event->accept();
}

// ---- Focus, caret blink and timers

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
    // Done for popups too, though these leave the selection shown.
    model_.sealTyping();
    restartBlink();
}

void TMemoControl::restartBlink()
{
    const int flash = QApplication::cursorFlashTime();
    // A focused box starts with the caret visible, so it does not vanish in the middle of typing.
    caretShown_ = box_->hasFocus();
    // The flash time covers both phases: 1000 ms means 500 shown and 500 hidden. Below 2 half of
    // it would be a timer of 0 ms, so the caret then stays steady.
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
        // The mouse may rest while the view scrolls, so the last drag point is applied again after
        // each row to extend the selection.
        view_.scrollRows(dragPoint_.y() < 0 ? -1 : 1);
        dragTo(dragPoint_);
    } else if (event->timerId() == tripleClick_.timerId()) {
        // QBasicTimer repeats, so it is stopped by hand on its first tick; a later press is then
        // an ordinary click.
        tripleClick_.stop();
    } else {
        QObject::timerEvent(event);
    }
}

// ---- Clipboard

void TMemoControl::copy() { takeSelection(false); }
void TMemoControl::cut() { takeSelection(true); }

// The selection to the clipboard, and out of the text when cutting; over the bound, nothing.
void TMemoControl::takeSelection(bool cutting)
{
    if (!model_.hasSelection())
        return;
    if (!model_.selectionFitsCopy()) {
        refuseCopy();
        return;
    }
    // Made when asked for, as the selection clipboard's is: a cut leaves the version before it,
    // which holds the text, to the clipboard.
    const auto [from, to] = model_.selection();
    auto* data = new TMemoSelectionData(model_.document(), from, to);
    if (cutting)
        settled([&] { model_.deleteSelection(); });
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

// As a Windows edit does for refused input: a beep, and a balloon at the caret saying why.
void TMemoControl::refuseCopy()
{
    QApplication::beep();
    const TCount lines = linesOf(model_.selection());
    // This arg() overload fills in all its strings in one pass, so an inserted text is not
    // searched for place markers.
    const QString message = tr("Die Auswahl ist zu groß zum Kopieren: %1 %2, %3 Bytes. "
                               "Höchstens %4 Bytes lassen sich kopieren.")
                                .arg(countString(lines), lines == 1 ? tr("Zeile") : tr("Zeilen"),
                                     countString(model_.selectedBytes()),
                                     countString(TCount(model_.capacity().copyBytes)));
    showAtCaret(message, Qt::PlainText, message.size());
}

void TMemoControl::paste() { pasteFrom(false); }

void TMemoControl::pasteFrom(bool selectionClipboard)
{
    const QClipboard::Mode mode = selectionClipboard ? QClipboard::Selection : QClipboard::Clipboard;
    // The clipboard may return null; then, or when it holds no text, pasting does nothing and does
    // not beep.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (data && data->hasText()) {
        const QString text = data->text();
        edit([&] { return model_.insert(text); });
    }
}

// Where the platform has a selection clipboard, selecting sets it, as a snapshot whose text is
// made only when asked for; a selection too large to copy leaves it as it was.
void TMemoControl::exportSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !model_.hasSelection() || !model_.selectionFitsCopy())
        return;
    const auto [from, to] = model_.selection();
    clipboard->setMimeData(new TMemoSelectionData(model_.document(), from, to), QClipboard::Selection);
}

// ---- Balloons and the context menu

QPoint TMemoControl::globalAtCaret() const { return globalCaretRect().bottomLeft(); }

QRect TMemoControl::globalCaretRect() const
{
    const QRect caret = view_.caretRect();
    // Without a caret rectangle a single pixel at the viewport's top left stands in, so the
    // balloon has a place to point to.
    const QRect rect = caret.isNull() ? QRect(0, 0, 1, 1) : caret;
    return rect.translated(box_->viewport()->mapToGlobal(QPoint()));
}

namespace {

// A picture's inline data counted as text would keep a note for minutes.
int shownMsFor(qsizetype plainLength) { return 10000 + 40 * int(std::max<qsizetype>(0, plainLength - 100)); }

}  // namespace

void TMemoControl::showAtCaret(const QString& text, Qt::TextFormat format, qsizetype plainLength)
{
    if (!balloon_)
        balloon_ = new TBalloon(box_);
    // A plain length up to 100 gives 10000 ms; one of 350 gives 10000 + 40 * 250 = 20000 ms.
    balloon_->showAt(globalCaretRect(), text, format, shownMsFor(plainLength));
}

TBalloon* TMemoControl::balloon() const { return balloon_; }

void TMemoControl::showToolTip(QPoint globalPos, const QString& text, qsizetype plainLength, const QRect& rect)
{
    if (balloon_)
        balloon_->dismiss();
    // QToolTip reads the rectangle in the coordinates of the widget it is given, so a rectangle of
    // the viewport needs the viewport as owner.
    QWidget* owner = rect.isNull() ? static_cast<QWidget*>(box_) : box_->viewport();
    QToolTip::showText(globalPos, text, owner, rect, shownMsFor(plainLength));
}

QMenu* TMemoControl::createContextMenu()
{
    // No parent: a menu under the box would take on the box's font and style sheet.
    auto* menu = new QMenu;
    // Having no parent, the menu is not deleted along with the control; this connection does that,
    // since its actions call into the control.
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
    using Command = TMemoKeys::Command;
    const auto addAction = [&](QString label, Command command, bool enabled, auto slot) {
        const QKeySequence shortcut = TMemoKeys::shortcutOf(command);
        // The key is only written behind a tab, where menus show it in their shortcut column.
        // Setting it on the action could make it a second, live shortcut beside the key table.
        if (!shortcut.isEmpty())
            label += u'\t' + shortcut.toString(QKeySequence::NativeText);
        menu->addAction(label, this, slot)->setEnabled(enabled);
    };
    const auto add = [&](const char* text, Command command, bool enabled, auto slot) {
        // The texts must match Qt's own source strings in this context exactly, or its
        // translations are not found.
        addAction(QCoreApplication::translate("QWidgetTextControl", text), command, enabled, slot);
    };
    const auto addReach = [&](const QString& label, Command command) {
        addAction(label, command, true, [this, command] { emit reachRequested(command); });
    };
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    const bool selected = model_.hasSelection();
    const bool copyable = selected && model_.selectionFitsCopy();
    add("&Undo", Command::Undo, model_.canUndo(), &TMemoControl::undo);
    add("&Redo", Command::Redo, model_.canRedo(), &TMemoControl::redo);
    menu->addSeparator();
    add("Cu&t", Command::Cut, copyable, &TMemoControl::cut);
    add("&Copy", Command::Copy, copyable, &TMemoControl::copy);
    add("&Paste", Command::Paste, clip && clip->hasText(), &TMemoControl::paste);
    // Qt's own menu shows no key for Delete: it deletes the selection, not a character.
    QAction* remove = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Delete"), this,
                                      &TMemoControl::deleteSelection);
    // Deleting needs no clipboard, so it is offered even for a selection too large to cut.
    remove->setEnabled(selected);
    menu->addSeparator();
    add("Select All", Command::SelectAll, TMemoPos() != model_.end(), &TMemoControl::selectAll);
    menu->addSeparator();
    addReach(QStringLiteral("&Gehe zu Zeile…"), Command::GoToLine);
    addReach(QStringLiteral("&Suchen…"), Command::Find);
    addReach(QStringLiteral("&Weitersuchen"), Command::FindNext);
    addReach(QStringLiteral("Rückwärts suche&n"), Command::FindPrevious);
    addReach(QStringLiteral("Welche &Zeile ist das?"), Command::WhichLine);
    return menu;
}

void TMemoControl::openMenuAtCaret() { showContextMenu(globalAtCaret()); }

void TMemoControl::showContextMenu(QPoint globalPos)
{
    QMenu* menu = createContextMenu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}
