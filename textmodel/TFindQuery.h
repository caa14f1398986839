#pragma once

#include <QString>

// What the find dialog asks for: the owner of the text does the searching.
struct TFindQuery {
    QString text;
    Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive;
    bool forward = true;  // "Nach unten"
    bool wrap = false;    // past the end (or the start, going up) go on from the other end

    bool operator==(const TFindQuery&) const = default;
};
