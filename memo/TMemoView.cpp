#include "TMemoView.h"

#include <QTextLine>

#include <algorithm>
#include <limits>

namespace {

// An x right of every row's end, yet small enough for QTextLine's fixed-point units.
constexpr qreal kFarRight = 1e6;

}  // namespace

// Walks the visual rows from a row in either direction. Pieces in the frame are taken from it;
// lines off screen are read with one reader: O(log n) to place, then a row a step.
class TMemoView::Walker {
public:
    // Precondition: the row is one of the text's.
    Walker(const TMemoView& view, TMemoRow row) : view_(view), piece_(pieceAt(row.line, row.piece)), row_(row.row) {}

    TMemoRow row() const { return {piece_.line, piece_.piece, row_}; }

    // False, and stays, at the last row.
    bool next()
    {
        if (row_ + 1 < piece_.rows()) {
            ++row_;
            return true;
        }
        if (!piece_.last)
            piece_ = pieceAt(piece_.line, piece_.piece + 1);
        else if (piece_.line + 1 < view_.model_.lines())
            piece_ = pieceAt(piece_.line + 1, 0);
        else
            return false;
        row_ = 0;
        return true;
    }

    // False, and stays, at the first row.
    bool previous()
    {
        if (row_ > 0) {
            --row_;
            return true;
        }
        if (piece_.piece > 0)
            piece_ = pieceAt(piece_.line, piece_.piece - 1);
        else if (piece_.line > 0)
            piece_ = lastPieceOf(piece_.line - 1);
        else
            return false;
        row_ = piece_.rows() - 1;
        return true;
    }

private:
    TMemoFramePiece pieceAt(TCount line, int piece)
    {
        if (const TMemoFramePiece* kept = view_.keptPiece(line, piece))
            return *kept;
        TMemoFramePiece built = view_.built(line, piece, textOf(line));
        view_.frame_.remember(built);
        return built;
    }

    TMemoFramePiece lastPieceOf(TCount line)
    {
        const TMemoFramePiece* kept = view_.keptLastPiece(line);
        return kept ? *kept : pieceAt(line, view_.model_.pieces().count(textOf(line)) - 1);
    }

    // The reader moves a line at a time, as the walk does.
    const TMemoLine& textOf(TCount line)
    {
        if (textLine_ == line && text_)
            return *text_;
        if (reader_ && reader_->index() + 1 == line)
            reader_->next();
        else if (reader_ && line + 1 == reader_->index())
            reader_->previous();
        else if (!reader_ || reader_->index() != line)
            reader_.emplace(view_.model_, line);
        textLine_ = line;
        text_ = reader_->line();
        return *text_;
    }

    const TMemoView& view_;
    // Before piece_, which is read with them.
    std::optional<TMemoModel::Reader> reader_;
    TCount textLine_ = 0;
    std::optional<TMemoLine> text_;
    TMemoFramePiece piece_;
    int row_;
};

TMemoView::TMemoView(const TMemoModel& model) : model_(model) {}

void TMemoView::setFont(const QFont& font)
{
    layout_.setFont(font);
    frame_.clear();
    setTop(top_);
}

void TMemoView::setSize(QSize size)
{
    size_ = size;
    layout_.setWidth(size.width() - 2 * kMargin);
    layout_.setCapacity(3 * visibleRows());
    frame_.clear();
    setTop(top_);
}

int TMemoView::rowHeight() const { return layout_.rowHeight(); }
QSize TMemoView::size() const { return size_; }
const TMemoModel& TMemoView::model() const { return model_; }
const std::vector<TMemoFramePiece>& TMemoView::piecesInView() const { return frame().pieces(); }

void TMemoView::setPreedit(TMemoPreedit preedit)
{
    preedit.cursor = std::clamp(preedit.cursor, 0, int(preedit.text.size()));
    preedit_ = std::move(preedit);
    frame_.unfill();
}

const TMemoPreedit& TMemoView::preedit() const { return preedit_; }

// Where in a piece of a line the input method's text shows: at the caret, if it is in that
// piece; else -1.
int TMemoView::preeditAt(TCount line, int piece) const
{
    const TMemoPos caret = model_.caret();
    if (preedit_.text.isEmpty() || line != caret.line)
        return -1;
    const TMemoLine text = model_.line(line);
    if (model_.pieces().pieceOf(text, caret.column) != piece)
        return -1;
    const TMemoPiece part = model_.pieces().piece(text, piece);
    return std::clamp(caret.column - part.start, 0, part.end - part.start);
}

// One piece of a line laid out, with the input method's text where the caret is in it.
TMemoFramePiece TMemoView::built(TCount line, int piece, const TMemoLine& text) const
{
    const TMemoPieces& pieces = model_.pieces();
    const TMemoPiece part = pieces.piece(text, piece);
    const QString shown = text.mid(part.start, part.end - part.start);
    const int at = preeditAt(line, piece);
    TMemoLayout::Layout layout = at < 0 ? layout_.of(shown) : layout_.withPreedit(shown, at, preedit_.text);
    return {line, piece, part, piece + 1 == pieces.count(text), at, std::move(layout)};
}

