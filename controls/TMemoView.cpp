// The geometry of the box: visual rows, hit-testing, scrolling and painting. Everything here
// starts from the first visible row or from the caret and walks at most a screenful of rows.
#include "TMemo.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>

#include <algorithm>

namespace {

// Blank pixels between the frame and the text.
constexpr int kMargin = 2;

}  // namespace

// The layout of one piece of a line, with the input method's text where the caret is in it.
TMemoLayout::Layout TMemo::layoutOf(const QString& text, TCount line, int piece) const
{
    const TMemoPiece part = TMemoLayout::piece(text, piece);
    const QString pieceText = text.mid(part.start, part.end - part.start);
    if (!preedit_.isEmpty() && line == caret_.line && TMemoLayout::pieceOf(text, caret_.column) == piece)
        return layout_.withPreedit(pieceText, caret_.column - part.start, preedit_);
    return layout_.of(pieceText);
}

int TMemo::rowsOf(TCount line, int piece) const
{
    return layoutOf(lineText(line), line, piece)->lineCount();
}

int TMemo::piecesOf(TCount line) const { return TMemoLayout::pieceCount(lineText(line)); }

// The piece a place is in, and its column there (past the input method's text at the caret).
TMemo::TPlace TMemo::placeOf(TMemoPos pos) const
{
    const QString text = lineText(pos.line);
    const int piece = TMemoLayout::pieceOf(text, pos.column);
    const int start = TMemoLayout::piece(text, piece).start;
    const int column = pos.column - start + (pos == caret_ ? preeditCursor_ : 0);
    return {layoutOf(text, pos.line, piece), piece, start, column};
}

// The row `rows` rows after (or, when negative, before) `from`, stopping at the text's ends.
// Reads the lines it passes with one cursor.
TMemoRow TMemo::stepRows(TMemoRow from, qint64 rows) const
{
    TLines::Cursor c(document_, from.line);
    QString text = textOf(c.line());
    const auto rowsIn = [&](int piece) { return layoutOf(text, from.line, piece)->lineCount(); };
    for (; rows > 0; --rows) {
        if (from.row + 1 < rowsIn(from.piece)) {
            ++from.row;
        } else if (from.piece + 1 < TMemoLayout::pieceCount(text)) {
            from = {from.line, from.piece + 1, 0};
        } else if (from.line + 1 < document_.size()) {
            c.next();
            text = textOf(c.line());
            from = {from.line + 1, 0, 0};
        } else {
            break;
        }
    }
    for (; rows < 0; ++rows) {
        if (from.row > 0) {
            --from.row;
        } else if (from.piece > 0) {
            --from.piece;
            from.row = rowsIn(from.piece) - 1;
        } else if (from.line > 0) {
            c.prev();
            text = textOf(c.line());
            from = {from.line - 1, TMemoLayout::pieceCount(text) - 1, 0};
            from.row = rowsIn(from.piece) - 1;
        } else {
            break;
        }
    }
    return from;
}

TMemoRow TMemo::lastRowOf(TCount line) const
{
    const int piece = piecesOf(line) - 1;
    return {line, piece, rowsOf(line, piece) - 1};
}

TMemoRow TMemo::lastRow() const { return lastRowOf(document_.size() - 1); }

TMemoRow TMemo::rowOf(TMemoPos pos) const
{
    const TPlace place = placeOf(pos);
    return {pos.line, place.piece, place.layout->lineForTextPosition(place.column).lineNumber()};
}

// How many rows `row` lies below the top row, if it is in view.
std::optional<int> TMemo::rowsFromTop(TMemoRow row) const
{
    if (row < top_)
        return std::nullopt;
    TMemoRow at = top_;
    for (int k = 0; k < visibleRows(); ++k) {
        if (at == row)
            return k;
        const TMemoRow next = stepRows(at, 1);
        if (next == at)
            break;
        at = next;
    }
    return std::nullopt;
}

TMemoRow TMemo::topRow() const { return top_; }

int TMemo::visibleRows() const
{
    const int height = viewport()->height() - kMargin;
    return std::max(1, (height + layout_.rowHeight() - 1) / layout_.rowHeight());
}

TMemoPos TMemo::posInRow(TMemoRow row, qreal x) const
{
    const QString text = lineText(row.line);
    const TMemoLayout::Layout layout = layoutOf(text, row.line, row.piece);
    const bool continues = row.piece + 1 < TMemoLayout::pieceCount(text);
    const int column = std::min(layout->lineAt(row.row).xToCursor(x),
                                TMemoLayout::rowEnd(*layout, row.row, continues));
    return {row.line, TMemoLayout::piece(text, row.piece).start + column};
}

TMemoPos TMemo::positionAt(QPoint point) const
{
    const int rows = std::max(0, (point.y() - kMargin) / layout_.rowHeight());
    return posInRow(stepRows(top_, rows), point.x() - kMargin);
}

qreal TMemo::xOf(TMemoPos pos) const
{
    const TPlace place = placeOf(pos);
    return place.layout->lineForTextPosition(place.column).cursorToX(place.column);
}

