#pragma once

#include <QColor>
#include <QPalette>

// Contrast of text against its ground as WCAG 2 measures it, and the shade of a wanted text
// colour that reads on a given ground.

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double relativeLuminance(const QColor& colour);
// (L1 + 0.05) / (L2 + 0.05) of the lighter L1 over the darker L2: 1 for equal colours, 21 for
// black on white.
double contrastRatio(const QColor& a, const QColor& b);

// The WCAG threshold for normal text.
constexpr double kReadableContrast = 4.5;
// The WCAG threshold for what marks a part of a control, such as a selection's ground.
constexpr double kMarkContrast = 3.0;

// wanted itself where it has `minimum` contrast on ground; else the shade of it nearest to it that
// has, mixed towards white or black, whichever of the two stands out more on ground. There is
// always one for minimum <= 4.5: white or black has at least 4.58:1 on any colour.
QColor readableOn(const QColor& wanted, const QColor& ground, double minimum = kReadableContrast);

// The palette with its selection seen in the active and the inactive window alike: the highlight
// at least kMarkContrast against the ground (Base), its text readable on it. A style's inactive
// highlight is often a grey next to white (Windows' and Wine's), where a selection shown while a
// dialog has the focus, such as a match found, can't be seen. Colours that reach it stay.
QPalette withVisibleSelection(QPalette palette);