// A piece the frame holds as the view would lay it out now.
const TMemoFramePiece* TMemoView::keptPiece(TCount line, int piece) const
{
    return preeditAt(line, piece) < 0 ? synced().find(line, piece) : nullptr;
}

const TMemoFramePiece* TMemoView::keptLastPiece(TCount line) const
{
    const TMemoFramePiece* kept = synced().findLast(line);
    return kept && preeditAt(line, kept->piece) < 0 ? kept : nullptr;
}

TMemoFramePiece TMemoView::pieceAt(TCount line, int piece) const
{
    const TMemoFramePiece* kept = keptPiece(line, piece);
    return kept ? *kept : built(line, piece, model_.line(line));
}

TMemoFramePiece TMemoView::lastPieceOf(TCount line) const
{
    if (const TMemoFramePiece* kept = keptLastPiece(line))
        return *kept;
    const TMemoLine text = model_.line(line);
    return pieceAt(line, model_.pieces().count(text) - 1);
}

const TMemoFrame& TMemoView::synced() const
{
    if (frame_.version() != model_.version())
        frame_.follow(model_.version(), model_.changeSince(frame_.version()));
    return frame_;
}

const TMemoFrame& TMemoView::frame() const
{
    synced();
    const bool preeditMoved = !preedit_.text.isEmpty() && frameCaret_ != model_.caret();
    if (!frame_.isFilledFor(top_, visibleRows()) || preeditMoved)
        fill();
    return frame_;
}

// From the top row down to the view's bottom: pieces the frame holds are kept, the others are
// read with one reader and laid out.
void TMemoView::fill() const
{
    std::vector<TMemoFramePiece> pieces;
    std::optional<TMemoModel::Reader> reader;
    TMemoRow at{top_.line, top_.piece, 0};
    const TCount lines = model_.lines();
    for (int rows = -top_.row; rows < visibleRows();) {
        const TMemoFramePiece* kept = keptPiece(at.line, at.piece);
        if (!kept) {
            if (!reader)
                reader.emplace(model_, at.line);
            while (reader->index() < at.line)
                reader->next();
        }
        pieces.push_back(kept ? *kept : built(at.line, at.piece, reader->line()));
        rows += pieces.back().rows();
        if (!pieces.back().last)
            ++at.piece;
        else if (at.line + 1 < lines)
            at = {at.line + 1, 0, 0};
        else
            break;
    }
    frameCaret_ = model_.caret();
    frame_.fill(top_, visibleRows(), std::move(pieces));
}

// The piece a place is in, and its column there (past the input method's text at the caret),
// both clamped into the line and its layout whatever place is asked for.
TMemoView::TPlace TMemoView::placeOf(TMemoPos pos) const
{
    pos = model_.clamped(pos);
    const TMemoLine text = model_.line(pos.line);
    TMemoFramePiece piece = pieceAt(pos.line, model_.pieces().pieceOf(text, pos.column));
    int column = pos.column - piece.part.start;
    if (const int at = piece.preeditAt; at >= 0 && column >= at)
        column += column > at ? int(preedit_.text.size()) : pos == model_.caret() ? preedit_.cursor : 0;
    column = std::min(column, int(piece.layout->text().size()));
    return {std::move(piece), column};
}

TMemoRow TMemoView::stepRows(TMemoRow from, qint64 rows) const
{
    Walker walker(*this, from);
    for (; rows > 0 && walker.next(); --rows) {
    }
    for (; rows < 0 && walker.previous(); ++rows) {
    }
    return walker.row();
}

TMemoRow TMemoView::lastRow() const
{
    const TMemoFramePiece last = lastPieceOf(model_.lines() - 1);
    return {last.line, last.piece, last.rows() - 1};
}

// Looks at the text's end only for a row of its last line.
bool TMemoView::isLastRow(TMemoRow row) const
{
    return row.line + 1 == model_.lines() && row == lastRow();
}

TMemoRow TMemoView::rowOf(TMemoPos pos) const
{
    const TPlace place = placeOf(pos);
    return {place.piece.line, place.piece.piece,
            std::max(0, place.piece.layout->lineForTextPosition(place.column).lineNumber())};
}

// How many rows `row` lies below the top row, if it is in view.
std::optional<int> TMemoView::rowsFromTop(TMemoRow row) const
{
    if (row < top_)
        return std::nullopt;
    int rows = -top_.row;
    for (const TMemoFramePiece& piece : frame().pieces()) {
        if (piece.line == row.line && piece.piece == row.piece) {
            const int below = rows + row.row;
            return below < visibleRows() && row.row < piece.rows() ? std::optional(below) : std::nullopt;
        }
        rows += piece.rows();
    }
    return std::nullopt;
}

