#pragma once

#include "StoredUnits.h"
#include "TByteMatch.h"
#include "TTextFinder.h"

#include <QString>
#include <QStringMatcher>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A search text matched within single lines of UTF-8 text, with or without case: the per-line
// part of a search whose line-by-line part the line store does. Lines are read as the box reads
// them (MemoText: invalid UTF-8 as U+FFFD, a lone surrogate as one unit), so columns agree with
// what it shows. Case folding is Qt's, one code point for one, so a match is as long as the
// search text. A surrogate half with no partner in the search text has no case: it matches the
// same unit, alone or as half of a pair, so a search without case finds all the search with it
// finds. Columns are UTF-16 units.
// A line is read in windows of about windowBytes of its stored bytes, each overlapping the one
// before by the search text's length, so a match across their seams is found, and only what is
// searched is read: a search from a column reads the bytes before it once, to find where it is,
// converting nothing. Where a match of the bytes is a match of the text (keeping case, or an ASCII
// search text ignoring it), a window is searched as it is stored (TByteMatch); other windows are
// converted one at a time. A line the store would not write is converted whole, as Qt reads it.
// An empty search text matches nowhere.
class TTextMatch {
public:
    static constexpr int kWindowBytes = 16 * 1024;

    TTextMatch(const QString& text, Qt::CaseSensitivity caseSensitivity, int windowBytes = kWindowBytes);

    bool empty() const;

    // Matches counted from the line's start, each taken before looking on after its end, so
    // they don't overlap: "aaaa" holds "aa" twice.
    std::uint64_t matchesIn(std::string_view utf8Line) const;
    // The matches of matchesIn() that begin at or after unit `from` of a stretch of a line's
    // stored bytes cut between code points, each wholly inside it, and the unit after the last
    // (`from` when there is none): a long line's chunks are counted so (TChunkCounts). None where
    // the bytes are not the store's.
    struct TRun {
        std::uint64_t matches;
        qsizetype next;
    };
    std::optional<TRun> matchesFrom(std::string_view utf8Bytes, qsizetype from) const;
    // In units: every match's length.
    qsizetype length() const;

    // Forward: the first match that begins at or after fromColumn. Backward: the last match that
    // ends at or before fromColumn. fromColumn is clamped to 0..length of the line. `known` is a
    // code point's start at or before fromColumn, with its column, where the caller knows one (a
    // long line's rope does): the bytes before it are then not read.
    std::optional<TColumnRange> findIn(std::string_view utf8Line, std::int64_t fromColumn, bool forward,
                                       StoredUnits::TPlace known = {0, 0}) const;

private:
    struct TWindow;

    // The first match beginning at or after `from`; the last one ending at or before it; or -1.
    qsizetype indexIn(const QString& line, qsizetype from) const;
    qsizetype lastIndexIn(const QString& line, qsizetype from) const;
    // Whether the halves the core leaves out stand at both ends of a core match at start + lead_.
    bool edgesMatch(const QString& line, qsizetype start) const;

    // The same through windows of the stored line: the outer optional is empty where the line is
    // not as the store writes it, the inner one where there is no match.
    std::optional<std::optional<qsizetype>> forwardIn(std::string_view utf8Line, qsizetype from,
                                                      StoredUnits::TPlace known) const;
    std::optional<std::optional<qsizetype>> backwardIn(std::string_view utf8Line, qsizetype to,
                                                       StoredUnits::TPlace known) const;
    std::optional<TRun> windowedMatchesIn(std::string_view utf8Line, qsizetype from) const;
    // Bytes [begin, end) of the line, read; none where they are not the store's.
    std::optional<TWindow> windowOf(std::string_view utf8Line, std::size_t begin, std::size_t end,
                                    qsizetype column) const;
    // Where the window after (before) this one begins (ends): the search text's length back into
    // (on into) it, so that a match across the seam lies wholly in one of them.
    std::size_t overlapAfter(std::string_view utf8Line, std::size_t end) const;
    std::size_t overlapBefore(std::string_view utf8Line, std::size_t begin) const;
    // Matches in a window: the first beginning at or after unit `from`, the last ending at or
    // before unit `to`, in its units, or -1.
    qsizetype indexInWindow(const TWindow& window, qsizetype from) const;
    qsizetype lastIndexInWindow(const TWindow& window, qsizetype to) const;
    bool bytesMatchIn(const TWindow& window) const;
    // The same on a window's bytes alone, read once, where they turn out to be ASCII; none
    // where they don't, and the window is read as above.
    struct TAsciiCount {
        std::uint64_t matches;
        qsizetype next;                // the unit where a next match may begin
        qsizetype unitsBeforeOverlap;  // the units before the next window begins
    };
    std::optional<TByteMatch::TFound> asciiFind(std::string_view window, qsizetype from) const;
    std::optional<TByteMatch::TFound> asciiFindBack(std::string_view window, qsizetype before) const;
    std::optional<TAsciiCount> asciiCount(std::string_view window, qsizetype from, std::size_t overlap) const;

    QString text_;
    Qt::CaseSensitivity caseSensitivity_;
    // Without case, a low half at the start and a high half at the end are compared apart, as
    // units: the matcher folds a pair's half in the line as part of its pair, but a lone one in
    // the search text as itself. The core is the rest of the text.
    qsizetype lead_ = 0;
    qsizetype trail_ = 0;
    QString core_;
    QStringMatcher matcher_;
    // The search text as stored bytes where matching those is matching the text: keeping case,
    // unless it begins with a low half or ends with a high one (halves of a pair in a line are
    // stored together); ignoring case, where it is all ASCII, in lower case.
    std::optional<TByteMatch> bytes_;
    bool asciiText_ = false;
    // Ignoring case, what a window must not hold for its bytes to be matched: the two characters
    // that fold to ASCII letters (the Kelvin sign to k, the long s to s), where the text has those.
    std::vector<std::string> foldedToAscii_;
    // The bytes a window spans: at least the search text's length in code points of four bytes,
    // so that each window reaches past the overlap with the one before.
    std::size_t windowBytes_;
};
