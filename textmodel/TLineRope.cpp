/*
 * Builds and reads an immutable line made of chunks, each a view of UTF-8 bytes with a shared
 * owner. A sorted list of starting columns turns a column into a chunk by binary search, and reads
 * then decode only the chunks they need. Edits, slices and joins copy the chunk list, convert the
 * chunks at the cut or seam where they must, and build a new body around the rest. A line has at
 * least one chunk, even when empty, and lookups rely on that.
 */
#include "TLineRope.h"

#include "MemoText.h"
#include "StoredUnits.h"

#include <algorithm>
#include <cassert>

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

using StoredUnits::cutAfter;
using StoredUnits::unitsOf;

// A chunk of as many units as bytes is ASCII: read without converting more than is asked for.
bool TLineRope::isAscii(const TChunk& chunk) { return size_t(chunk.units) == chunk.bytes.size(); }

TLineRope::TLineRope(std::shared_ptr<const TBody> body) : body_(std::move(body)) {}

std::optional<TLineRope> TLineRope::of(std::string_view stored, std::shared_ptr<const void> owner, int chunkBytes)
{
    std::vector<TChunk> chunks;
    // The second condition lets an empty line through once, so that it too gets its one chunk.
    for (size_t at = 0, end; at < stored.size() || chunks.empty(); at = end) {
        end = cutAfter(stored, at, size_t(chunkBytes));
        const std::string_view bytes = stored.substr(at, end - at);
        const qsizetype units = unitsOf(bytes);
        if (units < 0)
            return std::nullopt;
        chunks.push_back({owner, bytes, units});
    }
    return TLineRope(std::make_shared<const TBody>(bodyOf(std::move(chunks), chunkBytes)));
}

// Chunks of 5, 3 and 4 units give the starts 0, 5, 8 and 12: one entry more than there are chunks,
// the last being the line's size.
TLineRope::TBody TLineRope::bodyOf(std::vector<TChunk> chunks, int chunkBytes)
{
    std::vector<qsizetype> starts;
    starts.reserve(chunks.size() + 1);
    qsizetype units = 0;
    for (const TChunk& chunk : chunks) {
        starts.push_back(units);
        units += chunk.units;
    }
    starts.push_back(units);
    return {std::move(chunks), std::move(starts), chunkBytes};
}

qsizetype TLineRope::size() const { return body_->starts.back(); }
qsizetype TLineRope::chunkCount() const { return qsizetype(body_->chunks.size()); }
const TLineRope::TChunk& TLineRope::chunk(qsizetype k) const { return body_->chunks[size_t(k)]; }

qsizetype TLineRope::chunkAt(qsizetype column) const
{
    const std::vector<qsizetype>& starts = body_->starts;
    // The final entry is left out of the search, so that the line's end falls to the last chunk.
    // With starts 0, 5, 8 and 12, column 5 gives chunk 1 and column 12 gives chunk 2.
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, column);
    return std::max<qsizetype>(0, after - starts.begin() - 1);
}

QString TLineRope::textOf(qsizetype first, qsizetype last) const
{
    std::string bytes;
    for (qsizetype k = first; k < last; ++k)
        bytes.append(body_->chunks[size_t(k)].bytes);
    return MemoText::fromStore(bytes);
}

// Decodes only the code point under the column.
QChar TLineRope::at(qsizetype column) const
{
    assert(column >= 0 && column < size());
    const qsizetype chunk = chunkAt(column);
    const std::string_view bytes = body_->chunks[size_t(chunk)].bytes;
    qsizetype units = body_->starts[size_t(chunk)];
    if (isAscii(body_->chunks[size_t(chunk)]))
        return QChar(char16_t(bytes[size_t(column - units)]));
    size_t at = 0;
    // Walks code point by code point, `units` being the column where the one at `at` begins. The
    // loop has no end test of its own: it stops because the column lies in this chunk.
    for (;;) {
        size_t end = at + 1;
        while (end < bytes.size() && isContinuation(static_cast<unsigned char>(bytes[end])))
            ++end;
        // Four bytes of UTF-8 are a surrogate pair in UTF-16, and `column - units` then picks its
        // first or second half.
        const qsizetype width = end - at == 4 ? 2 : 1;
        if (column < units + width)
            return MemoText::fromStore(bytes.substr(at, end - at)).at(column - units);
        units += width;
        at = end;
    }
}

