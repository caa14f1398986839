/*
 * Maps between places in the memo's text, visual rows and pixels, and scrolls and paints the
 * wrapped text. A row is named by its line, a piece of that line and its number within the piece,
 * so a long line need not be laid out whole. Places become layout columns in placeOf(), and pixels
 * become places in posInRow(); both allow for the input method's text, which is in the layout but
 * not in the model. Changes of font, size and scroll position all end in setTop(), which brings
 * the stored top row back into range.
 */
#include "TMemoView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

#include <algorithm>

namespace {

// Blank pixels between the frame and the text.
constexpr int kMargin = 2;
// An x right of every row's end, yet small enough for QTextLine's fixed-point units.
constexpr qreal kFarRight = 1e6;

}  // namespace

// Walks the visual rows from a row in either direction, reading the lines it passes with one
// cursor: O(log n) to place, then a row a step.
class TMemoView::Walker {
public:
    // Members are initialised in the order they are declared, so cursor_ stands on its line before
    // text_ is read from it. `row` is taken unchecked and must name an existing row.
    Walker(const TMemoView& view, TMemoRow row)
        : view_(view), cursor_(view.model_.document(), row.line), text_(view.model_.textOf(cursor_.line())),
          row_(row)
    {
    }

    TMemoRow row() const { return row_; }
    const QString& text() const { return text_; }

    // False, and stays, at the last row.
    bool next()
    {
        if (row_.row + 1 < rowsIn(row_.piece)) {
            ++row_.row;
        } else if (row_.piece + 1 < view_.model_.pieces().count(text_)) {
            row_ = {row_.line, row_.piece + 1, 0};
        } else if (row_.line + 1 < view_.model_.document().size()) {
            cursor_.next();
            text_ = view_.model_.textOf(cursor_.line());
            row_ = {row_.line + 1, 0, 0};
        } else {
            return false;
        }
        return true;
    }

    // False, and stays, at the first row.
    bool previous()
    {
        if (row_.row > 0) {
            --row_.row;
        } else if (row_.piece > 0) {
            --row_.piece;
            row_.row = rowsIn(row_.piece) - 1;
        } else if (row_.line > 0) {
            // text_ and row_ must both name the new line and piece before rowsIn() is called, as
            // it lays out whatever they name. Only then is the last row's number known.
            cursor_.prev();
            text_ = view_.model_.textOf(cursor_.line());
            row_ = {row_.line - 1, view_.model_.pieces().count(text_) - 1, 0};
            row_.row = rowsIn(row_.piece) - 1;
        } else {
            return false;
        }
        return true;
    }

private:
    int rowsIn(int piece) const { return view_.layoutOf(text_, row_.line, piece)->lineCount(); }

    const TMemoView& view_;
    TLines::Cursor cursor_;
    QString text_;
    TMemoRow row_;
};

TMemoView::TMemoView(const TMemoModel& model) : model_(model) {}

void TMemoView::setFont(const QFont& font)
{
    // Another font may wrap a piece into fewer rows, so the old top row may be gone; setTop()
    // clamps it.
    layout_.setFont(font);
    setTop(top_);
}

void TMemoView::setSize(QSize size)
{
    // Stored first, as visibleRows() is worked out from it. setTop() comes last, since it counts
    // rows at the new width.
    size_ = size;
    layout_.setWidth(size.width() - 2 * kMargin);
    layout_.setCapacity(3 * visibleRows());
    setTop(top_);
}

int TMemoView::rowHeight() const { return layout_.rowHeight(); }

void TMemoView::setPreedit(TMemoPreedit preedit)
{
    // Held within the text, as placeOf() and paintPiece() add it to a column as it stands.
    preedit.cursor = std::clamp(preedit.cursor, 0, int(preedit.text.size()));
    preedit_ = std::move(preedit);
}

const TMemoPreedit& TMemoView::preedit() const { return preedit_; }

// Where in a piece of a line the input method's text shows: at the caret, if it is in that
// piece; else -1.
int TMemoView::preeditAt(const QString& text, TCount line, int piece) const
{
    // A caret on the boundary of two pieces belongs to the one pieceOf() names, so the input
    // method's text shows in just one of them.
    const TMemoPos caret = model_.caret();
    if (preedit_.text.isEmpty() || line != caret.line || model_.pieces().pieceOf(text, caret.column) != piece)
        return -1;
    const TMemoPiece part = model_.pieces().piece(text, piece);
    return std::clamp(caret.column - part.start, 0, part.end - part.start);
}

