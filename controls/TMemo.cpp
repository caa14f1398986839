#include "TMemo.h"

#include "TFindDialog.h"
#include "TGotoLineDialog.h"
#include "TMemoAccessible.h"
#include "TMemoLineInfo.h"
#include "TMemoSelectionData.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace {

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    auto* memo = qobject_cast<TMemo*>(object);
    if (!memo || className != QLatin1String("TMemo"))
        return nullptr;
    return new TMemoAccessible(memo, memo->model(), memo->view(),
                               [memo](TMemoPos anchor, TMemoPos caret) { memo->setSelection(anchor, caret); });
}

// A count in full digits, grouped by thousands as German texts write them.
QString grouped(TCount count)
{
    QString digits = QString::fromStdString(toDecimal(count));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return digits;
}

// The lines a selection touches, as lineCount() counts them: its line breaks, and a last line of which
// some text is selected.
TCount linesOf(std::pair<TMemoPos, TMemoPos> range)
{
    const auto [from, to] = range;
    return to.line - from.line + (to.column > 0 ? 1 : 0);
}

// The longest selection that "Suchen" takes as its text: a phrase, not a paragraph.
constexpr int kMaxSearchPrefill = 256;

}  // namespace

TMemo::TMemo(QWidget* parent) : TMemo(TMemoCapacity(), parent) {}

TMemo::TMemo(TMemoCapacity capacity, QWidget* parent)
    : QAbstractScrollArea(parent), model_(capacity), view_(model_)
{
    static const bool accessible = (QAccessible::installFactory(&accessibleFor), true);
    Q_UNUSED(accessible);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The name a screen reader gives the box; a form may give it another.
    setAccessibleName(QStringLiteral("Ausgabe"));
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // The form's font for the box: a character height of 13 pixels is an em of 13 pixels.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    setFont(font);
    view_.setFont(this->font());
}

// The dialogs are owned by the box's window, so that they stay in front of it and don't take on
// the box's style sheet; the find dialog goes with the box.
TMemo::~TMemo() { delete findDialog_; }

void TMemo::clear()
{
    resetComposition();
    replaceText([&] { model_.clear(); });
}

void TMemo::add(const TLines& lines)
{
    replaceText([&] { model_.add(lines); });
}

TCount TMemo::lineCount() const { return model_.lineCount(); }

void TMemo::setPlainText(const QString& text)
{
    resetComposition();
    replaceText([&] { model_.setPlainText(text); });
}

// A provider speaks of the text it was installed for: a programmatic change that changes the
// text lets it go.
template <class Command> void TMemo::replaceText(Command command)
{
    const quint64 version = model_.version();
    run(command);
    if (model_.version() != version)
        lineProvider_.reset();
}

void TMemo::setLineProvider(std::unique_ptr<const TMemoLineProvider> provider)
{
    lineProvider_ = std::move(provider);
}

// A composition belongs to the text it was begun in: with that text gone, it goes too, both here
// and in the input method.
void TMemo::resetComposition()
{
    if (view_.preedit().text.isEmpty())
        return;
    view_.setPreedit({});
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
}

const TMemoModel& TMemo::model() const { return model_; }
const TMemoView& TMemo::view() const { return view_; }
const TLines& TMemo::document() const { return model_.document(); }
std::optional<QString> TMemo::plainText() const { return model_.plainText(); }
int TMemo::visibleRows() const { return view_.visibleRows(); }

void TMemo::setSelection(TMemoPos anchor, TMemoPos caret)
{
    run([&] { model_.setSelection(anchor, caret); });
}

TMemo::TState TMemo::state() const
{
    return {model_.version(), model_.anchor(), model_.caret(), model_.canUndo(), model_.canRedo()};
}

template <class Command> void TMemo::run(Command command)
{
    const TState before = state();
    command();
    settle(before);
}

template <class Command> void TMemo::edit(Command command)
{
    run([&] {
        if (!command())
            QApplication::beep();
    });
}

