#pragma once

#include "StoredUnits.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One long line as a list of chunks of its stored bytes (MemoText's UTF-8), each with its
// length in UTF-16 units, so that reading a range converts only the chunks under it and an edit
// makes new chunks only where it falls: the rest are shared with the line it was made from. A
// 20-million-character line is a few thousand chunks; an edit copies their list (tens of KB),
// not the line. Immutable: copies share everything.
class TLineRope {
public:
    // The stored line, cut into chunks of about `chunkBytes` bytes that point into it; `owner`
    // keeps those bytes alive. None when the bytes are not the store's UTF-8, which a rope can't
    // count. O(bytes), converting nothing.
    static std::optional<TLineRope> of(std::string_view stored, std::shared_ptr<const void> owner, int chunkBytes);

    qsizetype size() const;
    // Precondition: 0 <= column < size(). Converts one chunk.
    QChar at(qsizetype column) const;
    // Units [from, from + length) clipped to the line; converts the chunks under them.
    QString mid(qsizetype from, qsizetype length) const;
    // The line with units [from, from + length) replaced by `with`; converts the chunks the range
    // touches, and the text in its place. Precondition: the range lies in the line.
    TLineRope replaced(qsizetype from, qsizetype length, QStringView with) const;
    // Units [from, from + length) as a rope of their own: the chunks inside are shared, only the
    // two it cuts (when not ASCII) are converted. Precondition: the range lies in the line.
    TLineRope sliced(qsizetype from, qsizetype length) const;
    // `head` then `tail`, sharing the chunks of both: only the two that meet are converted and cut
    // again, so that a surrogate pair whose halves meet there is stored whole.
    static TLineRope joined(const TLineRope& head, const TLineRope& tail);
    // The bytes units [from, from + length) (clipped to the line) take in the store's UTF-8, as
    // MemoText::storedSize counts their text: a pair the range cuts leaves a lone half. Converts at
    // most the two chunks at the range's ends.
    qsizetype storedSize(qsizetype from, qsizetype length) const;
    // The stored bytes of the whole line. O(bytes).
    std::string bytes() const;
    // How many they are, and where the chunk holding unit `column` (the last one for a column
    // past the end) begins in them: a code point's start, whose column the rope knows, so that
    // a search from a column needn't count the units before it. O(chunks).
    std::size_t byteSize() const;
    StoredUnits::TPlace chunkPlace(qsizetype column) const;
    // How many chunks hold the line.
    qsizetype chunkCount() const;

    // A chunk: its stored bytes, cut between code points, what keeps them alive, and their units.
    struct TChunk {
        std::shared_ptr<const void> owner;
        std::string_view bytes;
        qsizetype units;
    };
    // Precondition: 0 <= k < chunkCount(). A chunk an edit left alone is the same in the rope
    // made from it: its bytes at their address, with their owner.
    const TChunk& chunk(qsizetype k) const;

private:
    struct TBody {
        std::vector<TChunk> chunks;
        std::vector<qsizetype> starts;  // the units before each chunk, then the line's size
        int chunkBytes;
    };

    explicit TLineRope(std::shared_ptr<const TBody> body);
    static bool isAscii(const TChunk& chunk);
    static TBody bodyOf(std::vector<TChunk> chunks, int chunkBytes);
    // The chunk holding unit `column`; the last for the line's end.
    qsizetype chunkAt(qsizetype column) const;
    // Chunks [first, last) as text.
    QString textOf(qsizetype first, qsizetype last) const;
    static void appendChunks(std::vector<TChunk>& chunks, const std::string& bytes, int chunkBytes);
    // Units [from, to) of one chunk onto `chunks`.
    static void appendPart(std::vector<TChunk>& chunks, const TChunk& chunk, qsizetype from, qsizetype to, int chunkBytes);
    static TLineRope made(std::vector<TChunk> chunks, int chunkBytes);

    std::shared_ptr<const TBody> body_;
};
