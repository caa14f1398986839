#pragma once

#include "TMemoFrame.h"
#include "TMemoLayout.h"
#include "TMemoModel.h"
#include "TMemoRow.h"
#include "TMemoVisibleText.h"

#include <QRect>
#include <QSize>

#include <optional>
#include <utility>

// The input method's text being composed at the caret: shown, not yet part of the text.
struct TMemoPreedit {
    QString text;
    int cursor = 0;  // in text
};

// A view of a model for one font and size: the visual rows of its wrapped lines, the first row
// in view, scrolling, hit-testing, the caret's and the selection's places; TMemoPainter paints
// what it lays out. It reads the model and never edits it. The rows in view are kept laid out in one frame (TMemoFrame) that every
// question here reads first and that a change of the text renews only where the change touched
// it; a question about rows off screen walks from a given place at most a screenful of rows.
// Nothing off screen is laid out. Coordinates are the viewport's, with a small margin round the
// text.
class TMemoView {
public:
    enum class RowMove { Up, Down, Start, End, PageUp, PageDown };

    // Blank pixels between the frame and the text.
    static constexpr int kMargin = 2;

    // Precondition: the model outlives the view.
    explicit TMemoView(const TMemoModel& model);

    void setFont(const QFont& font);
    // The viewport's size: rows wrap at its width less the margins.
    void setSize(QSize size);
    // Every row has this height.
    int rowHeight() const;
    QSize size() const;
    const TMemoModel& model() const;
    // Shown at the model's caret; its cursor is clamped into its text.
    void setPreedit(TMemoPreedit preedit);
    const TMemoPreedit& preedit() const;

    // The first visible row.
    TMemoRow topRow() const;
    // The top row clamped to the text, and moved no further than where the last row fills the
    // bottom of the view. Call with topRow() after every change of the text.
    void setTop(TMemoRow top);
    void scrollRows(qint64 rows);
    // Scrolls as little as makes the row of `pos` wholly visible.
    void ensureVisible(TMemoPos pos);
    // Scrolls the row of `pos` to the middle of the view, unless it is wholly visible already:
    // after a jump, the lines around it show on both sides.
    void showCentred(TMemoPos pos);
    // The rows that fit the view (a partly visible last row counted), and those that fit whole.
    int visibleRows() const;
    int fullRows() const;

    TMemoRow rowOf(TMemoPos pos) const;
    // The row `rows` rows after (or, when negative, before) `from`, stopping at the text's ends.
    TMemoRow stepRows(TMemoRow from, qint64 rows) const;
    TMemoRow lastRow() const;
    // Where a move by rows from `from` lands; vertical moves aim at x (in text coordinates).
    TMemoPos moved(TMemoPos from, RowMove move, qreal x) const;
    // The place in a row nearest to x.
    TMemoPos posInRow(TMemoRow row, qreal x) const;
    // The place nearest to a point of the viewport.
    TMemoPos positionAt(QPoint point) const;
    // The row under a point of the viewport and its band across the view; none past the last
    // row or outside the view.
    std::optional<std::pair<TMemoRow, QRect>> rowAt(QPoint point) const;
    // The x of a place within its row; places past their line's end count as its end.
    qreal xOf(TMemoPos pos) const;
    // Where a caret at `pos` is drawn; empty when that is out of view.
    QRect rectAt(TMemoPos pos) const;
    QRect caretRect() const;
    // The lines in view, whole, placed by their lengths: O(pieces in view), reading no text.
    TMemoVisibleText visibleText() const;
    // The laid-out pieces from the one holding the top row down to the view's bottom.
    const std::vector<TMemoFramePiece>& piecesInView() const;

private:
    class Walker;
    struct TPlace {
        TMemoFramePiece piece;
        int column;  // in the piece's layout
    };

    int preeditAt(TCount line, int piece) const;
    TMemoFramePiece built(TCount line, int piece, const TMemoLine& text) const;
    const TMemoFramePiece* keptPiece(TCount line, int piece) const;
    const TMemoFramePiece* keptLastPiece(TCount line) const;
    // A piece from the frame, or laid out when it is not in view.
    TMemoFramePiece pieceAt(TCount line, int piece) const;
    TMemoFramePiece lastPieceOf(TCount line) const;
    // The frame numbered for the model's text; filled from the top row down as well.
    const TMemoFrame& synced() const;
    const TMemoFrame& frame() const;
    void fill() const;
    TPlace placeOf(TMemoPos pos) const;
    bool isLastRow(TMemoRow row) const;
    std::optional<int> rowsFromTop(TMemoRow row) const;

    const TMemoModel& model_;
    TMemoLayout layout_;
    QSize size_;
    TMemoRow top_;
    TMemoPreedit preedit_;
    mutable TMemoFrame frame_;
    mutable TMemoPos frameCaret_;  // where the frame shows the input method's text
};
