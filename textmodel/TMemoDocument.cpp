/*
 * Keeps a text as stored lines, while a few long lines under edit are held beside them as ropes
 * and written back only when flushed. A read prefers the held line, then the line read last, then
 * a remembered rope, and only then converts the stored bytes. Edits first move the indexes of all
 * that is held or remembered, then change the store, then put the lines that came in as held. Code
 * that reads the store directly has to flush the lines concerned first, or it sees older text.
 */
#include "TMemoDocument.h"

#include "MemoText.h"
#include "TLinesDocument.h"
#include "TMemoChange.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <string>

TMemoDocument::TMemoDocument(int longLength) : longLength_(longLength), store_(TLinesDocument::emptyDocument()) {}

int TMemoDocument::chunkBytes() const { return kChunkPieces * longLength_; }

void TMemoDocument::reset(const TLines& lines)
{
    store_ = lines;
    // Held lines are dropped without a flush, as they belong to the text just replaced.
    held_.clear();
    rememberedLine_.reset();
    rememberedRopes_.clear();
}

// Only the open remainder changes: it is flushed, and what is remembered of it forgotten.
void TMemoDocument::append(const TLines& lines)
{
    assert(!lines.empty());
    const TCount last = size() - 1;
    flushBetween(last, last + 1);
    store_ = TLinesDocument::appended(store_, lines);
    // Has to follow the flush, which itself remembers a rope for the line it writes.
    forgetRope(last);
    if (rememberedLine_ && rememberedLine_->index == last)
        rememberedLine_.reset();
}

TCount TMemoDocument::size() const { return store_.size(); }

// The open remainder after the last line break is not counted; it may be held.
TCount TMemoDocument::lineCount() const
{
    const TCount last = size() - 1;
    const TMemoLine* held = heldLine(last);
    // A text of "a" and an empty remainder has size 2 but counts 1 line; once the remainder holds
    // a character it counts 2. The held version decides where there is one, since the stored one
    // may be older.
    return (held ? held->size() == 0 : store_.back().empty()) ? last : last + 1;
}

const TLines& TMemoDocument::flushed()
{
    flushBetween(0, size());
    return store_;
}

// Doesn't flush, so a line that is held may stand here with older text.
const TLines& TMemoDocument::stored() const { return store_; }
const std::vector<TMemoDocument::TIndexedLine>& TMemoDocument::held() const { return held_; }

TMemoLine TMemoDocument::line(TCount index)
{
    assert(index < size());
    if (const TMemoLine* remembered = rememberedLine(index))
        return *remembered;
    TMemoLine line = lineOf(index, store_.at(index));
    rememberedLine_ = TIndexedLine{index, line};
    return line;
}

bool TMemoDocument::isLong(const TMemoLine& line) const { return line.size() > longLength_; }

// A long stored line is read as a rope over its stored bytes: nothing of it is converted until
// asked for.
TMemoLine TMemoDocument::lineOf(TCount index, std::string_view stored)
{
    if (const TMemoLine* held = heldLine(index))
        return *held;
    if (const TMemoLine* remembered = rememberedLine(index))
        return *remembered;
    // This compares bytes where isLong compares units. UTF-8 takes at least one byte for each
    // unit, so a line that passes here is not long, while a shorter non-ASCII line may still
    // become a rope.
    if (stored.size() <= size_t(longLength_))
        return TMemoLine(MemoText::fromStore(stored));
    for (const TStoredRope& rope : rememberedRopes_) {
        // Found by the address of the bytes, which the entry's holder keeps alive, so that the
        // address can't pass to another line meanwhile.
        if (rope.bytes == stored.data())
            return rope.line;
    }
    // The rope keeps the line's slice alive, not the whole version of the text it was read from.
    const TLines holder = store_.slice(index, 1);
    const std::optional<TLineRope> rope = TLineRope::of(stored, std::make_shared<const TLines>(holder), chunkBytes());
    // Bytes that a rope can't count are converted whole, and remembered too, so that this is not
    // repeated at each read.
    TMemoLine line = rope ? TMemoLine(*rope) : TMemoLine(MemoText::fromStore(stored));
    rememberRope({index, holder, stored.data(), line});
    return line;
}

const TLineRope* TMemoDocument::ropeOfStored(std::string_view stored) const
{
    for (const TStoredRope& rope : rememberedRopes_) {
        if (rope.bytes == stored.data() && rope.line.rope() && rope.line.rope()->byteSize() == stored.size())
            return rope.line.rope();
    }
    return nullptr;
}

// A flat long line (a paste, an undone edit of a short line) is cut into chunks once, so that
// the keys after it cost what they touch.
TMemoLine TMemoDocument::asRope(const TMemoLine& line) const
{
    if (line.isRope() || !isLong(line))
        return line;
    const auto bytes = std::make_shared<const std::string>(line.stored());
    const std::optional<TLineRope> rope = TLineRope::of(*bytes, bytes, chunkBytes());
    return rope ? TMemoLine(*rope) : line;
}

// The pointer leads into held_ and is good only until that list changes, as it does in a put or a
// flush.
const TMemoLine* TMemoDocument::heldLine(TCount index) const
{
    const auto held =
        std::find_if(held_.begin(), held_.end(), [index](const TIndexedLine& line) { return line.index == index; });
    return held == held_.end() ? nullptr : &held->line;
}

