#pragma once

#include "TMemoMarks.h"
#include "TMemoView.h"

#include <QImage>
#include <QPalette>

class QPainter;
class QRect;

// What the painter paints besides the text.
struct TMemoLook {
    QPalette palette;
    bool caretShown = false;
    bool selectionShown = true;
    TMemoMarks marks;
};

// A piece's text as it was painted without a selection, on an opaque background, for later paints
// to copy: copying a row's pixels costs less than drawing its glyphs again. Kept with the text's
// layout (TMemoLaidOut::painted), as wide as the text and not the box, so that the few screens of
// layouts the view keeps cost little.
struct TMemoPaintedPiece {
    QImage image;
    QRgb base;
    QRgb text;
};

// Paints what a view lays out: the rows that meet an area, the selection, the caret, the input
// method's text and the owner's marks. The view's geometry is the view's; this only draws it.
class TMemoPainter {
public:
    // Precondition: the view outlives the painter.
    explicit TMemoPainter(const TMemoView& view);

    // Paints the rows that meet `area`.
    void paint(QPainter& painter, const QRect& area, const TMemoLook& look) const;

private:
    void paintMarked(QPainter& painter, const TMemoFramePiece& piece, int y, const TMemoLook& look) const;
    void paintPiece(QPainter& painter, const TMemoFramePiece& piece, int y, const TMemoLook& look) const;
    void drawUnselected(QPainter& painter, const TMemoFramePiece& piece, int y, const QPalette& palette) const;

    const TMemoView& view_;
};
