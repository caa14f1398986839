#include "TMemoModel.h"

#include "MemoText.h"
#include "TLinesDocument.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cassert>

namespace {

// The text of one line after the step (or, backwards, before it).
TMemoLine stepped(const TMemoLine& line, const TMemoEdit& step, bool forward)
{
    const QStringView out = forward ? step.removed() : step.inserted();
    return line.replaced(step.startColumn(), int(out.size()), forward ? step.inserted() : step.removed());
}

QTextBoundaryFinder::BoundaryType boundaryOf(TMemoModel::Step step)
{
    return step == TMemoModel::Step::Char ? QTextBoundaryFinder::Grapheme : QTextBoundaryFinder::Word;
}

// A boundary finder over the piece of a line that holds the unit at column `inside`, set at
// column `at`: every step inside a line goes by its piece, so that a multi-MB line is never
// searched whole.
struct TPieceBoundaries {
    TPieceBoundaries(const TMemoPieces& pieces, const TMemoLine& line, int inside, int at,
                     QTextBoundaryFinder::BoundaryType type)
        : piece(pieces.piece(line, pieces.pieceOf(line, inside))),
          finder(type, line.mid(piece.start, piece.end - piece.start))
    {
        finder.setPosition(at - piece.start);
    }
    int size() const { return piece.end - piece.start; }

    TMemoPiece piece;
    QTextBoundaryFinder finder;
};

// A word step goes on over the ends of words to the next start of one.
bool stopsAt(const QTextBoundaryFinder& finder, TMemoModel::Step step)
{
    return step == TMemoModel::Step::Char || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem);
}

}  // namespace

TMemoModel::TMemoModel(TMemoCapacity capacity)
    : capacity_(capacity), pieces_(capacity.pieceLength), document_(capacity.pieceLength),
      finder_(document_.chunkBytes())
{
}

const TMemoCapacity& TMemoModel::capacity() const { return capacity_; }
const TMemoPieces& TMemoModel::pieces() const { return pieces_; }

void TMemoModel::clear() { reset(TLinesDocument::emptyDocument()); }

void TMemoModel::add(const TLines& lines)
{
    if (lines.empty())
        return;
    const TCount last = document_.size() - 1;
    document_.append(lines);
    undo_.clear();
    changed({last, 1, document_.size() - last});
    setSelection(anchor_, caret_);
}

void TMemoModel::setPlainText(const QString& text) { reset(MemoText::linesOf(text)); }

void TMemoModel::reset(const TLines& document)
{
    const TCount before = document_.size();
    document_.reset(document);
    undo_.clear();
    // A new text shares nothing with the old: what the last search counted of it goes with it.
    finder_ = TMemoFinder(document_.chunkBytes());
    caret_ = anchor_ = TMemoPos();
    changed({0, before, document_.size()});
}

const TLines& TMemoModel::document() const { return document_.flushed(); }

TCount TMemoModel::lines() const { return document_.size(); }
TCount TMemoModel::lineCount() const { return document_.lineCount(); }
quint64 TMemoModel::version() const { return version_; }

std::optional<TMemoChange> TMemoModel::changeSince(quint64 version) const
{
    if (version > version_ || version_ - version > changes_.size())
        return std::nullopt;
    TMemoChange change;
    for (auto k = changes_.end() - std::ptrdiff_t(version_ - version); k != changes_.end(); ++k)
        change = change.then(*k);
    return change;
}

const std::optional<TMemoEdited>& TMemoModel::lastEdit() const { return lastEdit_; }

TMemoLine TMemoModel::line(TCount index) const { return document_.line(index); }
QString TMemoModel::lineText(TCount index) const { return line(index).text(); }

TMemoModel::Reader::Reader(const TMemoModel& model, TCount index) : TMemoDocument::Reader(model.document_, index) {}

TMemoPos TMemoModel::end() const
{
    const TCount last = document_.size() - 1;
    return {last, line(last).size()};
}

std::optional<QString> TMemoModel::text(TMemoPos from, TMemoPos to) const
{
    if (to < from)
        std::swap(from, to);
    if (document_.bytesBetween(from, to) > TCount(capacity_.copyBytes))
        return std::nullopt;
    if (from.line == to.line)
        return line(from.line).mid(from.column, to.column - from.column);
    return MemoText::between(document_.flushed(), from, to);
}

std::optional<QString> TMemoModel::plainText() const { return text(TMemoPos(), end()); }

std::optional<QString> TMemoModel::selectedText() const
{
    const auto [from, to] = selection();
    return text(from, to);
}

TCount TMemoModel::selectedBytes() const
{
    const auto [from, to] = selection();
    return document_.bytesBetween(from, to);
}

bool TMemoModel::selectionFitsCopy() const { return selectedBytes() <= TCount(capacity_.copyBytes); }

TMemoPos TMemoModel::caret() const { return caret_; }
TMemoPos TMemoModel::anchor() const { return anchor_; }
bool TMemoModel::hasSelection() const { return caret_ != anchor_; }

