/*
 * Lays out each ordered pair of the given characters with and without shaping, and reports the two
 * alike only if glyph indexes and positions agree exactly for all pairs.
 */
#include "UnshapedText.h"

#include <QGlyphRun>
#include <QTextLayout>

namespace {

// The glyphs a line of `text` is laid out with, and where they stand.
QList<QGlyphRun> laidOut(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

bool samePlaces(const QList<QGlyphRun>& a, const QList<QGlyphRun>& b)
{
    // A pair split into a different number of glyph runs counts as different, whatever its glyphs.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].glyphIndexes() != b[i].glyphIndexes() || a[i].positions() != b[i].positions())
            return false;
    }
    return true;
}

}  // namespace

bool drawnAlikeUnshaped(const QFont& font, QStringView characters)
{
    const QFont shaped = withShaping(font, true), unshaped = withShaping(font, false);
    // Both orders and doubled characters are tried: "17" gives 11, 17, 71 and 77. Without
    // characters the answer is true.
    for (QChar first : characters) {
        for (QChar second : characters) {
            const QString pair = QString(first) + second;
            if (!samePlaces(laidOut(pair, shaped), laidOut(pair, unshaped)))
                return false;
        }
    }
    return true;
}

QFont withShaping(QFont font, bool shaped)
{
    const int strategy = font.styleStrategy();
    font.setStyleStrategy(
        QFont::StyleStrategy(shaped ? strategy & ~QFont::PreferNoShaping : strategy | QFont::PreferNoShaping));
    return font;
}
