#include "TMemo.h"

#include "TMemoAccessible.h"
#include "TOutputLines.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <cassert>

namespace {

QString fromStore(std::string_view line) { return QString::fromUtf8(line.data(), qsizetype(line.size())); }

// The text's line breaks in any of the usual conventions, as '\n'.
QString withPlainBreaks(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// The lines of a text split at its line breaks. The text goes to UTF-8 once as a whole, so that
// tens of MB of pasted lines cost one conversion, not one for each line.
TLines linesOf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::vector<std::string> lines;
    qsizetype start = 0;
    for (qsizetype stop; (stop = utf8.indexOf('\n', start)) >= 0; start = stop + 1)
        lines.emplace_back(utf8.constData() + start, size_t(stop - start));
    lines.emplace_back(utf8.constData() + start, size_t(utf8.size() - start));
    return lines.size() == 1 ? TLines(std::move(lines.front())) : TLines::fromVector(lines);
}

// `out` at first replaced by `in`; a one-line change copies only the path to that line.
TLines swapped(const TLines& document, TCount first, const TLines& out, const TLines& in)
{
    if (out.size() == 1 && in.size() == 1)
        return document.withLine(first, std::string(in.at(0)));
    return document.replaced(first, out.size(), in);
}

// The text of one line after the step (or, backwards, before it).
std::string stepped(const QString& line, const TMemoEdit& step, bool forward)
{
    const QStringView out = forward ? step.removed() : step.inserted();
    const QStringView in = forward ? step.inserted() : step.removed();
    return QString(line).replace(step.startColumn(), out.size(), in.data(), in.size()).toStdString();
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QAbstractScrollArea(parent), document_(TOutputLines::emptyDocument())
{
    static const bool accessible = (QAccessible::installFactory(&TMemoAccessible::create), true);
    Q_UNUSED(accessible);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // The form's font for the box: a character height of 13 pixels is an em of 13 pixels.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    setFont(font);
    layout_.setFont(this->font());
}

void TMemo::clear() { resetDocument(TOutputLines::emptyDocument()); }

void TMemo::add(const TLines& lines)
{
    if (lines.empty())
        return;
    document_ = TOutputLines::appended(document_, lines);
    undo_.clear();
    setSelection(anchor_, caret_);
    changed();
}

TCount TMemo::lineCount() const { return TOutputLines::countOf(document_); }

void TMemo::setPlainText(const QString& text)
{
    resetDocument(linesOf(withPlainBreaks(text)));
}

void TMemo::resetDocument(const TLines& document)
{
    document_ = document;
    undo_.clear();
    preedit_.clear();
    caret_ = anchor_ = TMemoPos();
    top_ = TMemoRow();
    changed();
}

const TLines& TMemo::document() const { return document_; }

// A line of several pieces is asked for again and again while it is in view; its text is kept,
// with the version that holds it, so that a converted copy answers until the next change.
QString TMemo::lineText(TCount line) const { return textOf(document_.at(line)); }

QString TMemo::textOf(std::string_view stored) const
{
    if (stored.size() <= size_t(TMemoLayout::kPieceLength))
        return fromStore(stored);
    if (stored.data() != longLine_.source) {
        longLine_.holder = document_;
        longLine_.source = stored.data();
        longLine_.text = fromStore(stored);
    }
    return longLine_.text;
}

std::optional<QString> TMemo::text(TMemoPos from, TMemoPos to) const
{
    if (to < from)
        std::swap(from, to);
    if (to.line - from.line >= TCount(kMaxCopyBytes))
        return std::nullopt;
    qsizetype bytes = 0;
    for (TLines::Cursor c(document_, from.line); c.index() <= to.line; c.next()) {
        bytes += qsizetype(c.line().size()) + 1;
        if (bytes > kMaxCopyBytes + 1)
            return std::nullopt;
    }
    QString text;
    for (TLines::Cursor c(document_, from.line); c.index() <= to.line; c.next()) {
        const QString line = fromStore(c.line());
        const int start = c.index() == from.line ? from.column : 0;
        const int stop = c.index() == to.line ? to.column : int(line.size());
        text += QStringView(line).mid(start, stop - start);
        if (c.index() < to.line)
            text += u'\n';
    }
    return text;
}

std::optional<QString> TMemo::plainText() const { return text(TMemoPos(), end()); }

std::optional<QString> TMemo::selectedText() const
{
    const auto [from, to] = selection();
    return text(from, to);
}

TMemoPos TMemo::end() const
{
    const TCount last = document_.size() - 1;
    return {last, int(lineText(last).size())};
}

TMemoPos TMemo::caret() const { return caret_; }
TMemoPos TMemo::anchor() const { return anchor_; }
bool TMemo::hasSelection() const { return caret_ != anchor_; }

std::pair<TMemoPos, TMemoPos> TMemo::selection() const { return std::minmax(anchor_, caret_); }

void TMemo::setSelection(TMemoPos anchor, TMemoPos caret)
{
    const auto clamped = [this](TMemoPos pos) {
        pos.line = std::min(pos.line, document_.size() - 1);
        pos.column = std::clamp(pos.column, 0, int(lineText(pos.line).size()));
        return pos;
    };
    anchor_ = clamped(anchor);
    caret_ = clamped(caret);
    wantedX_.reset();
    undo_.seal();
    caretMoved();
}

// Replaces the text between two ordered places, leaves the caret after the new text and records
// the step. Replacing nothing by nothing is no step. Refuses (and beeps) only where the text
// would outgrow the line count.
void TMemo::replace(TMemoPos from, TMemoPos to, const QString& text, TMemoUndo::Kind kind)
{
    if (from == to && text.isEmpty())
        return;
    // Every edit replaces the selection, or a range beside the caret.
    assert((anchor_ == from || anchor_ == to) && (caret_ == from || caret_ == to));
    const QString line = lineText(from.line);
    const TMemoEdit::Before before = hasSelection()
        ? (caret_ == to ? TMemoEdit::Before::SelectedForward : TMemoEdit::Before::SelectedBackward)
        : (caret_ == to ? TMemoEdit::Before::CaretAtEnd : TMemoEdit::Before::CaretAtStart);
    if (from.line == to.line && !text.contains(u'\n')) {
        const QStringView removedText = QStringView(line).mid(from.column, to.column - from.column);
        record(TMemoEdit::inLine(from, removedText, text, before), kind);
        return;
    }
    const TCount removed = to.line - from.line + 1;
    const TCount added = TCount(text.count(u'\n')) + 1;
    if (added > removed && added - removed > absl::Uint128Max() - document_.size()) {
        QApplication::beep();
        return;
    }
    const qsizetype lastBreak = text.lastIndexOf(u'\n');
    record(TMemoEdit::ofLines(
               from, to.column, document_.slice(from.line, removed),
               linesOf(line.left(from.column) + text + lineText(to.line).mid(to.column)),
               int(lastBreak < 0 ? from.column + text.size() : text.size() - lastBreak - 1), before),
           kind);
}

void TMemo::record(TMemoEdit step, TMemoUndo::Kind kind)
{
    applyStep(step, true);
    undo_.record(std::move(step), kind);
}

void TMemo::insert(const QString& text, TMemoUndo::Kind kind)
{
    const auto [from, to] = selection();
    replace(from, to, withPlainBreaks(text), kind);
}

void TMemo::applyStep(const TMemoEdit& step, bool forward)
{
    if (step.isInLine())
        document_ = document_.withLine(step.first(), stepped(lineText(step.first()), step, forward));
    else if (forward)
        document_ = swapped(document_, step.first(), step.removedLines(), step.insertedLines());
    else
        document_ = swapped(document_, step.first(), step.insertedLines(), step.removedLines());
    if (forward)
        caret_ = anchor_ = step.after();
    else
        std::tie(anchor_, caret_) = std::pair(step.anchorBefore(), step.caretBefore());
    wantedX_.reset();
    changed();
}

// After every change of the text: the view stays within the text and follows the caret.
void TMemo::changed()
{
    longLine_ = TLongLine();
    setTop(top_);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent update(this, 0, QString(), visibleText().text);
        QAccessible::updateAccessibility(&update);
    }
    caretMoved();
}

// The view follows the caret, which shows at once; a screen reader hears where it went.
void TMemo::caretMoved()
{
    ensureCaretVisible();
    restartBlink();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, visibleText().offsetOf(caret_));
        QAccessible::updateAccessibility(&moved);
    }
}

