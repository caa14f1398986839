#pragma once

#include "TMemoPos.h"

#include <QList>
#include <QString>

// The whole lines in a box's view as one text, '\n' between them, with the mapping between its
// offsets and places in the box's text. For the accessibility layer, whose offsets are ints.
struct TMemoVisibleText {
    TCount first = 0;
    QString text;
    QList<int> starts;  // the offset of each line in text

    // Places before the view map to 0, places after it to the end.
    int offsetOf(TMemoPos pos) const;
    // Offsets are clamped into the text.
    TMemoPos posOf(int offset) const;
};