TMemoRow TMemoView::topRow() const { return top_; }

int TMemoView::visibleRows() const
{
    const int height = size_.height() - kMargin;
    return std::max(1, (height + rowHeight() - 1) / rowHeight());
}

int TMemoView::fullRows() const { return std::max(1, (size_.height() - kMargin) / rowHeight()); }

// A column inside the input method's text counts as the caret's.
TMemoPos TMemoView::posInRow(TMemoRow row, qreal x) const
{
    const TMemoFramePiece piece = pieceAt(row.line, row.piece);
    const QTextLayout& layout = *piece.layout;
    int column = std::min(layout.lineAt(row.row).xToCursor(x), TMemoLayout::rowEnd(layout, row.row, !piece.last));
    if (const int at = piece.preeditAt; at >= 0 && column > at)
        column = std::max(at, column - int(preedit_.text.size()));
    return {row.line, piece.part.start + column};
}

TMemoPos TMemoView::positionAt(QPoint point) const
{
    const int rows = std::max(0, (point.y() - kMargin) / rowHeight());
    return posInRow(stepRows(top_, rows), point.x() - kMargin);
}

std::optional<std::pair<TMemoRow, QRect>> TMemoView::rowAt(QPoint point) const
{
    if (!QRect(0, kMargin, size_.width(), size_.height() - kMargin).contains(point))
        return std::nullopt;
    const int rows = (point.y() - kMargin) / rowHeight();
    int below = rows + top_.row;
    for (const TMemoFramePiece& piece : frame().pieces()) {
        if (below < piece.rows()) {
            const TMemoRow row{piece.line, piece.piece, below};
            return std::pair(row, QRect(0, kMargin + rows * rowHeight(), size_.width(), rowHeight()));
        }
        below -= piece.rows();
    }
    return std::nullopt;
}

TMemoPos TMemoView::moved(TMemoPos from, RowMove move, qreal x) const
{
    from = model_.clamped(from);
    const TMemoRow row = rowOf(from);
    const int page = std::max(1, visibleRows() - 1);
    switch (move) {
    case RowMove::Up: return row == TMemoRow() ? from : posInRow(stepRows(row, -1), x);
    case RowMove::Down: return isLastRow(row) ? from : posInRow(stepRows(row, 1), x);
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
    const QTextLine row = place.piece.layout->lineForTextPosition(place.column);
    return row.isValid() ? row.cursorToX(place.column) : 0;
}

QRect TMemoView::rectAt(TMemoPos pos) const
{
    const std::optional<int> rows = rowsFromTop(rowOf(pos));
    if (!rows)
        return QRect();
    const int x = kMargin + qRound(xOf(pos));
    return QRect(x, kMargin + *rows * rowHeight(), 1, rowHeight());
}

QRect TMemoView::caretRect() const { return rectAt(model_.caret()); }

// A line whose last piece is in the frame ends where that piece does; only a line that goes on
// below the view is asked of the model.
TMemoVisibleText TMemoView::visibleText() const
{
    TMemoVisibleText visible{top_.line, {}, 0};
    qint64 size = 0;
    std::optional<TCount> open;  // a line in view whose end is not
    const auto toInt = [](qint64 offset) { return int(std::min<qint64>(offset, std::numeric_limits<int>::max())); };
    for (const TMemoFramePiece& piece : frame().pieces()) {
        if (piece.line == visible.first + visible.lineCount()) {
            size += visible.starts.isEmpty() ? 0 : 1;
            visible.starts.append(toInt(size));
            open = piece.line;
        }
        if (piece.line == open && piece.last) {
            size += piece.part.end;
            open.reset();
        }
    }
    if (open)
        size += model_.line(*open).size();
    visible.size = toInt(size);
    return visible;
}

// Only when the view reaches the last row is the end of the text looked at.
void TMemoView::setTop(TMemoRow top)
{
    top.line = std::min(top.line, model_.lines() - 1);
    const TMemoFramePiece* kept = keptPiece(top.line, top.piece);
    if (!kept || top.row < 0 || top.row >= kept->rows()) {
        const TMemoLine text = model_.line(top.line);
        top.piece = std::clamp(top.piece, 0, model_.pieces().count(text) - 1);
        top.row = std::clamp(top.row, 0, pieceAt(top.line, top.piece).rows() - 1);
    }
    const TMemoRow bottom = stepRows(top, fullRows() - 1);
    if (isLastRow(bottom))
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
    if (!below || *below >= fullRows())
        setTop(stepRows(row, 1 - fullRows()));
}

void TMemoView::showCentred(TMemoPos pos)
{
    const TMemoRow row = rowOf(pos);
    if (const std::optional<int> below = rowsFromTop(row); below && *below < fullRows())
        return;
    setTop(stepRows(row, -(fullRows() - 1) / 2));
}