void TMemo::settle(const TState& before)
{
    const bool textChanged = model_.version() != before.version;
    const bool caretMoved = model_.caret() != before.caret;
    const auto selected = [](TMemoPos anchor, TMemoPos caret) {
        return anchor == caret ? std::pair<TMemoPos, TMemoPos>() : std::pair<TMemoPos, TMemoPos>(std::minmax(anchor, caret));
    };
    const bool selectionChanged = selected(model_.anchor(), model_.caret()) != selected(before.anchor, before.caret)
        || (textChanged && model_.hasSelection());
    if (textChanged)
        view_.setTop(view_.topRow());
    wantedX_.reset();
    view_.ensureVisible(model_.caret());
    restartBlink();
    announce(textChanged, caretMoved || textChanged);
    if (textChanged)
        emit this->textChanged();
    if (selectionChanged)
        emit this->selectionChanged();
    if (caretMoved)
        emit cursorPositionChanged();
    if (textChanged || selectionChanged) {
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
void TMemo::announce(bool textChanged, bool caretMoved)
{
    if (!QAccessible::isActive())
        return;
    const TMemoVisibleText visible = view_.visibleText();
    if (textChanged) {
        QAccessibleTextUpdateEvent update(this, 0, QString(), visible.text);
        QAccessible::updateAccessibility(&update);
    }
    if (caretMoved) {
        QAccessibleTextCursorEvent moved(this, visible.offsetOf(model_.caret()));
        QAccessible::updateAccessibility(&moved);
    }
}

void TMemo::undo()
{
    run([&] { model_.undo(); });
}

void TMemo::redo()
{
    run([&] { model_.redo(); });
}

void TMemo::copy() { takeSelection(false); }
void TMemo::cut() { takeSelection(true); }

// The selection to the clipboard, and out of the text when cutting; over the bound, nothing.
void TMemo::takeSelection(bool cutting)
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
        run([&] { model_.deleteSelection(); });
    QGuiApplication::clipboard()->setMimeData(data);
}

// As a Windows edit does for refused input: a beep, and a balloon at the caret saying why.
void TMemo::refuseCopy()
{
    QApplication::beep();
    const TCount lines = linesOf(model_.selection());
    const QString message = tr("Die Auswahl ist zu groß zum Kopieren: %1 %2, %3 Bytes. "
                               "Höchstens %4 Bytes lassen sich kopieren.")
                                .arg(grouped(lines), lines == 1 ? tr("Zeile") : tr("Zeilen"),
                                     grouped(model_.selectedBytes()),
                                     grouped(TCount(model_.capacity().copyBytes)));
    showAtCaret(message, message.size());
}

void TMemo::showAtCaret(const QString& text, qsizetype plainLength)
{
    const QRect caret = view_.caretRect();
    showToolTip(viewport()->mapToGlobal(caret.isNull() ? QPoint() : caret.bottomLeft()), text, plainLength,
                QRect());
}

// Shown as long as Qt shows a tooltip of that much plain text: a picture's inline data counted
// as text would keep it for minutes. A rect is the viewport's: leaving it hides the tooltip.
void TMemo::showToolTip(QPoint globalPos, const QString& text, qsizetype plainLength, const QRect& rect)
{
    const int shownMs = 10000 + 40 * int(std::max<qsizetype>(0, plainLength - 100));
    QWidget* owner = rect.isNull() ? static_cast<QWidget*>(this) : viewport();
    QToolTip::showText(globalPos, text, owner, rect, shownMs);
}

void TMemo::showLineTip(const QHelpEvent* event)
{
    const auto row = view_.rowAt(event->pos());
    if (!row) {
        QToolTip::hideText();
        return;
    }
    const TMemoLineInfo info(model_, row->first.line, lineProvider_.get(), devicePixelRatioF());
    showToolTip(event->globalPos(), info.toolTip(), info.text().size(), row->second);
}

void TMemo::showCaretLine()
{
    const TMemoLineInfo info(model_, model_.caret().line, lineProvider_.get(), devicePixelRatioF());
    showAtCaret(info.toolTip(), info.text().size());
}

void TMemo::askForLine()
{
    const TCount lines = model_.lineCount();
    // Line 1 of an empty text is its start, as editors take it: no dialog that can't succeed.
    if (lines == 0) {
        goToLine(1);
        return;
    }
    const TCount current = std::min(model_.caret().line + 1, lines);
    if (const std::optional<TCount> line = TGotoLineDialog::ask(window(), lines, current))
        goToLine(*line);
}

void TMemo::goToLine(TCount line)
{
    run([&] {
        model_.goToLine(line);
        view_.showCentred(model_.caret());
    });
}

TFindDialog* TMemo::findDialog() const { return findDialog_; }

void TMemo::openFind()
{
    if (!findDialog_) {
        findDialog_ = new TFindDialog(window());
        connect(findDialog_, &TFindDialog::findNext, this, &TMemo::find);
        connect(findDialog_, &TFindDialog::countAll, this, [this](const TFindQuery& query) {
            lastQuery_ = query;
            findDialog_->showCount(count(query));
        });
    }
    const auto [from, to] = model_.selection();
    if (model_.hasSelection() && from.line == to.line && to.column - from.column <= kMaxSearchPrefill)
        findDialog_->setSearchText(model_.selectedText().value_or(QString()));
    else
        findDialog_->field()->selectAll();
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    findDialog_->field()->setFocus();
}

bool TMemo::find(const TFindQuery& query)
{
    lastQuery_ = query;
    bool found = false;
    run([&] {
        found = model_.find(query);
        if (found)
            view_.showCentred(model_.caret());
    });
    if (found) {
        exportSelection();
        moveDialogOffCaretRow();
    } else if (findDialog_ && findDialog_->isVisible()) {
        findDialog_->showNotFound();
    } else {
        const QString message = TFindDialog::notFoundMessage(query.text, QFontMetrics(QToolTip::font()));
        showAtCaret(message, message.size());
    }
    return found;
}

// As Notepad does: a find dialog over the match moves off its row, below it where the screen has
// room, else above. A match in view is in the middle of the box, where the dialog first opens.
void TMemo::moveDialogOffCaretRow()
{
    const QRect caret = view_.caretRect();
    if (!findDialog_ || !findDialog_->isVisible() || caret.isNull())
        return;
    const QRect row(viewport()->mapToGlobal(QPoint(0, caret.top())), QSize(viewport()->width(), caret.height()));
    QRect frame = findDialog_->frameGeometry();
    if (!frame.intersects(row))
        return;
    const QRect screen = findDialog_->screen()->availableGeometry();
    if (row.bottom() + frame.height() < screen.bottom())
        frame.moveTop(row.bottom() + 1);
    else
        frame.moveBottom(row.top() - 1);
    findDialog_->move(frame.topLeft());
}

void TMemo::findNext() { findAgain(true); }
void TMemo::findPrevious() { findAgain(false); }

void TMemo::findAgain(bool forward)
{
    if (!lastQuery_) {
        openFind();
        return;
    }
    TFindQuery query = *lastQuery_;
    query.forward = forward;
    find(query);
}

TCount TMemo::count(const TFindQuery& query) { return model_.count(query); }

void TMemo::paste() { pasteFrom(false); }

void TMemo::pasteFrom(bool selectionClipboard)
{
    const QClipboard::Mode mode = selectionClipboard ? QClipboard::Selection : QClipboard::Clipboard;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (data && data->hasText()) {
        const QString text = data->text();
        edit([&] { return model_.insert(text); });
    }
}

void TMemo::deleteSelection()
{
    run([&] { model_.deleteSelection(); });
}

void TMemo::selectAll()
{
    run([&] { model_.selectAll(); });
    exportSelection();
}

// Where the platform has a selection clipboard, selecting sets it, as a snapshot whose text is
// made only when asked for; a selection too large to copy leaves it as it was.
void TMemo::exportSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !model_.hasSelection() || !model_.selectionFitsCopy())
        return;
    const auto [from, to] = model_.selection();
    clipboard->setMimeData(new TMemoSelectionData(model_.document(), from, to), QClipboard::Selection);
}

