#include "TMemoModel.h"

#include "TLinesDocument.h"
#include "TMemoText.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cassert>

using TMemoText::fromStore;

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

// A word step goes on over the ends of words to the next start of one.
bool stopsAt(const QTextBoundaryFinder& finder, TMemoModel::Step step)
{
    return step == TMemoModel::Step::Char || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem);
}

}  // namespace

TMemoModel::TMemoModel(TMemoCapacity capacity)
    : capacity_(capacity), pieces_(capacity.pieceLength), document_(TLinesDocument::emptyDocument()),
      search_(chunkBytes())
{
}

const TMemoCapacity& TMemoModel::capacity() const { return capacity_; }
const TMemoPieces& TMemoModel::pieces() const { return pieces_; }

void TMemoModel::clear() { reset(TLinesDocument::emptyDocument()); }

void TMemoModel::add(const TLines& lines)
{
    if (lines.empty())
        return;
    // The open remainder after the last line break becomes the first added line.
    flush();
    const TCount last = document_.size() - 1;
    document_ = TLinesDocument::appended(document_, lines);
    undo_.clear();
    changed({last, 1, document_.size() - last});
    setSelection(anchor_, caret_);
}

void TMemoModel::setPlainText(const QString& text)
{
    reset(TMemoText::linesOf(text));
}

void TMemoModel::reset(const TLines& document)
{
    const TCount before = document_.size();
    open_.clear();
    longLine_ = TLongLine();
    document_ = document;
    undo_.clear();
    // A new text shares nothing with the old: what the last search counted of it goes with it.
    search_ = TMemoSearch(chunkBytes());
    caret_ = anchor_ = TMemoPos();
    changed({0, before, document_.size()});
}

const TLines& TMemoModel::document() const
{
    flush();
    return document_;
}

TCount TMemoModel::lines() const { return document_.size(); }
// The open remainder after the last line break is not counted; it may be the rope edited last.
TCount TMemoModel::lineCount() const
{
    const TCount last = document_.size() - 1;
    const TMemoLine* open = openLine(last);
    return (open ? open->size() == 0 : document_.back().empty()) ? last : last + 1;
}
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

TMemoLine TMemoModel::line(TCount index) const
{
    if (!kept_ || kept_->index != index)
        kept_ = TKeptLine{index, lineOf(index, document_.at(index))};
    return kept_->line;
}

QString TMemoModel::lineText(TCount index) const { return line(index).text(); }

// A long line is read as a rope over its stored bytes: nothing of it is converted until asked for.
TMemoLine TMemoModel::lineOf(TCount index, std::string_view stored) const
{
    if (const TMemoLine* open = openLine(index))
        return *open;
    if (kept_ && kept_->index == index)
        return kept_->line;
    if (stored.size() <= size_t(pieces_.length()))
        return TMemoLine(fromStore(stored));
    if (stored.data() != longLine_.source) {
        // The rope keeps the line's slice alive, not the whole version of the text it was read from.
        longLine_.holder = document_.slice(index, 1);
        longLine_.source = stored.data();
        const std::optional<TLineRope> rope =
            TLineRope::of(stored, std::make_shared<const TLines>(longLine_.holder), chunkBytes());
        longLine_.line = rope ? TMemoLine(*rope) : TMemoLine(fromStore(stored));
    }
    return longLine_.line;
}

int TMemoModel::chunkBytes() const { return kChunkPieces * pieces_.length(); }

const TMemoLine* TMemoModel::openLine(TCount index) const
{
    for (const TKeptLine& open : open_) {
        if (open.index == index)
            return &open.line;
    }
    return nullptr;
}

// An open rope becomes the store's line; it stays the line's rope, so that reading the line again
// converts nothing.
void TMemoModel::flushBetween(TCount first, TCount last) const
{
    for (auto open = open_.begin(); open != open_.end();) {
        if (open->index < first || open->index >= last) {
            ++open;
            continue;
        }
        document_ = document_.withLine(open->index, open->line.stored());
        const TLines holder = document_.slice(open->index, 1);
        longLine_ = {holder, holder.at(0).data(), open->line};
        open = open_.erase(open);
    }
}

void TMemoModel::flush() const { flushBetween(0, document_.size()); }

