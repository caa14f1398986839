#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QAbstractScrollArea;
class TBalloon;
class TMemoView;

// The box's notes: a balloon at the caret and a line's tooltip. Each stays as long as Qt shows a
// tooltip of its spoken text's length, and a screen reader reads the spoken text, the note in
// words, as its name (a picture in it has none).
class TMemoTips {
public:
    // Precondition: the box and the view outlive the tips.
    TMemoTips(QAbstractScrollArea* box, const TMemoView& view);

    // A balloon (TBalloon) at the caret, or at the box's top left when the caret is out of view,
    // text read as format says. A screen reader says `spoken` at once.
    void showAtCaret(const QString& text, Qt::TextFormat format, const QString& spoken);
    // The balloon, once one was shown; the box's child.
    TBalloon* balloon() const;
    // A tooltip; a rect is the viewport's, and leaving it hides the tooltip. It takes the place
    // of a balloon.
    void showToolTip(QPoint globalPos, const QString& text, const QString& spoken, const QRect& rect);
    // The caret's rectangle on the screen; a pixel at the viewport's top left when it is out of view.
    QRect globalCaretRect() const;

private:
    QAbstractScrollArea* box_;
    const TMemoView& view_;
    TBalloon* balloon_ = nullptr;  // made when first shown
};