std::pair<TMemoPos, TMemoPos> TMemoModel::selection() const { return std::minmax(anchor_, caret_); }

TMemoPos TMemoModel::clamped(TMemoPos pos) const
{
    pos.line = std::min(pos.line, document_.size() - 1);
    pos.column = std::clamp(pos.column, 0, line(pos.line).size());
    return pos;
}

void TMemoModel::setSelection(TMemoPos anchor, TMemoPos caret)
{
    anchor_ = clamped(anchor);
    caret_ = clamped(caret);
    undo_.seal();
}

void TMemoModel::selectAll() { setSelection(TMemoPos(), end()); }

TMemoPos TMemoModel::next(TMemoPos from, Step step) const
{
    const TMemoLine line = this->line(from.line);
    if (from.column >= line.size())
        return from.line + 1 < document_.size() ? TMemoPos{from.line + 1, 0} : from;
    TPieceBoundaries in(pieces_, line, from.column, from.column, boundaryOf(step));
    qsizetype to = in.finder.toNextBoundary();
    while (to >= 0 && to < in.size() && !stopsAt(in.finder, step))
        to = in.finder.toNextBoundary();
    return {from.line, in.piece.start + int(to < 0 ? in.size() : to)};
}

TMemoPos TMemoModel::previous(TMemoPos from, Step step) const
{
    if (from.column == 0)
        return from.line > 0 ? TMemoPos{from.line - 1, line(from.line - 1).size()} : from;
    TPieceBoundaries in(pieces_, line(from.line), from.column - 1, from.column, boundaryOf(step));
    qsizetype to = in.finder.toPreviousBoundary();
    while (to > 0 && !stopsAt(in.finder, step))
        to = in.finder.toPreviousBoundary();
    return {from.line, in.piece.start + int(std::max<qsizetype>(0, to))};
}

std::pair<TMemoPos, TMemoPos> TMemoModel::unitAt(TMemoPos pos, Unit unit) const
{
    const TMemoLine line = this->line(pos.line);
    if (unit == Unit::Line)
        return {{pos.line, 0}, {pos.line, line.size()}};
    if (unit == Unit::Char || line.size() == 0)
        return {pos, pos};
    const int inside = std::min(pos.column, line.size() - 1);
    TPieceBoundaries in(pieces_, line, inside, inside, QTextBoundaryFinder::Word);
    const int start = int(in.finder.isAtBoundary() ? in.finder.position() : in.finder.toPreviousBoundary());
    in.finder.setPosition(start);
    const qsizetype stop = in.finder.toNextBoundary();
    const TMemoPiece piece = in.piece;
    return {{pos.line, piece.start + start}, {pos.line, stop < 0 ? piece.end : piece.start + int(stop)}};
}

bool TMemoModel::type(const QString& text)
{
    return replaceSelection(text, TMemoUndo::Kind::Typing);
}

bool TMemoModel::insert(const QString& text)
{
    return replaceSelection(text, TMemoUndo::Kind::Other);
}

bool TMemoModel::replace(TMemoPos from, TMemoPos to, const QString& text)
{
    setSelection(from, to);
    return insert(text);
}

bool TMemoModel::replaceSelection(const QString& text, TMemoUndo::Kind kind)
{
    const auto [from, to] = selection();
    return edit(from, to, text, kind);
}

// How the selection looked before an edit of [from, to), for its undo.
TMemoEdit::Before TMemoModel::before(TMemoPos to) const
{
    if (hasSelection())
        return caret_ == to ? TMemoEdit::Before::SelectedForward : TMemoEdit::Before::SelectedBackward;
    return caret_ == to ? TMemoEdit::Before::CaretAtEnd : TMemoEdit::Before::CaretAtStart;
}

// Replaces the text between two ordered places and records the step. Replacing nothing by
// nothing is no step.
bool TMemoModel::edit(TMemoPos from, TMemoPos to, const QString& text, TMemoUndo::Kind kind)
{
    if (from == to && text.isEmpty())
        return true;
    // Every edit replaces the selection, or a range beside the caret.
    assert((anchor_ == from || anchor_ == to) && (caret_ == from || caret_ == to));
    const TMemoLine line = this->line(from.line);
    // A large paste has a '\n' in its first line: finding it costs that line, not the text.
    if (from.line == to.line && !text.contains(u'\n') && !text.contains(u'\r')) {
        record(TMemoEdit::inLine(from, line.mid(from.column, to.column - from.column), text, before(to)), kind);
        return true;
    }
    const TCount removed = to.line - from.line + 1;
    const TMemoLine last = this->line(to.line);
    const auto [added, lastLength] =
        linesAround(line.part(0, from.column), text, last.part(to.column, last.size() - to.column));
    if (added.size() > removed && added.size() - removed > absl::Uint128Max() - document_.size())
        return false;
    const int afterColumn = added.size() == 1 ? from.column + lastLength : lastLength;
    record(TMemoEdit::ofLines(from, to.column, document_.linesAt(from.line, removed), added, afterColumn, before(to)),
           kind);
    return true;
}