// The layout of one piece of a line, with the input method's text where the caret is in it.
TMemoLayout::Layout TMemoView::layoutOf(const QString& text, TCount line, int piece) const
{
    const QStringView part = model_.pieces().piece(text, piece).in(text);
    const int at = preeditAt(text, line, piece);
    return at < 0 ? layout_.of(part) : layout_.withPreedit(part, at, preedit_.text);
}

// The piece a place is in, and its column there (past the input method's text at the caret),
// both clamped into the line and its layout whatever place is asked for.
TMemoView::TPlace TMemoView::placeOf(TMemoPos pos) const
{
    pos = model_.clamped(pos);
    const QString text = model_.lineText(pos.line);
    const int piece = model_.pieces().pieceOf(text, pos.column);
    const int start = model_.pieces().piece(text, piece).start;
    TMemoLayout::Layout layout = layoutOf(text, pos.line, piece);
    int column = pos.column - start;
    // Turns a column of the text into one of the layout. With the caret at column 4 and three
    // characters of input text whose cursor is 2, column 3 stays 3, the caret's 4 becomes 6 and
    // column 6 becomes 9.
    if (const int at = preeditAt(text, pos.line, piece); at >= 0 && column >= at)
        column += column > at ? int(preedit_.text.size()) : pos == model_.caret() ? preedit_.cursor : 0;
    column = std::min(column, int(layout->text().size()));
    return {std::move(layout), piece, start, column};
}

TMemoRow TMemoView::stepRows(TMemoRow from, qint64 rows) const
{
    // A count that runs past either end of the text stops at the first or last row. Callers such
    // as positionAt() and setTop() rely on this and pass counts they haven't checked.
    Walker walker(*this, from);
    for (; rows > 0 && walker.next(); --rows) {
    }
    for (; rows < 0 && walker.previous(); ++rows) {
    }
    return walker.row();
}

TMemoRow TMemoView::lastRowOf(TCount line) const
{
    const QString text = model_.lineText(line);
    const int piece = model_.pieces().count(text) - 1;
    return {line, piece, layoutOf(text, line, piece)->lineCount() - 1};
}

TMemoRow TMemoView::lastRow() const { return lastRowOf(model_.document().size() - 1); }

TMemoRow TMemoView::rowOf(TMemoPos pos) const
{
    const TPlace place = placeOf(pos);
    return {model_.clamped(pos).line, place.piece,
            std::max(0, place.layout->lineForTextPosition(place.column).lineNumber())};
}

// How many rows `row` lies below the top row, if it is in view.
std::optional<int> TMemoView::rowsFromTop(TMemoRow row) const
{
    if (row < top_)
        return std::nullopt;
    // The walk ends after visibleRows() rows, so asking about a row far below costs no more than a
    // screenful.
    Walker walker(*this, top_);
    for (int k = 0; k < visibleRows(); ++k) {
        if (walker.row() == row)
            return k;
        if (!walker.next())
            break;
    }
    return std::nullopt;
}

TMemoRow TMemoView::topRow() const { return top_; }

int TMemoView::visibleRows() const
{
    // Rounds up, so a row cut off by the lower edge counts, where fullRows() rounds down. A box
    // 102 high with rows of 16 leaves 100 pixels: 7 visible rows, (100 + 15) / 16, and 6 full
    // ones.
    const int height = size_.height() - kMargin;
    return std::max(1, (height + rowHeight() - 1) / rowHeight());
}

int TMemoView::fullRows() const { return std::max(1, (size_.height() - kMargin) / rowHeight()); }

// A column inside the input method's text counts as the caret's.
TMemoPos TMemoView::posInRow(TMemoRow row, qreal x) const
{
    const QString text = model_.lineText(row.line);
    const TMemoLayout::Layout layout = layoutOf(text, row.line, row.piece);
    const bool continues = row.piece + 1 < model_.pieces().count(text);
    // The row's end is a column of the layout, so this limit comes before the input method's text
    // is taken out.
    int column = std::min(layout->lineAt(row.row).xToCursor(x), TMemoLayout::rowEnd(*layout, row.row, continues));
    // With that text at column 4 and three characters long, layout column 9 is column 6 of the
    // piece, while 5, inside it, gives max(4, 2) = 4.
    if (const int at = preeditAt(text, row.line, row.piece); at >= 0 && column > at)
        column = std::max(at, column - int(preedit_.text.size()));
    return {row.line, model_.pieces().piece(text, row.piece).start + column};
}