QMenu* TMemo::createContextMenu()
{
    // No parent: a menu under the box would take on the box's font and style sheet.
    auto* menu = new QMenu;
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
    const auto addAction = [&](QString label, const QKeySequence& shortcut, bool enabled, auto slot) {
        if (!shortcut.isEmpty())
            label += u'\t' + shortcut.toString(QKeySequence::NativeText);
        menu->addAction(label, this, slot)->setEnabled(enabled);
    };
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto slot) {
        addAction(QCoreApplication::translate("QWidgetTextControl", text), QKeySequence(key), enabled, slot);
    };
    const auto addOwn = [&](const QString& label, TMemoKeys::Command command, auto slot) {
        addAction(label, TMemoKeys::shortcutOf(command), true, slot);
    };
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    const bool selected = model_.hasSelection();
    const bool copyable = selected && model_.selectionFitsCopy();
    add("&Undo", QKeySequence::Undo, model_.canUndo(), &TMemo::undo);
    add("&Redo", QKeySequence::Redo, model_.canRedo(), &TMemo::redo);
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, copyable, &TMemo::cut);
    add("&Copy", QKeySequence::Copy, copyable, &TMemo::copy);
    add("&Paste", QKeySequence::Paste, clip && clip->hasText(), &TMemo::paste);
    add("Delete", QKeySequence::UnknownKey, selected, &TMemo::deleteSelection);
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, TMemoPos() != model_.end(), &TMemo::selectAll);
    menu->addSeparator();
    using Command = TMemoKeys::Command;
    addOwn(QStringLiteral("&Gehe zu Zeile…"), Command::GoToLine, &TMemo::askForLine);
    addOwn(QStringLiteral("&Suchen…"), Command::Find, &TMemo::openFind);
    addOwn(QStringLiteral("&Weitersuchen"), Command::FindNext, &TMemo::findNext);
    addOwn(QStringLiteral("Rückwärts suche&n"), Command::FindPrevious, &TMemo::findPrevious);
    addOwn(QStringLiteral("Welche &Zeile ist das?"), Command::WhichLine, &TMemo::showCaretLine);
    return menu;
}

