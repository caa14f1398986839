// The box's keyboard, mouse, wheel and input-method handling.
#include "TMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

using Action = void (TMemo::*)();

// An x right of every row's end, yet small enough for QTextLine's fixed-point units.
constexpr qreal kFarRight = 1e6;

struct TShortcut {
    QKeyCombination keys;
    Action action;
};

// Windows' and X11's clipboard keys both, and both redo keys.
const TShortcut* shortcutFor(const QKeyEvent* event)
{
    // The match is exact on modifiers, so Ctrl+Shift+C finds no row here although Ctrl+C does.
    static const TShortcut shortcuts[] = {
        {Qt::CTRL | Qt::Key_Z, &TMemo::undo},
        {Qt::CTRL | Qt::Key_Y, &TMemo::redo},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &TMemo::redo},
        {Qt::CTRL | Qt::Key_C, &TMemo::copy},
        {Qt::CTRL | Qt::Key_Insert, &TMemo::copy},
        {Qt::CTRL | Qt::Key_X, &TMemo::cut},
        {Qt::SHIFT | Qt::Key_Delete, &TMemo::cut},
        {Qt::CTRL | Qt::Key_V, &TMemo::paste},
        {Qt::SHIFT | Qt::Key_Insert, &TMemo::paste},
        {Qt::CTRL | Qt::Key_A, &TMemo::selectAll},
    };
    // Qt marks keys of the number pad with KeypadModifier; left in, Ctrl+Insert typed there would
    // equal no row.
    const QKeyCombination keys(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    const auto found = std::find_if(std::begin(shortcuts), std::end(shortcuts),
                                    [&](const TShortcut& s) { return s.keys == keys; });
    return found == std::end(shortcuts) ? nullptr : found;
}

}  // namespace

// Character and word steps inside a line go by its pieces' layouts, without the input
// method's text.
TMemoPos TMemo::nextPos(TMemoPos from, QTextLayout::CursorMode mode) const
{
    const QString text = lineText(from.line);
    if (from.column < text.size()) {
        // The layout knows just its piece, so columns are turned into piece offsets and back: in a
        // piece that starts at 1000, column 1004 is asked as 4, and an answer of 5 becomes 1005.
        const TMemoPiece piece = TMemoLayout::piece(text, TMemoLayout::pieceOf(text, from.column));
        const TMemoLayout::Layout layout = layout_.of(text.mid(piece.start, piece.end - piece.start));
        return {from.line, piece.start + layout->nextCursorPosition(from.column - piece.start, mode)};
    }
    // From a line's end the step goes to the next line's start. At the document's end the place
    // comes back unchanged, which deleteBy reads as nothing to delete.
    if (from.line + 1 < document_.size())
        return {from.line + 1, 0};
    return from;
}

TMemoPos TMemo::previousPos(TMemoPos from, QTextLayout::CursorMode mode) const
{
    if (from.column > 0) {
        const QString text = lineText(from.line);
        // The character before the column picks the piece. Looked up by the column itself, a place
        // where two pieces meet could give the later piece, in which there is nothing to step back
        // over.
        const TMemoPiece piece = TMemoLayout::piece(text, TMemoLayout::pieceOf(text, from.column - 1));
        const TMemoLayout::Layout layout = layout_.of(text.mid(piece.start, piece.end - piece.start));
        return {from.line, piece.start + layout->previousCursorPosition(from.column - piece.start, mode)};
    }
    if (from.line > 0)
        return {from.line - 1, int(lineText(from.line - 1).size())};
    return from;
}

