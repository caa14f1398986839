#pragma once

#include "TOutput.h"

// The text of an output box as a document: the text split at its line breaks. A document is never
// empty; its last entry is the open remainder after the last line break, empty when the text ends
// in one. The rules here are the single definition of counting and appending that a windowless
// run and the editable box both keep.
class TOutputLines : public TOutput {
public:
    // The empty text: one empty remainder.
    [[nodiscard]] static TLines emptyDocument();

    // Lines of the text, the empty remainder after the last line break not counted:
    // "" counts 0, "a" 1, "a\n" 1, "a\n\n" 2. Precondition: !document.empty().
    [[nodiscard]] static TCount countOf(const TLines& document);

    // The document with lines appended, each as a line of its own: an unfinished last line is
    // ended first, and the result ends in a line break. O(log n).
    [[nodiscard]] static TLines appended(const TLines& document, const TLines& lines);

    void clear() override;
    void add(const TLines& lines) override;
    TCount lineCount() const override;

    const TLines& document() const;

private:
    TLines document_ = emptyDocument();
};