void TMemo::runCommand(TMemoKeys::Command command)
{
    using Command = TMemoKeys::Command;
    switch (command) {
    case Command::Undo: undo(); break;
    case Command::Redo: redo(); break;
    case Command::Copy: copy(); break;
    case Command::Cut: cut(); break;
    case Command::Paste: paste(); break;
    case Command::SelectAll: selectAll(); break;
    case Command::Menu: openMenuAtCaret(); break;
    case Command::GoToLine: askForLine(); break;
    case Command::Find: openFind(); break;
    case Command::FindNext: findNext(); break;
    case Command::FindPrevious: findPrevious(); break;
    case Command::WhichLine: showCaretLine(); break;
    }
}

TMemoPos TMemo::target(TMemoPos from, TMemoKeys::Move move, qreal x) const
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

void TMemo::runMove(TMemoKeys::Move move, bool extend)
{
    using Move = TMemoKeys::Move;
    const auto [from, to] = model_.selection();
    // Left and Right without Shift first collapse a selection to its near end.
    if (!extend && model_.hasSelection() && (move == Move::CharLeft || move == Move::CharRight)) {
        const TMemoPos end = move == Move::CharLeft ? from : to;
        setSelection(end, end);
        return;
    }
    const bool page = move == Move::PageUp || move == Move::PageDown;
    const bool vertical = page || move == Move::RowUp || move == Move::RowDown;
    const qreal x = wantedX_.value_or(view_.xOf(model_.caret()));
    run([&] {
        if (page)
            view_.scrollRows(move == Move::PageUp ? 1 - visibleRows() : visibleRows() - 1);
        const TMemoPos caret = target(model_.caret(), move, x);
        model_.setSelection(extend ? model_.anchor() : caret, caret);
    });
    if (vertical)
        wantedX_ = x;
    if (extend)
        exportSelection();
}