void TMemoModel::put(TCount index, const TMemoLine& line)
{
    std::erase_if(open_, [index](const TKeptLine& open) { return open.index == index; });
    if (!line.isRope() || line.size() <= pieces_.length()) {
        document_ = document_.withLine(index, line.stored());
        return;
    }
    open_.push_back({index, line});
    if (open_.size() > size_t(kOpenLines))
        flushBetween(open_.front().index, open_.front().index + 1);
}

TMemoLines TMemoModel::linesAt(TCount first, TCount count) const
{
    flushBetween(first + 1, first + count - 1);
    TMemoLines lines(document_.slice(first, count));
    for (TCount k = 0; k < count; k += std::max(count - 1, TCount(1))) {
        if (const TMemoLine* open = openLine(first + k))
            lines = lines.withLine(k, *open);
    }
    return lines;
}

TMemoModel::Reader::Reader(const TMemoModel& model, TCount index) : model_(model), cursor_(model.document_, index) {}

TCount TMemoModel::Reader::index() const { return cursor_.index(); }
TMemoLine TMemoModel::Reader::line() const { return model_.lineOf(cursor_.index(), cursor_.line()); }

bool TMemoModel::Reader::next()
{
    if (cursor_.index() + 1 >= model_.document_.size())
        return false;
    cursor_.next();
    return true;
}

bool TMemoModel::Reader::previous()
{
    if (cursor_.index() == 0)
        return false;
    cursor_.prev();
    return true;
}

TMemoPos TMemoModel::end() const
{
    const TCount last = document_.size() - 1;
    return {last, line(last).size()};
}

std::optional<QString> TMemoModel::text(TMemoPos from, TMemoPos to) const
{
    if (to < from)
        std::swap(from, to);
    if (bytesBetween(from, to) > TCount(capacity_.copyBytes))
        return std::nullopt;
    if (from.line == to.line)
        return line(from.line).mid(from.column, to.column - from.column);
    flush();
    return TMemoText::between(document_, from, to);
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
    return bytesBetween(from, to);
}

