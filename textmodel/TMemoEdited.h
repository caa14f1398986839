#pragma once

#include "TMemoLines.h"
#include "TMemoPos.h"

#include <QString>

// What one edit, or its undo or redo, did to the box's text, for those who pass it on as it was
// made (a screen reader's text events): the text from start() to removedEnd() of the text before
// became the text from start() to insertedEnd() of the text after. The removed text is kept as
// the step has it: an in-line step's own text, or the step's slices of the store, whose end lines
// may be ropes; so keeping it costs O(1) beyond that text, and reading it costs what is read.
class TMemoEdited {
public:
    // Inside one line: `removed` went from `start`.
    TMemoEdited(quint64 version, TMemoPos start, QString removed, TMemoPos insertedEnd);
    // Across lines: the text from start.column of the first of `lines` to `endColumn` of their
    // last went. Precondition: lines.size() > 0.
    TMemoEdited(quint64 version, TMemoPos start, TMemoLines lines, int endColumn, TMemoPos insertedEnd);

    // The version of the text the edit made.
    quint64 version() const;
    TMemoPos start() const;
    TMemoPos removedEnd() const;
    TMemoPos insertedEnd() const;
    // The removed text between two places of the text before, clipped to [start(), removedEnd()],
    // '\n' between its lines. Costs what it returns (a stored line it reads is converted whole).
    QString removed(TMemoPos from, TMemoPos to) const;

private:
    quint64 version_;
    TMemoPos start_;
    TMemoPos removedEnd_;
    TMemoPos insertedEnd_;
    QString inLine_;    // the removed text of a step inside one line
    TMemoLines lines_;  // the lines a step across lines removed, whole
};