bool TMemo::isUndoAvailable() const { return undo_.canUndo(); }
bool TMemo::isRedoAvailable() const { return undo_.canRedo(); }

void TMemo::undo()
{
    if (const TMemoEdit* step = undo_.undo())
        applyStep(*step, false);
}

void TMemo::redo()
{
    if (const TMemoEdit* step = undo_.redo())
        applyStep(*step, true);
}

void TMemo::copy()
{
    if (!hasSelection())
        return;
    if (const std::optional<QString> text = selectedText())
        QGuiApplication::clipboard()->setText(*text);
    else
        QApplication::beep();
}

void TMemo::cut()
{
    if (!hasSelection())
        return;
    if (const std::optional<QString> text = selectedText()) {
        QGuiApplication::clipboard()->setText(*text);
        deleteSelection();
    } else {
        QApplication::beep();
    }
}

void TMemo::paste() { pasteFrom(false); }

void TMemo::pasteFrom(bool selectionClipboard)
{
    const QClipboard::Mode mode = selectionClipboard ? QClipboard::Selection : QClipboard::Clipboard;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (data && data->hasText())
        insert(data->text(), TMemoUndo::Kind::Other);
}

void TMemo::deleteSelection()
{
    if (hasSelection())
        insert(QString(), TMemoUndo::Kind::Other);
}

void TMemo::selectAll()
{
    setSelection(TMemoPos(), end());
    exportSelection();
}

// Where the platform has a selection clipboard, selecting sets it; a selection too large to
// copy leaves it as it was.
void TMemo::exportSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !hasSelection())
        return;
    if (const std::optional<QString> text = selectedText())
        clipboard->setText(*text, QClipboard::Selection);
}

QMenu* TMemo::createContextMenu()
{
    // No parent: a menu under the box would take on the box's font and style sheet.
    auto* menu = new QMenu;
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto slot) {
        QString label = QCoreApplication::translate("QWidgetTextControl", text);
        const QKeySequence shortcut(key);
        if (!shortcut.isEmpty())
            label += u'\t' + shortcut.toString(QKeySequence::NativeText);
        menu->addAction(label, this, slot)->setEnabled(enabled);
    };
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), &TMemo::undo);
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), &TMemo::redo);
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, hasSelection(), &TMemo::cut);
    add("&Copy", QKeySequence::Copy, hasSelection(), &TMemo::copy);
    add("&Paste", QKeySequence::Paste, clip && clip->hasText(), &TMemo::paste);
    add("Delete", QKeySequence::UnknownKey, hasSelection(), &TMemo::deleteSelection);
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, TMemoPos() != end(), &TMemo::selectAll);
    return menu;
}
