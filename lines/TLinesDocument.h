#pragma once

#include "TCount.h"
#include "TLines.h"

// A text as a document: the text split at its line breaks. A document is never empty; its last
// entry is the open remainder after the last line break, empty when the text ends in one. The
// rules here are the single definition of counting and appending lines that every holder of a
// text keeps, with a window or without.
class TLinesDocument {
public:
    // The empty text: one empty remainder.
    [[nodiscard]] static TLines emptyDocument();

    // Lines of the text, the empty remainder after the last line break not counted:
    // "" counts 0, "a" 1, "a\n" 1, "a\n\n" 2. Precondition: !document.empty(). O(log n).
    [[nodiscard]] static TCount lineCount(const TLines& document);

    // The document with lines appended, each as a line of its own: an unfinished last line is
    // ended first, and the result ends in a line break. O(log n).
    [[nodiscard]] static TLines appended(const TLines& document, const TLines& lines);
};
