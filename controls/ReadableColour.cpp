/*
 * Turns colours into luminances and contrast ratios, then uses those to move a colour until it
 * reads on its ground. The palette pass runs the same search twice per colour group: first for the
 * highlight against Base, then for the highlighted text against the highlight just found.
 */
#include "ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve for one channel in 0 to 1: 0.5 gives about 0.214.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The shades are tried in this many steps from wanted to white or black: fine enough that no
// step is visible, and a palette change computes them only once.
constexpr int kShadeSteps = 256;

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    // Opacity stays that of from; only the colour channels move.
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())), from.alphaF());
}

}  // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Taking max and min makes the argument order irrelevant, and 0.05 keeps the divisor above
    // zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& ground, double minimum)
{
    if (contrastRatio(wanted, ground) >= minimum)
        return wanted;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor& towards = contrastRatio(white, ground) >= contrastRatio(black, ground) ? white : black;
    // Contrast may dip first, where the shade passes the ground's luminance, so steps are tried in
    // order; step 256 would be towards itself.
    for (int step = 1; step < kShadeSteps; ++step) {
        const QColor shade = mixed(wanted, towards, double(step) / kShadeSteps);
        if (contrastRatio(shade, ground) >= minimum)
            return shade;
    }
    return towards;
}

QPalette withVisibleSelection(QPalette palette)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor ground = palette.color(group, QPalette::Base);
        const QColor wanted = palette.color(group, QPalette::Highlight);
        // Skipping here leaves the group's HighlightedText as it was too.
        if (contrastRatio(wanted, ground) >= kMarkContrast)
            continue;
        const QColor highlight = readableOn(wanted, ground, kMarkContrast);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText,
                         readableOn(palette.color(group, QPalette::HighlightedText), highlight));
    }
    return palette;
}
