#pragma once

#include "TMemoModel.h"

#include <QList>
#include <QString>

// The whole lines in a box's view as one text, '\n' between them, as the accessibility layer
// counts it (its offsets are ints): the lines' places in that text, not the text itself, so that
// a 20-million-character line in view costs nothing to place; what is asked of the text is read
// from the model for the range asked.
struct TMemoVisibleText {
    TCount first = 0;
    QList<int> starts;  // the offset of each line in the text
    int size = 0;       // the text's length

    // The lines in the text.
    TCount lineCount() const;
    // The place after the text's last unit.
    TMemoPos end() const;
    // Places before the view map to 0, places after it to the end.
    int offsetOf(TMemoPos pos) const;
    // Offsets are clamped into the text.
    TMemoPos posOf(int offset) const;
    // Units [from, to) of the text, clamped into it. Precondition: the model's text is the one
    // this was made for. Costs what it returns.
    QString text(const TMemoModel& model, int from, int to) const;

    // The model's text between two ordered places, read a line at a time from the lines the model
    // remembers or holds as ropes (never the store's copy of a rope, which would write it whole).
    // Costs the range.
    static QString between(const TMemoModel& model, TMemoPos from, TMemoPos to);
};