QRect TMemo::rectAt(TMemoPos pos) const
{
    const std::optional<int> rows = rowsFromTop(rowOf(pos));
    if (!rows)
        return QRect();
    const int x = kMargin + qRound(xOf(pos));
    return QRect(x, kMargin + *rows * layout_.rowHeight(), 1, layout_.rowHeight());
}

QRect TMemo::caretRect() const { return rectAt(caret_); }

TMemoVisibleText TMemo::visibleText() const
{
    TMemoVisibleText visible{top_.line, {}, {}};
    TMemoRow at = top_;
    for (int k = 0; k < visibleRows(); ++k) {
        if (at.line == visible.first + TCount(visible.starts.size())) {
            if (!visible.starts.isEmpty())
                visible.text += u'\n';
            visible.starts.append(int(visible.text.size()));
            visible.text += lineText(at.line);
        }
        const TMemoRow next = stepRows(at, 1);
        if (next == at)
            break;
        at = next;
    }
    return visible;
}

// The top row, moved no further than where the last row fills the bottom of the view. Only when
// the view reaches the last row is the end of the text looked at.
void TMemo::setTop(TMemoRow top)
{
    top.line = std::min(top.line, document_.size() - 1);
    top.piece = std::clamp(top.piece, 0, piecesOf(top.line) - 1);
    top.row = std::clamp(top.row, 0, rowsOf(top.line, top.piece) - 1);
    const TMemoRow bottom = stepRows(top, fullRows() - 1);
    if (bottom == lastRow())
        top = std::min(top, stepRows(bottom, 1 - fullRows()));
    top_ = top;
    viewport()->update();
}

// The rows that fit the view whole.
int TMemo::fullRows() const
{
    return std::max(1, (viewport()->height() - kMargin) / layout_.rowHeight());
}

void TMemo::scrollRows(qint64 rows) { setTop(stepRows(top_, rows)); }

void TMemo::ensureCaretVisible()
{
    const TMemoRow row = rowOf(caret_);
    if (row < top_) {
        setTop(row);
        return;
    }
    const std::optional<int> below = rowsFromTop(row);
    if (!below || *below >= fullRows())
        setTop(stepRows(row, 1 - fullRows()));
}

void TMemo::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setClipRect(event->rect().intersected(viewport()->rect().adjusted(0, kMargin, 0, 0)));
    painter.setPen(palette().color(QPalette::Text));
    const int bottom = event->rect().bottom();
    int y = kMargin - top_.row * layout_.rowHeight();
    int piece = top_.piece;
    for (TLines::Cursor c(document_, top_.line); !c.atEnd() && y <= bottom; c.next(), piece = 0) {
        const QString text = textOf(c.line());
        const int pieces = TMemoLayout::pieceCount(text);
        for (; piece < pieces && y <= bottom; ++piece) {
            const TMemoLayout::Layout layout = layoutOf(text, c.index(), piece);
            const TMemoPiece part = TMemoLayout::piece(text, piece);
            paintPiece(painter, *layout, {c.index(), part.start}, part.end, piece + 1 == pieces, y);
            y += layout->lineCount() * layout_.rowHeight();
        }
    }
}

// One piece of a wrapped line, from `start` to column `end`, with its part of the selection; a
// selected line break shows as a blank's width of highlight after the line's last piece.
void TMemo::paintPiece(QPainter& painter, const QTextLayout& layout, TMemoPos start, int end,
                       bool last, int y) const
{
    const QPointF origin(kMargin, y);
    const auto [from, to] = selection();
    QList<QTextLayout::FormatRange> selected;
    if (hasSelection() && from < TMemoPos{start.line, end} && start < to) {
        const int first = from.line == start.line ? std::max(from.column, start.column) : start.column;
        const int stop = to.line == start.line ? std::min(to.column, end) : end;
        QTextLayout::FormatRange range{first - start.column, stop - first, {}};
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selected.append(range);
    }
    if (hasSelection() && last && from.line <= start.line && start.line < to.line) {
        const QTextLine row = layout.lineAt(layout.lineCount() - 1);
        const QRectF breakRect(kMargin + row.naturalTextWidth(), y + row.y(),
                               painter.fontMetrics().horizontalAdvance(u' '), row.height());
        painter.fillRect(breakRect, palette().brush(QPalette::Highlight));
    }
    layout.draw(&painter, origin, selected);
    const bool caretHere = caret_.line == start.line && start.column <= caret_.column
        && (caret_.column < end || last);
    if (caretShown_ && caretHere)
        layout.drawCursor(&painter, origin, caret_.column - start.column + preeditCursor_);
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layout_.setWidth(viewport()->width() - 2 * kMargin);
    layout_.setCapacity(3 * visibleRows());
    setTop(top_);
    ensureCaretVisible();
}

void TMemo::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layout_.setFont(font());
        setTop(top_);
        ensureCaretVisible();
    }
}
