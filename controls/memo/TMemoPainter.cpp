#include "TMemoPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

#include <algorithm>

namespace {

constexpr int kMargin = TMemoView::kMargin;
// Pieces of at most this many rows are kept painted: most lines are one row, and a piece of a long
// line, of many rows mostly out of view, is cheaper drawn than painted whole.
constexpr int kKeptRows = 4;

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
        paintPiece(painter, piece, y, look);
        y += piece.rows() * view_.rowHeight();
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

// Copies the piece as it was painted last, painting it first when its colours or the screen's
// pixel ratio changed. A piece painted once is drawn: after a jump or a scroll most pieces are
// painted only once. So is a background that is not opaque.
void TMemoPainter::drawUnselected(QPainter& painter, const TMemoFramePiece& piece, int y, const QPalette& palette) const
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    if (!piece.paintedBefore || piece.rows() > kKeptRows || base.alpha() != 255) {
        piece.paintedBefore = true;
        piece.layout->draw(&painter, QPointF(kMargin, y));
        return;
    }
    const std::shared_ptr<const TMemoPaintedPiece>& kept = piece.painted;
    if (!kept || kept->base != base.rgba() || kept->text != text.rgba() || kept->image.devicePixelRatio() != ratio) {
        auto painted = std::make_shared<TMemoPaintedPiece>(TMemoPaintedPiece{
            QImage(QSizeF(QSizeF(view_.size().width(), piece.rows() * view_.rowHeight()) * ratio).toSize(), QImage::Format_RGB32),
            base.rgba(), text.rgba()});
        painted->image.setDevicePixelRatio(ratio);
        painted->image.fill(base);
        QPainter onImage(&painted->image);
        onImage.setPen(text);
        piece.layout->draw(&onImage, QPointF(kMargin, 0));
        piece.painted = std::move(painted);
    }
    painter.drawImage(QPoint(0, y), piece.painted->image);
}
