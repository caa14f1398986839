#pragma once

#include "TTextFinder.h"

#include <QString>
#include <QStringMatcher>

#include <cstdint>
#include <optional>
#include <string_view>

// A search text matched within single lines of UTF-8 text, with or without case: the per-line
// part of a search whose line-by-line part the line store does. Lines are read as the box reads
// them (TMemoText: invalid UTF-8 as U+FFFD, a lone surrogate as one unit), so columns agree with
// what it shows. Case folding is Qt's, one code point for one, so a match is as long as the
// search text. Columns are UTF-16 units.
// An empty search text matches nowhere. Each call is O(length of the line).
class TTextMatch {
public:
    TTextMatch(const QString& text, Qt::CaseSensitivity caseSensitivity);

    bool empty() const;

    // Matches counted from the line's start, each taken before looking on after its end, so
    // they don't overlap: "aaaa" holds "aa" twice.
    std::uint64_t matchesIn(std::string_view utf8Line) const;
    bool occursIn(std::string_view utf8Line) const;

    // Forward: the first match that begins at or after fromColumn. Backward: the last match that
    // ends at or before fromColumn. fromColumn is clamped to 0..length of the line.
    std::optional<TColumnRange> findIn(std::string_view utf8Line, std::int64_t fromColumn, bool forward) const;

    // Both of the above for a TTextFinder; the matcher holds a copy of this.
    TLineMatcher lineMatcher() const;

private:
    QString text_;
    Qt::CaseSensitivity caseSensitivity_;
    QStringMatcher matcher_;
};
