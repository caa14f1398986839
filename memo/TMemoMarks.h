#pragma once

#include "TCount.h"

#include <QColor>
#include <QString>

#include <vector>

class QPalette;

// Lines the box's owner marks beside the text, the caret and the selection, none of which a mark
// changes: where a window of the owner's stands in the text. Lines are 0-based, `last` included.
// A line mark frames its rows; a range mark tints its rows and bars their left edge. Both show
// with or without the focus.
struct TMemoMark {
    enum class Look { Line, Range };

    Look look;
    TCount first;
    TCount last;
    // What the mark stands for, as a screen reader hears it in the box's description.
    QString note;

    bool operator==(const TMemoMark&) const = default;
    bool covers(TCount line) const { return first <= line && line <= last; }
};

using TMemoMarks = std::vector<TMemoMark>;

// The box's accessible description of its marks: "gezeigter Zug: Zeile 8; gewählter Aufruf:
// Zeilen 1 bis 15" (1-based, as the box numbers lines); empty without marks.
QString marksDescription(const TMemoMarks& marks);

// The marks' colours on a palette: the strong one (frames and bars) the active highlight, shaded
// to stand 3:1 against the text's ground; the tint a quarter of it over the ground, light or dark.
struct TMemoMarkColours {
    QColor strong;
    QColor tint;

    static TMemoMarkColours of(const QPalette& palette);
};
