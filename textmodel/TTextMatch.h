#pragma once

#include "TTextFinder.h"

#include <QString>
#include <QStringMatcher>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A search text matched within single lines of UTF-8 text, with or without case: the per-line
// part of a search whose line-by-line part the line store does. Lines are read as the box reads
// them (TMemoText: invalid UTF-8 as U+FFFD, a lone surrogate as one unit), so columns agree with
// what it shows. Case folding is Qt's, one code point for one, so a match is as long as the
// search text. A surrogate half with no partner in the search text has no case: it matches the
// same unit, alone or as half of a pair, so a search without case finds all the search with it
// finds. Columns are UTF-16 units.
// An empty search text matches nowhere. Each call is O(length of the line); a count of an ASCII
// search text in an ASCII line, the usual case in a listing, reads the line's bytes as they are.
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
    // The first match beginning at or after `from`; the last one ending at or before it; or -1.
    qsizetype indexIn(const QString& line, qsizetype from) const;
    qsizetype lastIndexIn(const QString& line, qsizetype from) const;
    // Whether the halves the core leaves out stand at both ends of a core match at start + lead_.
    bool edgesMatch(const QString& line, qsizetype start) const;
    // The matches of an ASCII search text in an ASCII line, counted in its bytes; none where
    // either holds other characters.
    std::optional<std::uint64_t> asciiMatchesIn(std::string_view utf8Line) const;

    QString text_;
    Qt::CaseSensitivity caseSensitivity_;
    // Without case, a low half at the start and a high half at the end are compared apart, as
    // units: the matcher folds a pair's half in the line as part of its pair, but a lone one in
    // the search text as itself. The core is the rest of the text.
    qsizetype lead_ = 0;
    qsizetype trail_ = 0;
    QString core_;
    QStringMatcher matcher_;
    // The search text as bytes where it is all ASCII, folded to lower case where case is ignored;
    // empty where it holds other characters.
    std::string ascii_;
};