TMemoPos TMemo::moved(TMemoPos from, Move move) const
{
    const TMemoRow row = rowOf(from);
    // Up, Down and the page moves aim at the remembered x if there is one, else at the caret's
    // own.
    const qreal x = wantedX_.value_or(xOf(caret_));
    // A page is one row less than the view, so one row of context remains: 20 visible rows give
    // 19. The lower bound keeps a view of a single row moving.
    const int page = std::max(1, visibleRows() - 1);
    switch (move) {
    case Move::CharLeft: return previousPos(from, QTextLayout::SkipCharacters);
    case Move::CharRight: return nextPos(from, QTextLayout::SkipCharacters);
    case Move::WordLeft: return previousPos(from, QTextLayout::SkipWords);
    case Move::WordRight: return nextPos(from, QTextLayout::SkipWords);
    // A default TMemoRow is the first row. From it Up leaves the caret where it is, and so does
    // Down from the last row, instead of jumping to the row's start or end.
    case Move::RowUp: return row == TMemoRow() ? from : posInRow(stepRows(row, -1), x);
    case Move::RowDown: return row == lastRow() ? from : posInRow(stepRows(row, 1), x);
    case Move::RowStart: return posInRow(row, 0);
    case Move::RowEnd: return posInRow(row, kFarRight);
    case Move::PageUp: return posInRow(stepRows(row, -page), x);
    case Move::PageDown: return posInRow(stepRows(row, page), x);
    case Move::DocStart: return TMemoPos();
    case Move::DocEnd: return end();
    }
    return from;
}

void TMemo::moveCaret(TMemoPos to, bool extend)
{
    // Extending keeps the anchor and moves the caret end alone; otherwise both ends land on the
    // new place and the selection becomes empty.
    setSelection(extend ? anchor_ : to, to);
}

bool TMemo::runShortcut(QKeyEvent* event)
{
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    if (menuKey || QKeyCombination(event->modifiers(), Qt::Key(event->key())) == (Qt::SHIFT | Qt::Key_F10)) {
        openMenuAtCaret();
        return true;
    }
    const TShortcut* shortcut = shortcutFor(event);
    if (shortcut)
        (this->*shortcut->action)();
    // A found shortcut counts as handled even when its action had nothing to do, so keyPressEvent
    // doesn't try the key as a move or as text.
    return shortcut;
}

// The move a navigation key makes, with or without Ctrl; Shift only extends it.
std::optional<TMemo::Move> TMemo::moveFor(const QKeyEvent* event)
{
    struct TKeyMove {
        int key;
        bool control;
        Move move;
    };
    static const TKeyMove moves[] = {
        {Qt::Key_Left, false, Move::CharLeft},   {Qt::Key_Right, false, Move::CharRight},
        {Qt::Key_Left, true, Move::WordLeft},    {Qt::Key_Right, true, Move::WordRight},
        {Qt::Key_Up, false, Move::RowUp},        {Qt::Key_Down, false, Move::RowDown},
        {Qt::Key_Home, false, Move::RowStart},   {Qt::Key_End, false, Move::RowEnd},
        {Qt::Key_PageUp, false, Move::PageUp},   {Qt::Key_PageDown, false, Move::PageDown},
        {Qt::Key_Home, true, Move::DocStart},    {Qt::Key_End, true, Move::DocEnd},
    };
    // Shift is left to runMove, which reads it as extending. Alt, Meta or a mix with Ctrl makes no
    // move here, so Alt+Left is passed on.
    const Qt::KeyboardModifiers others = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier && others != Qt::ControlModifier)
        return std::nullopt;
    const auto found = std::find_if(std::begin(moves), std::end(moves), [&](const TKeyMove& m) {
        return m.key == event->key() && m.control == (others == Qt::ControlModifier);
    });
    return found == std::end(moves) ? std::nullopt : std::optional(found->move);
}

bool TMemo::runMove(QKeyEvent* event)
{
    const std::optional<Move> move = moveFor(event);
    if (!move)
        return false;
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const auto [from, to] = selection();
    // Left and Right without Shift first collapse a selection to its near end.
    if (!extend && hasSelection() && (move == Move::CharLeft || move == Move::CharRight)) {
        moveCaret(move == Move::CharLeft ? from : to, false);
        return true;
    }
    const bool page = move == Move::PageUp || move == Move::PageDown;
    const bool vertical = page || move == Move::RowUp || move == Move::RowDown;
    // Taken before the caret moves and stored again afterwards, so that passing through a short
    // row doesn't pull later vertical moves to that row's end.
    const qreal x = wantedX_.value_or(xOf(caret_));
    // The view scrolls by the same page that moved() steps, 19 rows for 20 visible ones, so the
    // caret keeps its height in the view unless the document ends first.
    if (page)
        scrollRows(move == Move::PageUp ? 1 - visibleRows() : visibleRows() - 1);
    moveCaret(moved(caret_, *move), extend);
    if (vertical)
        wantedX_ = x;
    // Done after the caret has moved, so that the extended selection is the one exported.
    if (extend)
        exportSelection();
    return true;
}