QString TLineRope::mid(qsizetype from, qsizetype length) const
{
    from = std::clamp<qsizetype>(from, 0, size());
    length = std::clamp<qsizetype>(length, 0, size() - from);
    if (length == 0)
        return QString();
    const qsizetype first = chunkAt(from);
    const qsizetype last = chunkAt(from + length - 1) + 1;
    const qsizetype start = body_->starts[size_t(first)];
    // In an ASCII chunk a unit's offset is also its byte's offset, so the range is read straight
    // from the bytes without converting the whole chunk.
    if (last == first + 1 && isAscii(body_->chunks[size_t(first)]))
        return QString::fromLatin1(body_->chunks[size_t(first)].bytes.data() + (from - start), length);
    return textOf(first, last).mid(from - start, length);
}

void TLineRope::appendChunks(std::vector<TChunk>& chunks, const std::string& bytes, int chunkBytes)
{
    // The chunks are cut from this copy and not from the argument, and they share it as their
    // owner, so they outlive the caller's string. Empty bytes add no chunk.
    const auto owner = std::make_shared<const std::string>(bytes);
    const std::string_view all(*owner);
    for (size_t at = 0, end; at < all.size(); at = end) {
        end = cutAfter(all, at, size_t(chunkBytes));
        const std::string_view part = all.substr(at, end - at);
        chunks.push_back({owner, part, unitsOf(part)});
    }
}

// The chunks the range touches are converted, edited and cut anew; a surrogate pair whose halves
// meet at the seams is taken in whole, so that the stored bytes stay the plain UTF-8 of the text.
TLineRope TLineRope::replaced(qsizetype from, qsizetype length, QStringView with) const
{
    assert(from >= 0 && length >= 0 && from + length <= size());
    const std::vector<TChunk>& chunks = body_->chunks;
    qsizetype first = chunkAt(from);
    // An insertion has length 0, and `from + length - 1` would then name the unit before it,
    // perhaps in the chunk before or at -1; the maximum keeps the lookup at `from`.
    qsizetype last = chunkAt(std::max(from, from + length - 1)) + 1;
    // One neighbour on each side is taken in too: a low half inserted at a chunk's start may have
    // its high half at the end of the chunk before.
    if (first > 0)
        --first;
    if (last < qsizetype(chunks.size()))
        ++last;
    const qsizetype start = body_->starts[size_t(first)];
    QString text = textOf(first, last);
    text.replace(from - start, length, with.data(), with.size());
    // The chunks before and after the edited stretch are copied as views with their owners, which
    // keeps their addresses the same from rope to rope.
    std::vector<TChunk> edited(chunks.begin(), chunks.begin() + first);
    edited.reserve(chunks.size() + 2);
    appendChunks(edited, MemoText::toStore(text), body_->chunkBytes);
    edited.insert(edited.end(), chunks.begin() + last, chunks.end());
    return made(std::move(edited), body_->chunkBytes);
}

// An empty line is one empty chunk, so that every rope has a chunk at its end.
TLineRope TLineRope::made(std::vector<TChunk> chunks, int chunkBytes)
{
    if (chunks.empty())
        chunks.push_back({nullptr, std::string_view(), 0});
    return TLineRope(std::make_shared<const TBody>(bodyOf(std::move(chunks), chunkBytes)));
}

// An ASCII chunk's part is a view of the same bytes; any other is converted and stored anew.
void TLineRope::appendPart(std::vector<TChunk>& chunks, const TChunk& chunk, qsizetype from, qsizetype to, int chunkBytes)
{
    if (from == to)
        return;
    if (from == 0 && to == chunk.units) {
        chunks.push_back(chunk);
    } else if (isAscii(chunk)) {
        // The part holds the same owner, so even a short slice keeps all of that owner's bytes
        // alive.
        chunks.push_back({chunk.owner, chunk.bytes.substr(size_t(from), size_t(to - from)), to - from});
    } else {
        // The cut may fall between the halves of a pair, where the bytes have no boundary to cut
        // at, so it is made in UTF-16 and the result is stored anew.
        const QString text = MemoText::fromStore(chunk.bytes);
        appendChunks(chunks, MemoText::toStore(QStringView(text).mid(from, to - from)), chunkBytes);
    }
}