TMemoPos TMemoView::positionAt(QPoint point) const
{
    // A point above the text counts as in the top row, and one below it ends up in the last row,
    // so any point gives a place.
    const int rows = std::max(0, (point.y() - kMargin) / rowHeight());
    return posInRow(stepRows(top_, rows), point.x() - kMargin);
}

std::optional<std::pair<TMemoRow, QRect>> TMemoView::rowAt(QPoint point) const
{
    // Unlike positionAt(), gives nothing for a point in the top margin, outside the box or below
    // the last row.
    if (!QRect(0, kMargin, size_.width(), size_.height() - kMargin).contains(point))
        return std::nullopt;
    const int rows = (point.y() - kMargin) / rowHeight();
    Walker walker(*this, top_);
    for (int k = 0; k < rows; ++k) {
        if (!walker.next())
            return std::nullopt;
    }
    return std::pair(walker.row(), QRect(0, kMargin + rows * rowHeight(), size_.width(), rowHeight()));
}

TMemoPos TMemoView::moved(TMemoPos from, RowMove move, qreal x) const
{
    from = model_.clamped(from);
    const TMemoRow row = rowOf(from);
    // One row short of the view: with 7 visible rows a page is 6.
    const int page = std::max(1, visibleRows() - 1);
    switch (move) {
    // On the first row Up keeps the place, as Down does on the last; stepRows() would stay in the
    // row and posInRow() would then shift the column to x.
    case RowMove::Up: return row == TMemoRow() ? from : posInRow(stepRows(row, -1), x);
    case RowMove::Down: return row == lastRow() ? from : posInRow(stepRows(row, 1), x);
    case RowMove::Start: return posInRow(row, 0);
    case RowMove::End: return posInRow(row, kFarRight);
    case RowMove::PageUp: return posInRow(stepRows(row, -page), x);
    case RowMove::PageDown: return posInRow(stepRows(row, page), x);
    }
    return from;
}

qreal TMemoView::xOf(TMemoPos pos) const
{
    const TPlace place = placeOf(pos);
    const QTextLine row = place.layout->lineForTextPosition(place.column);
    return row.isValid() ? row.cursorToX(place.column) : 0;
}

QRect TMemoView::rectAt(TMemoPos pos) const
{
    // A row cut off by the lower edge still has a rectangle; a row out of view gives a null one.
    const std::optional<int> rows = rowsFromTop(rowOf(pos));
    if (!rows)
        return QRect();
    const int x = kMargin + qRound(xOf(pos));
    return QRect(x, kMargin + *rows * rowHeight(), 1, rowHeight());
}

QRect TMemoView::caretRect() const { return rectAt(model_.caret()); }

TMemoVisibleText TMemoView::visibleText() const
{
    TMemoVisibleText visible{top_.line, {}, {}};
    Walker walker(*this, top_);
    for (int k = 0; k < visibleRows(); ++k) {
        // True on the first visible row of each line: with `first` 10 and two lines taken, the
        // next to add is 12. A line is added whole, even if only some of its rows are in view.
        if (walker.row().line == visible.first + TCount(visible.starts.size())) {
            if (!visible.starts.isEmpty())
                visible.text += u'\n';
            visible.starts.append(int(visible.text.size()));
            visible.text += walker.text();
        }
        if (!walker.next())
            break;
    }
    return visible;
}

// Only when the view reaches the last row is the end of the text looked at.
void TMemoView::setTop(TMemoRow top)
{
    // Line, piece and row are clamped in this order, as the range of each depends on those before
    // it.
    top.line = std::min(top.line, model_.document().size() - 1);
    const QString text = model_.lineText(top.line);
    top.piece = std::clamp(top.piece, 0, model_.pieces().count(text) - 1);
    top.row = std::clamp(top.row, 0, layoutOf(text, top.line, top.piece)->lineCount() - 1);
    // Keeps the last page full. With 20 rows, 6 of them fitting, a top of 18 reaches the last row,
    // 19, and is pulled back to 14. A text shorter than the view ends up at its first row.
    const TMemoRow bottom = stepRows(top, fullRows() - 1);
    if (bottom == lastRow())
        top = std::min(top, stepRows(bottom, 1 - fullRows()));
    top_ = top;
}