// keyPressEvent asks runShortcut first, so Shift+Delete has already been taken as cut and doesn't
// arrive here as a plain Delete.
bool TMemo::runEditKey(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        deleteBy(false, control);
        return true;
    case Qt::Key_Delete:
        deleteBy(true, control);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // TMemoUndo joins steps of kind Typing alone, so a line break is undone by itself and the
        // text typed after it begins a new step.
        insert(QStringLiteral("\n"), TMemoUndo::Kind::Other);
        return true;
    default:
        return false;
    }
}

// Backspace takes one code point, so that a combined character can be corrected piece by piece;
// Delete takes a whole character; with Ctrl both go by words; at a line's end they join lines.
void TMemo::deleteBy(bool forward, bool byWord)
{
    if (hasSelection()) {
        deleteSelection();
        return;
    }
    const QTextLayout::CursorMode mode = byWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    TMemoPos other = forward ? nextPos(caret_, mode) : previousPos(caret_, mode);
    // Overrides previousPos, which would step over the whole character. With an "e" and a
    // combining accent before column 2, Backspace goes to column 1 and leaves the "e". A surrogate
    // pair counts as two columns and goes together, since half of one is no valid text. At column
    // 0 the place from previousPos stands, the end of the line above.
    if (!forward && !byWord && caret_.column > 0) {
        const QString line = lineText(caret_.line);
        const bool pair = caret_.column > 1 && line.at(caret_.column - 1).isLowSurrogate()
            && line.at(caret_.column - 2).isHighSurrogate();
        other = {caret_.line, caret_.column - (pair ? 2 : 1)};
    }
    // At either end of the document there is no other place, and nothing is replaced. Backspace
    // has the other place before the caret and Delete after it, hence the ordering of the two.
    if (other != caret_)
        replace(std::min(caret_, other), std::max(caret_, other), QString(), TMemoUndo::Kind::Other);
}

bool TMemo::isTypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    // Ctrl or Alt alone make a shortcut; both together are AltGr on Windows keyboards, and type.
    const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // On a German keyboard AltGr+Q arrives as Ctrl+Alt with the text "@" and passes, while Ctrl+Q
    // or Alt+Q is refused.
    const bool shortcut = (chord != Qt::NoModifier && chord != (Qt::ControlModifier | Qt::AltModifier))
        || (event->modifiers() & Qt::MetaModifier);
    if (text.isEmpty() || shortcut)
        return false;
    // Tab and Escape carry a control character as their text; one such character is enough to
    // refuse the key.
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    // The order matters: a key goes to the first handler that takes it, and the later ones aren't
    // asked. What none of them takes is ignored below, which lets Qt offer it to the parent
    // widget.
    if (runShortcut(event) || runMove(event) || runEditKey(event))
        return;
    if (isTypedText(event)) {
        insert(event->text(), TMemoUndo::Kind::Typing);
        return;
    }
    event->ignore();
}

bool TMemo::event(QEvent* event)
{
    // Qt sends this before it looks for a matching shortcut in the window. Accepting it makes the
    // key arrive as an ordinary key press, so a menu's Ctrl+Z or a single-letter shortcut doesn't
    // take it from the box.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (shortcutFor(key) || isTypedText(key)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    // The old composition goes first, so that the changes below work on the document's own text;
    // the new one is set once they are done.
    preedit_.clear();
    preeditCursor_ = 0;
    if (event->replacementLength() > 0) {
        const int length = int(lineText(caret_.line).size());
        // The start is relative to the caret and may be negative: at column 5, a start of -3 and a
        // length of 3 select columns 2 to 5. Both ends are held inside the caret's line.
        const int start = std::clamp(caret_.column + event->replacementStart(), 0, length);
        anchor_ = {caret_.line, start};
        caret_ = {caret_.line, std::min(length, start + event->replacementLength())};
    }
    // A replacement counts as a commit even with no text, since it then deletes the range selected
    // above. A composition begun over a selection also inserts the empty commit string, to remove
    // the selected text before the composition is shown.
    const bool committing = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (committing || (!event->preeditString().isEmpty() && hasSelection()))
        insert(event->commitString(), TMemoUndo::Kind::Typing);
    preedit_ = event->preeditString();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        // The cursor's place comes from the input method, so it is held within the composed text;
        // without this attribute it stays at 0.
        if (attribute.type == QInputMethodEvent::Cursor)
            preeditCursor_ = std::clamp(attribute.start, 0, int(preedit_.size()));
    }
    ensureCaretVisible();
    viewport()->update();
    event->accept();
}

