#include "TMemoControl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QInputMethod>
#include <QKeyEvent>

#include <algorithm>

// The control's keys and input methods.

// Keys the box takes are its own even where the window binds them to a shortcut.
bool TMemoControl::shortcutOverride(QKeyEvent* event)
{
    if (!commands_.isBound(event) && !TMemoCommands::typesText(event))
        return false;
    event->accept();
    return true;
}

void TMemoControl::keyPress(QKeyEvent* event)
{
    if (commands_.run(event))
        return;
    if (TMemoCommands::typesText(event))
        settleAfterEdit([&] { return model_.type(event->text()); });
    else
        event->ignore();
}

TMemoPos TMemoControl::target(TMemoPos from, Move move, qreal x) const
{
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

void TMemoControl::moveCaret(Move move, bool extend)
{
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
    settleAfter([&] {
        if (page)
            view_.scrollRows(move == Move::PageUp ? 1 - view_.visibleRows() : view_.visibleRows() - 1);
        const TMemoPos caret = target(model_.caret(), move, x);
        model_.setSelection(extend ? model_.anchor() : caret, caret);
    });
    if (vertical)
        wantedX_ = x;
    if (extend)
        exportSelection();
}
// An input method's replacement, relative to the caret, as columns of the caret's line: any range
// it sends is clamped to the line, counted in 64 bits so that no start or length overflows.
std::pair<int, int> TMemoControl::replacedColumns(qint64 start, qint64 length) const
{
    const TMemoPos caret = model_.caret();
    const qint64 size = model_.line(caret.line).size();
    const qint64 from = std::clamp(caret.column + start, qint64(0), size);
    const qint64 to = std::clamp(from + length, from, size);
    return {int(from), int(to)};
}

void TMemoControl::inputMethod(QInputMethodEvent* event)
{
    settleAfter([&] {
        view_.setPreedit({});
        if (event->replacementLength() > 0) {
            const auto [start, end] = replacedColumns(event->replacementStart(), event->replacementLength());
            model_.setSelection({model_.caret().line, start}, {model_.caret().line, end});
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

// A composition belongs to the text it was begun in: with that text gone, it goes too, both here
// and in the input method.
void TMemoControl::resetComposition()
{
    if (view_.preedit().text.isEmpty())
        return;
    view_.setPreedit({});
    if (box_->hasFocus())
        QGuiApplication::inputMethod()->reset();
}

// The input method sees the caret's line, or of a line of many pieces the caret's piece, so that
// no query hands it megabytes.
QVariant TMemoControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const TMemoPos caretPos = model_.caret();
    const TMemoPos anchorPos = model_.anchor();
    const TMemoLine line = model_.line(caretPos.line);
    const TMemoPiece piece = model_.pieces().piece(line, model_.pieces().pieceOf(line, caretPos.column));
    const int caret = caretPos.column - piece.start;
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    case Qt::ImFont: return box_->font();
    case Qt::ImCursorRectangle: return view_.caretRect().translated(box_->viewport()->pos());
    case Qt::ImCursorPosition: return caret;
    case Qt::ImSurroundingText: return line.mid(piece.start, piece.end - piece.start);
    case Qt::ImAnchorPosition:
        if (anchorPos.line != caretPos.line)
            return caret;
        return std::clamp(anchorPos.column - piece.start, 0, piece.end - piece.start);
    case Qt::ImCurrentSelection:
        return anchorPos.line == caretPos.line ? model_.selectedText().value_or(QString()) : QString();
    default: return QVariant();
    }
}