void TMemoView::scrollRows(qint64 rows) { setTop(stepRows(top_, rows)); }

void TMemoView::ensureVisible(TMemoPos pos)
{
    const TMemoRow row = rowOf(pos);
    if (row < top_) {
        setTop(row);
        return;
    }
    const std::optional<int> below = rowsFromTop(row);
    // A row cut off by the lower edge counts as out of view here. With 6 full rows, the wanted row
    // is put 5 below the new top.
    if (!below || *below >= fullRows())
        setTop(stepRows(row, 1 - fullRows()));
}

void TMemoView::showCentred(TMemoPos pos)
{
    const TMemoRow row = rowOf(pos);
    if (const std::optional<int> below = rowsFromTop(row); below && *below < fullRows())
        return;
    // The minus applies before the division, which rounds towards zero: 6 full rows give -5 / 2 =
    // -2, so two rows stay above the place and three below.
    setTop(stepRows(row, -(fullRows() - 1) / 2));
}

void TMemoView::paint(QPainter& painter, const QRect& area, const TMemoLook& look) const
{
    painter.setClipRect(area.intersected(QRect(QPoint(), size_).adjusted(0, kMargin, 0, 0)));
    painter.setPen(look.palette.color(QPalette::Text));
    const int bottom = area.bottom();
    // Pieces are drawn whole, so a view that starts at row 2 of a piece begins two rows higher,
    // and the clip hides what lies above the margin.
    int y = kMargin - top_.row * rowHeight();
    int piece = top_.piece;
    const TMemoPieces& pieces = model_.pieces();
    // Only the top line may start at a later piece; `piece` goes back to 0 for each line after it.
    for (TLines::Cursor c(model_.document(), top_.line); !c.atEnd() && y <= bottom; c.next(), piece = 0) {
        const QString text = model_.textOf(c.line());
        const int count = pieces.count(text);
        for (; piece < count && y <= bottom; ++piece) {
            const TMemoLayout::Layout layout = layoutOf(text, c.index(), piece);
            const TMemoPiece part = pieces.piece(text, piece);
            paintPiece(painter, *layout, {c.index(), part.start}, part.end, piece + 1 == count, y, look);
            y += layout->lineCount() * rowHeight();
        }
    }
}

// One piece of a wrapped line, from `start` to column `end`, with its part of the selection; a
// selected line break shows as a blank's width of highlight after the line's last piece.
void TMemoView::paintPiece(QPainter& painter, const QTextLayout& layout, TMemoPos start, int end, bool last,
                           int y, const TMemoLook& look) const
{
    const QPointF origin(kMargin, y);
    const auto [from, to] = model_.selection();
    const bool selected = look.selectionShown && model_.hasSelection();
    QList<QTextLayout::FormatRange> ranges;
    if (selected && from < TMemoPos{start.line, end} && start < to) {
        // Both ends are cut to this piece, then made relative to it for the layout. In a piece
        // from 100 to 200, a selection from column 150 into a later line gives start 50, length
        // 50.
        const int first = from.line == start.line ? std::max(from.column, start.column) : start.column;
        const int stop = to.line == start.line ? std::min(to.column, end) : end;
        QTextLayout::FormatRange range{first - start.column, stop - first, {}};
        range.format.setBackground(look.palette.brush(QPalette::Highlight));
        range.format.setForeground(look.palette.brush(QPalette::HighlightedText));
        ranges.append(range);
    }
    if (selected && last && from.line <= start.line && start.line < to.line) {
        const QTextLine row = layout.lineAt(layout.lineCount() - 1);
        const QRectF breakRect(kMargin + row.naturalTextWidth(), y + row.y(),
                               QFontMetricsF(layout.font()).horizontalAdvance(u' '), row.height());
        painter.fillRect(breakRect, look.palette.brush(QPalette::Highlight));
    }
    layout.draw(&painter, origin, ranges);
    const TMemoPos caret = model_.caret();
    // A caret at the column where a piece ends is drawn by the next piece, and by this one only if
    // it is the line's last, so it never shows twice.
    const bool caretHere = caret.line == start.line && start.column <= caret.column && (caret.column < end || last);
    if (look.caretShown && caretHere) {
        const int column = caret.column - start.column + (preedit_.text.isEmpty() ? 0 : preedit_.cursor);
        layout.drawCursor(&painter, origin, std::min(column, int(layout.text().size())));
    }
}
