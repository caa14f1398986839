// The geometry of the box: visual rows, hit-testing, scrolling and painting. Everything here
// starts from the first visible row or from the caret and walks at most a screenful of rows.
#include "TMemo.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

// Blank pixels between the frame and the text.
constexpr int kMargin = 2;

}  // namespace

TMemoLayout::Layout TMemo::layoutOf(TCount line) const
{
    const QString text = lineText(line);
    if (!preedit_.isEmpty() && line == caret_.line)
        return layout_.withPreedit(text, caret_.column, preedit_);
    return layout_.of(text);
}

int TMemo::rowsOf(TCount line) const { return layoutOf(line)->lineCount(); }

// The row `rows` rows after (or, when negative, before) `from`, stopping at the text's ends.
TMemoRow TMemo::stepRows(TMemoRow from, qint64 rows) const
{
    for (; rows > 0; --rows) {
        if (from.row + 1 < rowsOf(from.line))
            ++from.row;
        else if (from.line + 1 < document_.size())
            from = {from.line + 1, 0};
        else
            break;
    }
    for (; rows < 0; ++rows) {
        if (from.row > 0)
            --from.row;
        else if (from.line > 0)
            from = {from.line - 1, rowsOf(from.line - 1) - 1};
        else
            break;
    }
    return from;
}

TMemoRow TMemo::lastRow() const
{
    const TCount last = document_.size() - 1;
    return {last, rowsOf(last) - 1};
}

TMemoRow TMemo::rowOf(TMemoPos pos) const
{
    const TMemoLayout::Layout layout = layoutOf(pos.line);
    const int column = pos == caret_ ? pos.column + preeditCursor_ : pos.column;
    return {pos.line, layout->lineForTextPosition(column).lineNumber()};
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
    const TMemoLayout::Layout layout = layoutOf(row.line);
    const int column = layout->lineAt(row.row).xToCursor(x);
    return {row.line, std::min(column, TMemoLayout::rowEnd(*layout, row.row))};
}

TMemoPos TMemo::positionAt(QPoint point) const
{
    const int rows = std::max(0, (point.y() - kMargin) / layout_.rowHeight());
    return posInRow(stepRows(top_, rows), point.x() - kMargin);
}

qreal TMemo::xOf(TMemoPos pos) const
{
    const TMemoLayout::Layout layout = layoutOf(pos.line);
    const int column = pos == caret_ ? pos.column + preeditCursor_ : pos.column;
    return layout->lineForTextPosition(column).cursorToX(column);
}

QRect TMemo::rectAt(TMemoPos pos) const
{
    const std::optional<int> rows = rowsFromTop(rowOf(pos));
    if (!rows)
        return QRect();
    const int x = kMargin + int(std::floor(xOf(pos)));
    return QRect(x, kMargin + *rows * layout_.rowHeight(), 1, layout_.rowHeight());
}

QRect TMemo::caretRect() const { return rectAt(caret_); }

TMemoVisibleText TMemo::visibleText() const
{
    TMemoVisibleText visible{top_.line, {}, {}};
    int rows = -top_.row;
    for (TLines::Cursor c(document_, top_.line); !c.atEnd() && rows < visibleRows(); c.next()) {
        if (!visible.starts.isEmpty())
            visible.text += u'\n';
        visible.starts.append(int(visible.text.size()));
        visible.text += QString::fromStdString(c.line());
        rows += rowsOf(c.index());
    }
    return visible;
}

// The top row, moved no further than where the last row fills the bottom of the view. Only when
// the view reaches the last row is the end of the text looked at.
void TMemo::setTop(TMemoRow top)
{
    top.line = std::min(top.line, document_.size() - 1);
    top.row = std::clamp(top.row, 0, rowsOf(top.line) - 1);
    const TMemoRow bottom = stepRows(top, fullRows() - 1);
    if (bottom.line + 1 == document_.size() && bottom.row + 1 == rowsOf(bottom.line))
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
    for (TLines::Cursor c(document_, top_.line); !c.atEnd() && y <= bottom; c.next()) {
        const TMemoLayout::Layout layout = layoutOf(c.index());
        paintLine(painter, *layout, c.index(), y);
        y += layout->lineCount() * layout_.rowHeight();
    }
}

// One wrapped line with its part of the selection; a selected line break shows as a blank's
// width of highlight after the line.
void TMemo::paintLine(QPainter& painter, const QTextLayout& layout, TCount line, int y) const
{
    const QPointF origin(kMargin, y);
    const auto [from, to] = selection();
    QList<QTextLayout::FormatRange> selected;
    if (hasSelection() && from.line <= line && line <= to.line) {
        const int start = line == from.line ? from.column : 0;
        const int stop = line == to.line ? to.column : int(layout.text().size());
        QTextLayout::FormatRange range{start, stop - start, {}};
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selected.append(range);
        if (line < to.line) {
            const QTextLine last = layout.lineAt(layout.lineCount() - 1);
            const QRectF breakRect(kMargin + last.naturalTextWidth(), y + last.y(),
                                   painter.fontMetrics().horizontalAdvance(u' '), last.height());
            painter.fillRect(breakRect, palette().brush(QPalette::Highlight));
        }
    }
    layout.draw(&painter, origin, selected);
    if (caretShown_ && line == caret_.line)
        layout.drawCursor(&painter, origin, caret_.column + preeditCursor_);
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
