#pragma once

#include "TCount.h"
#include "TLines.h"
#include "TLinesQuery.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

// Columns within one line, in the caller's units (the output box counts UTF-16 units): [begin, end).
struct TColumnRange {
    std::int64_t begin;
    std::int64_t end;

    bool operator==(const TColumnRange&) const = default;
};

// The per-line part of a search, given by the caller, so that case folding and columns stay out of
// the line store. Both must agree: a line has a match for `find` exactly when `count` is not 0.
struct TLineMatch {
    // Matches in the line, not overlapping.
    std::function<std::uint64_t(std::string_view line)> count;
    // Forward: the first match that begins at or after fromColumn. Backward: the last one that
    // ends at or before it. A column past the line's end stands for its end.
    std::function<std::optional<TColumnRange>(std::string_view line, std::int64_t fromColumn, bool forward)> find;
};

// A place in a document: a line index from 0 and a column within it.
struct TTextPlace {
    TCount line;
    std::int64_t column;
};

struct TTextFound {
    TCount line;
    TColumnRange columns;

    bool operator==(const TTextFound&) const = default;
};

// Find next, find previous and count over a document (TLinesDocument: every entry is a line, the
// open remainder included). The line store finds the line (TLinesQuery); the line match finds the
// columns within it. One finder serves one search text: it remembers the count of the nodes it
// has seen, so repeated searches over edited versions of a text cost only what the edits changed,
// and it lets go of the nodes the text it was last asked about no longer holds (TLinesQuery), so
// its memory stays bounded however many versions it searched; make a new one when the search text
// or its case option changes.
class TTextFinder {
public:
    // The end of any line, as a column.
    static constexpr std::int64_t kLineEnd = std::numeric_limits<std::int64_t>::max();

    explicit TTextFinder(TLineMatch match);

    // Forward: the first match beginning at or after `from`; backward: the last one ending at or
    // before it. With wrap, the search goes on from the other end of the document, back to `from`.
    // A line past the last stands for the document's end. O(d log n + log^2 n) (see TLinesQuery),
    // plus the line match's cost for up to three lines.
    [[nodiscard]] std::optional<TTextFound> find(const TLines& document, TTextPlace from, bool forward, bool wrap);
    // Matches in the whole document, exact up to 2^128 - 1. O(d log n).
    [[nodiscard]] TCount count(const TLines& document);
    // What the finder remembers of the texts it searched, the measure of its memory (see
    // TLinesQuery for its bound). O(1).
    [[nodiscard]] TLinesQuery::Remembered remembered() const;

private:
    std::optional<TTextFound> inLine(const TLines& document, TCount line, std::int64_t column, bool forward) const;

    TLineMatch match_;
    TLinesQuery query_;
};