TLineRope TLineRope::sliced(qsizetype from, qsizetype length) const
{
    assert(from >= 0 && length >= 0 && from + length <= size());
    // The whole line shares the body itself, without copying the list.
    if (from == 0 && length == size())
        return *this;
    std::vector<TChunk> parts;
    if (length > 0) {
        const qsizetype first = chunkAt(from);
        const qsizetype last = chunkAt(from + length - 1);
        parts.reserve(size_t(last - first + 1));
        for (qsizetype k = first; k <= last; ++k) {
            const qsizetype start = body_->starts[size_t(k)];
            const TChunk& chunk = body_->chunks[size_t(k)];
            // The range is clipped to each chunk and counted from its start. Units 3 to 9 over
            // chunks starting at 0, 5 and 8 become 3 to 5 of the first, 0 to 3 of the second and 0
            // to 1 of the third.
            appendPart(parts, chunk, std::max(from, start) - start,
                       std::min(from + length, start + chunk.units) - start, body_->chunkBytes);
        }
    }
    return made(std::move(parts), body_->chunkBytes);
}

TLineRope TLineRope::joined(const TLineRope& head, const TLineRope& tail)
{
    // An empty side is dropped whole, so its empty chunk doesn't end up inside the joined line.
    if (tail.size() == 0)
        return head;
    if (head.size() == 0)
        return tail;
    const std::vector<TChunk>& front = head.body_->chunks;
    const std::vector<TChunk>& back = tail.body_->chunks;
    std::vector<TChunk> chunks;
    chunks.reserve(front.size() + back.size() + 1);
    // The last chunk of the head is left out here and the first of the tail below, since both come
    // back in the seam's text. The new rope takes its chunk size from the head.
    chunks.insert(chunks.end(), front.begin(), front.end() - 1);
    const qsizetype last = qsizetype(front.size()) - 1;
    const QString seam = head.textOf(last, last + 1) + tail.textOf(0, 1);
    appendChunks(chunks, MemoText::toStore(seam), head.body_->chunkBytes);
    chunks.insert(chunks.end(), back.begin() + 1, back.end());
    return made(std::move(chunks), head.body_->chunkBytes);
}

// Chunks are cut between code points and a pair is stored whole, so a chunk the range covers
// takes as many bytes as it holds.
qsizetype TLineRope::storedSize(qsizetype from, qsizetype length) const
{
    from = std::clamp<qsizetype>(from, 0, size());
    length = std::clamp<qsizetype>(length, 0, size() - from);
    if (length == 0)
        return 0;
    const qsizetype first = chunkAt(from);
    const qsizetype last = chunkAt(from + length - 1);
    if (first == last)
        return MemoText::storedSize(mid(from, length));
    const qsizetype firstEnd = body_->starts[size_t(first) + 1];
    const qsizetype lastStart = body_->starts[size_t(last)];
    // Only the two end chunks can be cut by the range, so they are measured as text; the chunks
    // between them add their byte counts unread.
    qsizetype bytes = MemoText::storedSize(mid(from, firstEnd - from))
        + MemoText::storedSize(mid(lastStart, from + length - lastStart));
    for (qsizetype k = first + 1; k < last; ++k)
        bytes += qsizetype(body_->chunks[size_t(k)].bytes.size());
    return bytes;
}

std::string TLineRope::bytes() const
{
    std::string bytes;
    bytes.reserve(byteSize());
    for (const TChunk& chunk : body_->chunks)
        bytes.append(chunk.bytes);
    return bytes;
}

std::size_t TLineRope::byteSize() const
{
    std::size_t total = 0;
    for (const TChunk& chunk : body_->chunks)
        total += chunk.bytes.size();
    return total;
}

StoredUnits::TPlace TLineRope::chunkPlace(qsizetype column) const
{
    // With starts 0, 5 and 8, column 6 lies in chunk 1, so the place is the byte size of chunk 0
    // together with column 5.
    const qsizetype chunk = chunkAt(std::clamp<qsizetype>(column, 0, size()));
    std::size_t before = 0;
    for (qsizetype k = 0; k < chunk; ++k)
        before += body_->chunks[size_t(k)].bytes.size();
    return {before, body_->starts[size_t(chunk)]};
}