const TMemoLine* TMemoDocument::rememberedLine(TCount index) const
{
    return rememberedLine_ && rememberedLine_->index == index ? &rememberedLine_->line : nullptr;
}

void TMemoDocument::rememberRope(TStoredRope rope)
{
    // Forgetting first keeps one rope for a line; past kHeldLines the one remembered longest goes.
    forgetRope(rope.index);
    if (rememberedRopes_.size() >= size_t(kHeldLines))
        rememberedRopes_.erase(rememberedRopes_.begin());
    rememberedRopes_.push_back(std::move(rope));
}

void TMemoDocument::forgetRope(TCount index)
{
    std::erase_if(rememberedRopes_, [index](const TStoredRope& rope) { return rope.index == index; });
}

void TMemoDocument::flushBetween(TCount first, TCount last)
{
    for (auto held = held_.begin(); held != held_.end();) {
        if (held->index < first || held->index >= last) {
            ++held;
            continue;
        }
        store_ = store_.withLine(held->index, held->line.stored());
        // Sliced after the store has taken the line, so that the rope is remembered under the
        // address of the new bytes and the next read finds it instead of cutting the line again.
        const TLines holder = store_.slice(held->index, 1);
        rememberRope({held->index, holder, holder.at(0).data(), held->line});
        held = held_.erase(held);
    }
}

TMemoLines TMemoDocument::linesAt(TCount first, TCount count)
{
    assert(count >= 1 && first + count <= size());
    flushBetween(first + 1, first + count - 1);
    TMemoLines lines(store_.slice(first, count));
    // Visits just the two ends: a count of 4 gives k = 0 and 3, a count of 1 gives k = 0 alone.
    for (TCount k = 0; k < count; k += std::max(count - 1, TCount(1))) {
        if (const TMemoLine* held = heldLine(first + k))
            lines = lines.withLine(k, *held);
    }
    return lines;
}

TCount TMemoDocument::bytesBetween(TMemoPos from, TMemoPos to)
{
    const TMemoLine first = line(from.line);
    if (from.line == to.line)
        return TCount(first.storedSize(from.column, to.column - from.column));
    const TCount head = TCount(first.storedSize(from.column, first.size() - from.column));
    const TCount tail = TCount(line(to.line).storedSize(0, to.column));
    // The sum below reads the store, so held lines in between must be written to it first.
    flushBetween(from.line + 1, to.line);
    const TCount inner = to.line - from.line - 1;
    return head + store_.bytesIn(from.line + 1, inner) + tail + inner + 1;
}

void TMemoDocument::put(TCount index, const TMemoLine& line)
{
    // The line's earlier held version goes first, so that a line is held once and a line edited
    // again moves to the back of the list.
    std::erase_if(held_, [index](const TIndexedLine& held) { return held.index == index; });
    const TMemoLine kept = asRope(line);
    rememberedLine_ = TIndexedLine{index, kept};
    // A line that is flat or not long goes to the store at once; only long ropes wait to be
    // written.
    if (!kept.isRope() || !isLong(kept)) {
        forgetRope(index);
        store_ = store_.withLine(index, kept.stored());
        return;
    }
    held_.push_back({index, kept});
    // The front is the held line whose last put is the oldest, and it alone is written back.
    if (held_.size() > size_t(kHeldLines))
        flushBetween(held_.front().index, held_.front().index + 1);
}

void TMemoDocument::replace(TCount first, const TMemoLines& out, const TMemoLines& in)
{
    // Comes before the puts below, which use the indexes the lines have after the change.
    follow(first, out.size(), in.size());
    if (out.size() == 1 && in.size() == 1)
        store_ = store_.withLine(first, std::string(in.stored().at(0)));
    else
        store_ = store_.replaced(first, out.size(), in.stored());
    for (const auto& [k, line] : in.held())
        put(first + k, line);
}

void TMemoDocument::follow(TCount first, TCount removed, TCount added)
{
    const TMemoChange change{first, removed, added};
    const auto moved = [&change](auto& lines) {
        std::erase_if(lines, [&change](const auto& line) { return !change.lineAfter(line.index); });
        for (auto& line : lines)
            line.index = *change.lineAfter(line.index);
    };
    moved(held_);
    moved(rememberedRopes_);
    const std::optional<TCount> remembered = rememberedLine_ ? change.lineAfter(rememberedLine_->index) : std::nullopt;
    if (remembered)
        rememberedLine_->index = *remembered;
    else
        rememberedLine_.reset();
}

TMemoDocument::Reader::Reader(TMemoDocument& document, TCount index)
    : document_(document), cursor_(document.store_, index)
{
}

TCount TMemoDocument::Reader::index() const { return cursor_.index(); }
// The index goes along with the stored bytes so that a held version wins over them. The line read
// last is not replaced, so a walk leaves it remembered.
TMemoLine TMemoDocument::Reader::line() const { return document_.lineOf(cursor_.index(), cursor_.line()); }

bool TMemoDocument::Reader::next()
{
    // Tested before moving, so that at the last line the cursor stays where it is.
    if (cursor_.index() + 1 >= document_.size())
        return false;
    cursor_.next();
    return true;
}

bool TMemoDocument::Reader::previous()
{
    if (cursor_.index() == 0)
        return false;
    cursor_.prev();
    return true;
}