bool TMemo::runEditKey(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        run([&] { model_.deleteBy(event->key() == Qt::Key_Delete, control); });
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        edit([&] { return model_.insert(QStringLiteral("\n")); });
        return true;
    default:
        return false;
    }
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<TMemoKeys::Command> command = TMemoKeys::commandFor(event)) {
        runCommand(*command);
    } else if (const std::optional<TMemoKeys::Move> move = TMemoKeys::moveFor(event)) {
        runMove(*move, event->modifiers() & Qt::ShiftModifier);
    } else if (!runEditKey(event)) {
        if (TMemoKeys::isTypedText(event))
            edit([&] { return model_.type(event->text()); });
        else
            event->ignore();
    }
}

bool TMemo::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (TMemoKeys::commandFor(key) || TMemoKeys::isTypedText(key)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool TMemo::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        showLineTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    run([&] {
        view_.setPreedit({});
        if (event->replacementLength() > 0) {
            const TMemoPos caret = model_.caret();
            const int length = int(model_.lineText(caret.line).size());
            const int start = std::clamp(caret.column + event->replacementStart(), 0, length);
            model_.setSelection({caret.line, start}, {caret.line, std::min(length, start + event->replacementLength())});
        }
        const bool committing = !event->commitString().isEmpty() || event->replacementLength() > 0;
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

// The input method sees the caret's line, or of a line of many pieces the caret's piece, so that
// no query hands it megabytes.
QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const TMemoPos caretPos = model_.caret();
    const TMemoPos anchorPos = model_.anchor();
    const QString line = model_.lineText(caretPos.line);
    const TMemoPiece piece = model_.pieces().piece(line, model_.pieces().pieceOf(line, caretPos.column));
    const int caret = caretPos.column - piece.start;
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    case Qt::ImFont: return font();
    case Qt::ImCursorRectangle: return view_.caretRect().translated(viewport()->pos());
    case Qt::ImCursorPosition: return caret;
    case Qt::ImSurroundingText: return piece.in(line).toString();
    case Qt::ImAnchorPosition:
        if (anchorPos.line != caretPos.line)
            return caret;
        return std::clamp(anchorPos.column - piece.start, 0, piece.end - piece.start);
    case Qt::ImCurrentSelection:
        return anchorPos.line == caretPos.line ? model_.selectedText().value_or(QString()) : QString();
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const TMemoPos at = view_.positionAt(point);
        setSelection(at, at);
        pasteFrom(true);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    QGuiApplication::inputMethod()->commit();
    const bool triple = tripleClick_.isActive()
        && (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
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
    setSelection(event->modifiers() & Qt::ShiftModifier ? model_.anchor() : at, at);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    dragging_ = true;
    dragUnit_ = TMemoModel::Unit::Word;
    dragOrigin_ = model_.unitAt(view_.positionAt(point), TMemoModel::Unit::Word);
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
    const TMemoPos pos = view_.positionAt(point);
    if (dragUnit_ == TMemoModel::Unit::Char) {
        setSelection(model_.anchor(), pos);
        return;
    }
    const auto [start, stop] = model_.unitAt(pos, dragUnit_);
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
    view_.scrollRows(-rows);
    viewport()->update();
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
    const QRect caret = view_.caretRect();
    showContextMenu(viewport()->mapToGlobal(caret.isNull() ? QPoint() : caret.bottomLeft()));
}

void TMemo::showContextMenu(QPoint globalPos)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void TMemo::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    selectionShown_ = true;
    restartBlink();
}

// As a Windows memo, the box hides its selection while another control has the focus; its own
// context menu taking the focus leaves it shown.
void TMemo::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        selectionShown_ = false;
    model_.sealTyping();
    restartBlink();
}

void TMemo::restartBlink()
{
    const int flash = QApplication::cursorFlashTime();
    caretShown_ = hasFocus();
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
        view_.scrollRows(dragPoint_.y() < 0 ? -1 : 1);
        dragTo(dragPoint_);
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TMemo::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // A match found from the find dialog shows while the dialog has the focus.
    const bool selectionShown = selectionShown_ || (findDialog_ && findDialog_->isActiveWindow());
    view_.paint(painter, event->rect(), {palette(), caretShown_, selectionShown});
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    view_.setSize(viewport()->size());
    view_.ensureVisible(model_.caret());
}

void TMemo::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        view_.setFont(font());
        view_.ensureVisible(model_.caret());
    }
}