// As TMemoText::bytesBetween counts them, from the lines as the model holds them: the end lines
// cost the chunks at the range's ends, and only an open line inside the range is written.
TCount TMemoModel::bytesBetween(TMemoPos from, TMemoPos to) const
{
    const TMemoLine first = line(from.line);
    if (from.line == to.line)
        return TCount(first.storedSize(from.column, to.column - from.column));
    const TCount head = TCount(first.storedSize(from.column, first.size() - from.column));
    const TCount tail = TCount(line(to.line).storedSize(0, to.column));
    flushBetween(from.line + 1, to.line);
    const TCount inner = to.line - from.line - 1;
    return head + document_.bytesIn(from.line + 1, inner) + tail + inner + 1;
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

// Steps inside a line go by its piece, so that a multi-MB line is never searched whole.
TMemoPos TMemoModel::next(TMemoPos from, Step step) const
{
    const TMemoLine line = this->line(from.line);
    if (from.column >= line.size())
        return from.line + 1 < document_.size() ? TMemoPos{from.line + 1, 0} : from;
    const TMemoPiece piece = pieces_.piece(line, pieces_.pieceOf(line, from.column));
    const QString text = line.mid(piece.start, piece.end - piece.start);
    QTextBoundaryFinder finder(boundaryOf(step), text);
    finder.setPosition(from.column - piece.start);
    qsizetype to = finder.toNextBoundary();
    while (to >= 0 && to < text.size() && !stopsAt(finder, step))
        to = finder.toNextBoundary();
    return {from.line, piece.start + int(to < 0 ? text.size() : to)};
}

TMemoPos TMemoModel::previous(TMemoPos from, Step step) const
{
    if (from.column == 0)
        return from.line > 0 ? TMemoPos{from.line - 1, line(from.line - 1).size()} : from;
    const TMemoLine line = this->line(from.line);
    const TMemoPiece piece = pieces_.piece(line, pieces_.pieceOf(line, from.column - 1));
    const QString text = line.mid(piece.start, piece.end - piece.start);
    QTextBoundaryFinder finder(boundaryOf(step), text);
    finder.setPosition(from.column - piece.start);
    qsizetype to = finder.toPreviousBoundary();
    while (to > 0 && !stopsAt(finder, step))
        to = finder.toPreviousBoundary();
    return {from.line, piece.start + int(std::max<qsizetype>(0, to))};
}

std::pair<TMemoPos, TMemoPos> TMemoModel::unitAt(TMemoPos pos, Unit unit) const
{
    const TMemoLine line = this->line(pos.line);
    if (unit == Unit::Line)
        return {{pos.line, 0}, {pos.line, line.size()}};
    if (unit == Unit::Char || line.size() == 0)
        return {pos, pos};
    const int inside = std::min(pos.column, line.size() - 1);
    const TMemoPiece piece = pieces_.piece(line, pieces_.pieceOf(line, inside));
    const QString text = line.mid(piece.start, piece.end - piece.start);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(inside - piece.start);
    const int start = int(finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary());
    finder.setPosition(start);
    const qsizetype stop = finder.toNextBoundary();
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
    record(TMemoEdit::ofLines(from, to.column, linesAt(from.line, removed), added, afterColumn, before(to)), kind);
    return true;
}

// The lines of `text` (its breaks of any convention) with `before` put in front of its first line
// and `after` behind its last, and the length of the text's own last line. Only the two end lines
// are converted again, so a large paste is not copied whole to join them; a surrogate pair split
// at either seam is whole again once its line is re-encoded. Where `before` or `after` is a long
// line's rope, the end line is a rope that shares its chunks.
std::pair<TMemoLines, int> TMemoModel::linesAround(const TMemoLine& before, const QString& text, const TMemoLine& after)
{
    const TMemoLines lines(TMemoText::linesOf(text));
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
    if (step.isInLine()) {
        TMemoLine line = stepped(this->line(step.first()), step, forward);
        put(step.first(), line);
        changed({step.first(), 1, 1}, std::move(line));
        return;
    }
    const TMemoLines& out = forward ? step.removedLines() : step.insertedLines();
    const TMemoLines& in = forward ? step.insertedLines() : step.removedLines();
    replaceLines(step.first(), out, in);
    changed({step.first(), out.size(), in.size()});
}

// Open lines the step replaces go, those after it move; its own ropes are put in their places. A
// one-line change copies only the path to that line.
void TMemoModel::replaceLines(TCount first, const TMemoLines& out, const TMemoLines& in)
{
    std::erase_if(open_, [&](const TKeptLine& open) { return open.index >= first && open.index - first < out.size(); });
    for (TKeptLine& open : open_) {
        if (open.index > first)
            open.index = open.index - out.size() + in.size();
    }
    if (out.size() == 1 && in.size() == 1)
        document_ = document_.withLine(first, std::string(in.stored().at(0)));
    else
        document_ = document_.replaced(first, out.size(), in.stored());
    for (const auto& [k, line] : in.held())
        put(first + k, line);
}

void TMemoModel::changed(TMemoChange change, std::optional<TMemoLine> line)
{
    ++version_;
    changes_.push_back(change);
    if (changes_.size() > size_t(kChangesKept))
        changes_.pop_front();
    const std::optional<TCount> moved = kept_ ? change.lineAfter(kept_->index) : std::nullopt;
    if (line)
        kept_ = TKeptLine{change.first, std::move(*line)};
    else if (moved)
        kept_->index = *moved;
    else
        kept_.reset();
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
    flush();
    const TMemoPos start = query.forward ? to : from;
    // The line the search starts in, where it is held as a rope already (the caret's line, or the
    // long line shown): the rope knows where the start is in its bytes.
    const TMemoLine* held = kept_ && kept_->index == start.line ? &kept_->line : nullptr;
    if (!held && longLine_.source && start.line < document_.size() && document_.at(start.line).data() == longLine_.source)
        held = &longLine_.line;
    const std::optional<TTextFound> found = search_.find(document_, start, query, held ? held->rope() : nullptr);
    if (!found)
        return false;
    setSelection({found->line, int(found->columns.begin)}, {found->line, int(found->columns.end)});
    return true;
}

TCount TMemoModel::count(const TFindQuery& query)
{
    flush();
    return search_.count(document_, query);
}

