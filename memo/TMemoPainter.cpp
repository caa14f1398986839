#include "TMemoPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = TMemoView::kMargin;
// Pieces of at most this many rows are kept painted: most lines are one row, and a piece of a long
// line, of many rows mostly out of view, is cheaper drawn than painted whole.
constexpr int kKeptRows = 4;
// A line mark's frame, inside its rows.
constexpr int kMarkFrame = 2;

}  // namespace

TMemoPainter::TMemoPainter(const TMemoView& view) : view_(view) {}

void TMemoPainter::paint(QPainter& painter, const QRect& area, const TMemoLook& look) const
{
    painter.setClipRect(area.intersected(QRect(QPoint(), view_.size()).adjusted(0, kMargin, 0, 0)));
    painter.setPen(look.palette.color(QPalette::Text));
    int y = kMargin - view_.topRow().row * view_.rowHeight();
    for (const TMemoFramePiece& piece : view_.piecesInView()) {
        if (y > area.bottom())
            break;
        paintMarked(painter, piece, y, look);
        y += piece.rows() * view_.rowHeight();
    }
}

// A piece on its marks: its rows tinted, under the text (a text copied from before is copied as it
// was painted on the tint), framed and barred over it.
void TMemoPainter::paintMarked(QPainter& painter, const TMemoFramePiece& piece, int y, const TMemoLook& look) const
{
    bool line = false, range = false;
    for (const TMemoMark& mark : look.marks) {
        if (mark.covers(piece.line))
            (mark.look == TMemoMark::Look::Line ? line : range) = true;
    }
    if (!line && !range) {
        paintPiece(painter, piece, y, look);
        return;
    }
    const TMemoMarkColours colours = TMemoMarkColours::of(look.palette);
    const QRect band(0, y, view_.size().width(), piece.rows() * view_.rowHeight());
    painter.fillRect(band, colours.tint);
    TMemoLook tinted = look;
    tinted.palette.setColor(QPalette::Base, colours.tint);
    paintPiece(painter, piece, y, tinted);
    if (range)
        painter.fillRect(QRect(band.topLeft(), QSize(kMargin, band.height())), colours.strong);
    if (line) {
        const QRect inner = band.adjusted(kMarkFrame, kMarkFrame, -kMarkFrame, -kMarkFrame);
        painter.fillRect(QRect(band.topLeft(), QSize(band.width(), kMarkFrame)), colours.strong);
        painter.fillRect(QRect(QPoint(band.left(), inner.bottom() + 1), QSize(band.width(), kMarkFrame)),
                         colours.strong);
        painter.fillRect(QRect(QPoint(band.left(), inner.top()), QSize(kMarkFrame, inner.height())), colours.strong);
        painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QSize(kMarkFrame, inner.height())),
                         colours.strong);
    }
}

// One piece of a wrapped line with its part of the selection; a selected line break shows as a
// blank's width of highlight after the line's last piece.
void TMemoPainter::paintPiece(QPainter& painter, const TMemoFramePiece& piece, int y, const TMemoLook& look) const
{
    const QTextLayout& layout = *piece.layout;
    const TMemoPos start{piece.line, piece.part.start};
    const int end = piece.part.end;
    const QPointF origin(kMargin, y);
    const auto [from, to] = view_.model().selection();
    const bool selected = look.selectionShown && view_.model().hasSelection();
    QList<QTextLayout::FormatRange> ranges;
    if (selected && from < TMemoPos{start.line, end} && start < to) {
        const int first = from.line == start.line ? std::max(from.column, start.column) : start.column;
        const int stop = to.line == start.line ? std::min(to.column, end) : end;
        QTextLayout::FormatRange range{first - start.column, stop - first, {}};
        range.format.setBackground(look.palette.brush(QPalette::Highlight));
        range.format.setForeground(look.palette.brush(QPalette::HighlightedText));
        ranges.append(range);
    }
    const bool breakSelected = selected && piece.last && from.line <= start.line && start.line < to.line;
    if (breakSelected) {
        const QTextLine row = layout.lineAt(layout.lineCount() - 1);
        const QRectF breakRect(kMargin + row.naturalTextWidth(), y + row.y(),
                               QFontMetricsF(layout.font()).horizontalAdvance(u' '), row.height());
        painter.fillRect(breakRect, look.palette.brush(QPalette::Highlight));
    }
    if (ranges.isEmpty() && !breakSelected)
        drawUnselected(painter, piece, y, look.palette);
    else
        layout.draw(&painter, origin, ranges);
    const TMemoPos caret = view_.model().caret();
    const bool caretHere =
        caret.line == start.line && start.column <= caret.column && (caret.column < end || piece.last);
    if (look.caretShown && caretHere) {
        const int column = caret.column - start.column + (view_.preedit().text.isEmpty() ? 0 : view_.preedit().cursor);
        layout.drawCursor(&painter, origin, std::min(column, int(layout.text().size())));
    }
}

// Copies the piece's text as it was painted last, painting it first when its colours or the
// screen's pixel ratio changed. A text painted once is drawn: most texts of a scroll are painted
// only once, though a list's texts come back row after row. So is a background that is not opaque.
void TMemoPainter::drawUnselected(QPainter& painter, const TMemoFramePiece& piece, int y, const QPalette& palette) const
{
    const TMemoLaidOut& layout = *piece.layout;
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    if (!layout.paintedBefore || piece.rows() > kKeptRows || base.alpha() != 255) {
        layout.paintedBefore = true;
        layout.draw(&painter, QPointF(kMargin, y));
        return;
    }
    const std::shared_ptr<const TMemoPaintedPiece>& kept = layout.painted;
    if (!kept || kept->base != base.rgba() || kept->text != text.rgba() || kept->image.devicePixelRatio() != ratio) {
        // As wide as the text with a row's height to spare, for glyphs that reach past their
        // advance; the row's rest is the background the box filled.
        qreal textWidth = 0;
        for (int row = 0; row < layout.lineCount(); ++row)
            textWidth = std::max(textWidth, layout.lineAt(row).naturalTextWidth());
        const int width = std::min(view_.size().width(), kMargin + int(std::ceil(textWidth)) + view_.rowHeight());
        auto painted = std::make_shared<TMemoPaintedPiece>(TMemoPaintedPiece{
            QImage(QSizeF(QSizeF(width, piece.rows() * view_.rowHeight()) * ratio).toSize(), QImage::Format_RGB32),
            base.rgba(), text.rgba()});
        painted->image.setDevicePixelRatio(ratio);
        painted->image.fill(base);
        QPainter onImage(&painted->image);
        onImage.setPen(text);
        layout.draw(&onImage, QPointF(kMargin, 0));
        layout.painted = std::move(painted);
    }
    painter.drawImage(QPoint(0, y), layout.painted->image);
}