// The input method sees the caret's line, or of a line of many pieces the caret's piece, so that
// no query hands it megabytes.
QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QString line = lineText(caret_.line);
    const TMemoPiece piece = TMemoLayout::piece(line, TMemoLayout::pieceOf(line, caret_.column));
    // Caret, anchor and surrounding text must count from the same piece start, or the input method
    // would relate them wrongly: a caret at column 1004 in a piece from 1000 is reported as 4.
    const int caret = caret_.column - piece.start;
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    case Qt::ImFont: return font();
    // caretRect counts from the viewport, while Qt expects this rectangle in the widget's own
    // coordinates.
    case Qt::ImCursorRectangle: return caretRect().translated(viewport()->pos());
    case Qt::ImCursorPosition: return caret;
    case Qt::ImSurroundingText: return line.mid(piece.start, piece.end - piece.start);
    case Qt::ImAnchorPosition:
        // An anchor in another line has no place in the text handed out, so the caret's is given,
        // which reads as no selection. One in the same line but outside the piece is moved to the
        // piece's nearer end.
        if (anchor_.line != caret_.line)
            return caret;
        return std::clamp(anchor_.column - piece.start, 0, piece.end - piece.start);
    case Qt::ImCurrentSelection:
        return anchor_.line == caret_.line ? selectedText().value_or(QString()) : QString();
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// The word (by the piece it is in) or the line at a place.
std::pair<TMemoPos, TMemoPos> TMemo::unitAt(TMemoPos pos, Unit unit) const
{
    const QString line = lineText(pos.line);
    if (unit == Unit::Line)
        return {{pos.line, 0}, {pos.line, int(line.size())}};
    if (unit == Unit::Char || line.isEmpty())
        return {pos, pos};
    // A place at the line's end takes the last character's word. In "foo bar", column 7 becomes 6,
    // the boundary before it is 4 and the next one is 7, so "bar" is returned.
    const int inside = std::min(pos.column, int(line.size()) - 1);
    const TMemoPiece piece = TMemoLayout::piece(line, TMemoLayout::pieceOf(line, inside));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, line.mid(piece.start, piece.end - piece.start));
    finder.setPosition(inside - piece.start);
    // On a word's first character the finder already stands at a boundary; stepping back from
    // there would give the unit before it.
    const int start = int(finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary());
    finder.setPosition(start);
    const qsizetype stop = finder.toNextBoundary();
    return {{pos.line, piece.start + start}, {pos.line, stop < 0 ? piece.end : piece.start + int(stop)}};
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The caret goes to the click first, because the paste goes in at the caret.
        moveCaret(positionAt(point), false);
        pasteFrom(true);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Ends a running composition while the caret is still at the old place. It can change the
    // text, so the click's position is worked out after it.
    QGuiApplication::inputMethod()->commit();
    // Qt reports the second click as a double click, so a third one arrives here as a press. It
    // selects the line if it comes while the timer runs and close to the double click's point.
    const bool triple = tripleClick_.isActive()
        && (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    tripleClick_.stop();
    dragging_ = true;
    dragPoint_ = point;
    dragUnit_ = triple ? Unit::Line : Unit::Char;
    if (triple) {
        dragOrigin_ = unitAt(positionAt(point), Unit::Line);
        setSelection(dragOrigin_.first, dragOrigin_.second);
        return;
    }
    // The anchor set or kept here is what dragTo extends from when dragging by characters;
    // dragOrigin_ serves words and lines.
    moveCaret(positionAt(point), event->modifiers() & Qt::ShiftModifier);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    dragging_ = true;
    dragUnit_ = Unit::Word;
    dragOrigin_ = unitAt(positionAt(point), Unit::Word);
    setSelection(dragOrigin_.first, dragOrigin_.second);
    doubleClickPoint_ = point;
    tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void TMemo::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    dragPoint_ = event->position().toPoint();
    dragTo(dragPoint_);
    // A resting pointer sends no move events, so a timer keeps scrolling while it is above or
    // below the view. The timer isn't restarted when already running, as steady movement would
    // then keep putting off its timeout.
    const bool outside = dragPoint_.y() < 0 || dragPoint_.y() >= viewport()->height();
    if (outside && !dragScroll_.isActive())
        dragScroll_.start(kDragScrollMs, this);
    else if (!outside)
        dragScroll_.stop();
}

