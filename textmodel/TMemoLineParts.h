#pragma once

#include "TMemoLine.h"
#include "TMemoPos.h"

#include <QString>

// The text between two ordered places, '\n' between its lines, with each line as `lineAt(index)`
// gives it (a TMemoLine) and only the part of it in the range read: costs the range, plus what
// lineAt costs for each line.
template <class LineAt>
QString joinedParts(TMemoPos from, TMemoPos to, LineAt lineAt)
{
    QString text;
    for (TCount line = from.line; line <= to.line; ++line) {
        const TMemoLine whole = lineAt(line);
        const int begin = line == from.line ? from.column : 0;
        const int end = line == to.line ? to.column : whole.size();
        if (line != from.line)
            text += u'\n';
        text += whole.mid(begin, end - begin);
    }
    return text;
}
