/*
 * Turns input-method events into edits of the model and preedit text in the view, and answers the
 * input method's queries. An event is applied inside one call of settle_, in a fixed order: old
 * preedit out, replaced range selected, commit typed, new preedit in. Replacements count in
 * columns of the whole line, while the caret and anchor are reported relative to the caret's
 * piece.
 */
#include "TMemoInputMethod.h"

#include "TMemoModel.h"
#include "TMemoView.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QInputMethod>

#include <algorithm>

TMemoInputMethod::TMemoInputMethod(QAbstractScrollArea* box, const TMemoModel& model, const TMemoView& view,
                                   TMemoSettle settle)
    : box_(box), model_(model), view_(view), settle_(std::move(settle))
{
}

// An input method's replacement, relative to the caret, as columns of the caret's line: any range
// it sends is clamped to the line, counted in 64 bits so that no start or length overflows.
std::pair<int, int> TMemoInputMethod::replacedColumns(qint64 start, qint64 length) const
{
    const TMemoModel& model = model_;
    const TMemoPos caret = model.caret();
    const qint64 size = model.line(caret.line).size();
    // With the caret at column 5 of a line of 8, start -2 and length 10 give columns 3 to 8; start
    // -9 begins at 0. A negative length gives an empty range.
    const qint64 from = std::clamp(caret.column + start, qint64(0), size);
    const qint64 to = std::clamp(from + length, from, size);
    return {int(from), int(to)};
}

void TMemoInputMethod::take(QInputMethodEvent* event)
{
    settle_([&](TMemoModel& model, TMemoView& view) {
        // Each event carries the whole composition, so the old one goes first; an event with no
        // text thereby ends it.
        view.setPreedit({});
        if (event->replacementLength() > 0) {
            const auto [start, end] = replacedColumns(event->replacementStart(), event->replacementLength());
            model.setSelection({model.caret().line, start}, {model.caret().line, end});
        }
        // A replacement with an empty commit string is still an edit. A composition begun over a
        // selection also types, usually an empty string, so that the selection gives way to it;
        // any other composition leaves the model alone.
        const bool committing = !event->commitString().isEmpty() || event->replacementLength() > 0;
        if (committing || (!event->preeditString().isEmpty() && model.hasSelection()))
            model.type(event->commitString());
        // The cursor stays at the start of the preedit text unless the event has a cursor
        // attribute.
        TMemoPreedit preedit{event->preeditString(), 0};
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor)
                preedit.cursor = attribute.start;
        }
        view.setPreedit(std::move(preedit));
    });
    event->accept();
}

void TMemoInputMethod::reset(TMemoView& view)
{
    if (view.preedit().text.isEmpty())
        return;
    view.setPreedit({});
    // The application's input method serves the widget with the focus, so a box without it must
    // not reset another's composition.
    if (box_->hasFocus())
        QGuiApplication::inputMethod()->reset();
}

// The input method sees the caret's line, or of a line of many pieces the caret's piece, so that
// no query hands it megabytes.
QVariant TMemoInputMethod::query(Qt::InputMethodQuery query) const
{
    const TMemoModel& model = model_;
    const TMemoPos caretPos = model.caret();
    const TMemoPos anchorPos = model.anchor();
    const TMemoLine line = model.line(caretPos.line);
    const TMemoPiece piece = model.pieces().piece(line, model.pieces().pieceOf(line, caretPos.column));
    // In a piece that starts at column 1000, a caret at column 1005 is reported as 5, matching the
    // surrounding text below.
    const int caret = caretPos.column - piece.start;
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    case Qt::ImFont: return box_->font();
    case Qt::ImCursorRectangle: return view_.caretRect().translated(box_->viewport()->pos());
    case Qt::ImCursorPosition: return caret;
    case Qt::ImSurroundingText: return line.mid(piece.start, piece.end - piece.start);
    // An anchor on another line is reported at the caret, as if nothing were selected; one on this
    // line but outside the piece moves to the piece's nearer end.
    case Qt::ImAnchorPosition:
        if (anchorPos.line != caretPos.line)
            return caret;
        return std::clamp(anchorPos.column - piece.start, 0, piece.end - piece.start);
    case Qt::ImCurrentSelection:
        return anchorPos.line == caretPos.line ? model.selectedText().value_or(QString()) : QString();
    default: return QVariant();
    }
}