// Extends the selection to the point, clamped into the view (the scroll timer moves the view),
// by the unit the drag began with.
void TMemo::dragTo(QPoint point)
{
    point.setY(std::clamp(point.y(), 0, viewport()->height() - 1));
    const TMemoPos pos = positionAt(point);
    if (dragUnit_ == Unit::Char) {
        moveCaret(pos, true);
        return;
    }
    const auto [start, stop] = unitAt(pos, dragUnit_);
    // The unit first clicked stays selected in both directions. In "one two three" with "two" at 4
    // to 7, dragging back to "one" puts the anchor at 7 and the caret at 0; dragging on to "three"
    // puts them at 4 and 13.
    if (pos < dragOrigin_.first)
        setSelection(dragOrigin_.second, start);
    else
        setSelection(dragOrigin_.first, std::max(stop, dragOrigin_.second));
}

void TMemo::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    dragScroll_.stop();
    exportSelection();
}

void TMemo::wheelEvent(QWheelEvent* event)
{
    qint64 rows = 0;
    if (!event->pixelDelta().isNull()) {
        // Pixels short of a row are kept for the next event: with rows of 20, a sum of 50 scrolls
        // 2 rows and keeps 10. Division rounds toward zero, so both directions behave alike.
        wheelPixels_ += event->pixelDelta().y();
        rows = wheelPixels_ / layout_.rowHeight();
        wheelPixels_ -= int(rows) * layout_.rowHeight();
    } else {
        // One notch is 120; finer wheels send parts of it.
        const int perRow = std::max(1, 120 / std::max(1, QApplication::wheelScrollLines()));
        // With 3 lines to a notch a row takes 40, so three events of 15 make 45: one row, with 5
        // carried over. The bounds on perRow avoid a division by zero for settings of 0 or above
        // 120.
        wheelAngle_ += event->angleDelta().y();
        rows = wheelAngle_ / perRow;
        wheelAngle_ %= perRow;
    }
    // Qt's delta is positive when the wheel turns away from the user, which moves the view toward
    // the start.
    scrollRows(-rows);
    event->accept();
}

void TMemo::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        openMenuAtCaret();
    else
        showContextMenu(event->globalPos());
}

void TMemo::openMenuAtCaret()
{
    const QRect caret = caretRect();
    // The menu opens beneath the caret so as not to cover its row; a null rectangle gives the
    // viewport's top left corner instead.
    showContextMenu(viewport()->mapToGlobal(caret.isNull() ? QPoint() : caret.bottomLeft()));
}

void TMemo::showContextMenu(QPoint globalPos)
{
    QMenu* menu = createContextMenu();
    // popup returns at once, so the menu must outlive this method and delete itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void TMemo::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
}

void TMemo::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Text typed after the focus returns begins an undo step of its own.
    undo_.seal();
    restartBlink();
}

void TMemo::restartBlink()
{
    const int flash = QApplication::cursorFlashTime();
    caretShown_ = hasFocus();
    // The flash time covers one on and one off phase, so 1000 ms toggles every 500. Below 2 the
    // half would be 0 or less; the caret then stays shown without a timer.
    if (caretShown_ && flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
    viewport()->update();
}

void TMemo::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update();
    } else if (event->timerId() == dragScroll_.timerId()) {
        // The scroll comes first: dragTo then clamps the point to the view's edge and so reaches
        // the row just scrolled in.
        scrollRows(dragPoint_.y() < 0 ? -1 : 1);
        dragTo(dragPoint_);
    } else if (event->timerId() == tripleClick_.timerId()) {
        // A QBasicTimer repeats until stopped; stopping it at its first timeout ends the time
        // allowed for a third click.
        tripleClick_.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}
