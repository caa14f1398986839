#pragma once

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <string_view>

// A line's stored bytes (MemoText's UTF-8) measured in the UTF-16 units the box reads them as,
// without converting them: so a long line can be cut, counted and searched in stretches. Bytes
// are counted only where they are what the store writes: well-formed UTF-8, each lone surrogate
// as its three bytes, a pair never as two of them. Anything else Qt reads otherwise (a broken
// sequence as one U+FFFD a byte), and is left to a whole conversion.
namespace StoredUnits {

// The UTF-16 units of the bytes, or -1 where they are not what the store writes.
qsizetype unitsOf(std::string_view bytes);
bool isAscii(std::string_view bytes);
// How many of the bytes from `from` on, at most `most`, are ASCII.
std::size_t asciiRun(std::string_view bytes, std::size_t from, std::size_t most);

// Where a stretch of about `size` bytes from `from` ends: at the start of a code point, past
// `from` where there is one.
std::size_t cutAfter(std::string_view bytes, std::size_t from, std::size_t size);
// Where a stretch of about `size` bytes ending at `to` begins: at the start of a code point.
std::size_t cutBefore(std::string_view bytes, std::size_t to, std::size_t size);
// The place `count` code points on from (back from) the code point start `at`, or the end.
std::size_t codePointsAfter(std::string_view bytes, std::size_t at, qsizetype count);
std::size_t codePointsBefore(std::string_view bytes, std::size_t at, qsizetype count);

// A code point's start in the bytes, and the units before it.
struct TPlace {
    std::size_t byte;
    qsizetype column;
};
// The start of the code point holding unit `column` (the pair holding it, where it is a pair's
// low half), or the end for a column past it; none where the bytes read are not the store's.
// Counted on from `known`, a code point's start at or before it, whose column is known: O(bytes
// between them).
std::optional<TPlace> placeOf(std::string_view bytes, qsizetype column, TPlace known = {0, 0});

}  // namespace StoredUnits