// The lines of `text` (its breaks of any convention) with `before` put in front of its first line
// and `after` behind its last, and the length of the text's own last line. Only the two end lines
// are converted again, so a large paste is not copied whole to join them; a surrogate pair split
// at either seam is whole again once its line is re-encoded. Where `before` or `after` is a long
// line's rope, the end line is a rope that shares its chunks.
std::pair<TMemoLines, int> TMemoModel::linesAround(const TMemoLine& before, const QString& text, const TMemoLine& after)
{
    const TMemoLines lines(MemoText::linesOf(text));
    const TCount last = lines.size() - 1;
    const TMemoLine lastLine = lines.line(last);
    if (last == 0)
        return {lines.withLine(0, TMemoLine::joined(TMemoLine::joined(before, lastLine), after)), lastLine.size()};
    const TMemoLines joined = lines.withLine(0, TMemoLine::joined(before, lines.line(0)));
    return {joined.withLine(last, TMemoLine::joined(lastLine, after)), lastLine.size()};
}

bool TMemoModel::deleteBy(bool forward, bool byWord)
{
    if (hasSelection()) {
        deleteSelection();
        return true;
    }
    const Step step = byWord ? Step::Word : Step::Char;
    TMemoPos other;
    if (!forward && !byWord && caret_.column > 0) {
        const TMemoLine line = this->line(caret_.line);
        const bool pair = caret_.column > 1 && line.at(caret_.column - 1).isLowSurrogate()
            && line.at(caret_.column - 2).isHighSurrogate();
        other = {caret_.line, caret_.column - (pair ? 2 : 1)};
    } else {
        other = forward ? next(caret_, step) : previous(caret_, step);
    }
    return edit(std::min(caret_, other), std::max(caret_, other), QString(), TMemoUndo::Kind::Other);
}

void TMemoModel::deleteSelection()
{
    if (hasSelection())
        insert(QString());
}

std::optional<QString> TMemoModel::cut()
{
    if (!hasSelection())
        return std::nullopt;
    std::optional<QString> text = selectedText();
    if (text)
        deleteSelection();
    return text;
}

void TMemoModel::sealTyping() { undo_.seal(); }

void TMemoModel::record(TMemoEdit step, TMemoUndo::Kind kind)
{
    apply(step, true);
    undo_.record(std::move(step), kind);
}

void TMemoModel::apply(const TMemoEdit& step, bool forward)
{
    if (forward)
        caret_ = anchor_ = step.after();
    else
        std::tie(anchor_, caret_) = std::pair(step.anchorBefore(), step.caretBefore());
    const TMemoPos insertedEnd = forward ? step.after() : step.end();
    if (step.isInLine()) {
        document_.put(step.first(), stepped(line(step.first()), step, forward));
        changed({step.first(), 1, 1});
        lastEdit_.emplace(version_, step.start(), (forward ? step.removed() : step.inserted()).toString(), insertedEnd);
        return;
    }
    const TMemoLines& out = forward ? step.removedLines() : step.insertedLines();
    const TMemoLines& in = forward ? step.insertedLines() : step.removedLines();
    document_.replace(step.first(), out, in);
    changed({step.first(), out.size(), in.size()});
    lastEdit_.emplace(version_, step.start(), out, (forward ? step.end() : step.after()).column, insertedEnd);
}

void TMemoModel::changed(TMemoChange change)
{
    ++version_;
    lastEdit_.reset();
    changes_.push_back(change);
    if (changes_.size() > size_t(kChangesKept))
        changes_.pop_front();
}

bool TMemoModel::canUndo() const { return undo_.canUndo(); }
bool TMemoModel::canRedo() const { return undo_.canRedo(); }

bool TMemoModel::undo()
{
    const TMemoEdit* step = undo_.undo();
    if (step)
        apply(*step, false);
    return step;
}

bool TMemoModel::redo()
{
    const TMemoEdit* step = undo_.redo();
    if (step)
        apply(*step, true);
    return step;
}

// Programmatic changes clear the history, and every edit records a step: with no step to undo,
// the text is the one the last of them made.
bool TMemoModel::isClean() const { return !undo_.canUndo(); }

void TMemoModel::goToLine(TCount line)
{
    const TCount last = std::max(lineCount(), TCount(1));
    const TMemoPos start{std::clamp(line, TCount(1), last) - 1, 0};
    setSelection(start, start);
}

bool TMemoModel::find(const TFindQuery& query)
{
    const auto [from, to] = selection();
    const std::optional<TTextFound> found = finder_.find(document_, query.forward ? to : from, query);
    if (!found)
        return false;
    setSelection({found->line, int(found->columns.begin)}, {found->line, int(found->columns.end)});
    return true;
}

TCount TMemoModel::count(const TFindQuery& query) { return finder_.count(document_, query); }
