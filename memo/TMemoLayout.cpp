/*
 * Breaks text into rows of one fixed height and keeps the results in a cache keyed by the text
 * alone. Since font and width aren't in the key, a change of either has to empty the cache.
 * Layouts are shared, so those a caller holds outlive that and stay as they were laid out.
 */
#include "TMemoLayout.h"

#include <QFontMetrics>
#include <QTextOption>

#include <algorithm>

void TMemoLayout::setFont(const QFont& font)
{
    font_ = font;
    rowHeight_ = std::max(1, QFontMetrics(font).height());
    cache_.clear();
}

void TMemoLayout::setWidth(int width)
{
    // Clamped before the comparison, so that going from 0 to a negative width keeps the cache.
    width = std::max(1, width);
    if (width == width_)
        return;
    width_ = width;
    cache_.clear();
}

void TMemoLayout::setCapacity(qsizetype layouts) { capacity_ = std::max<qsizetype>(1, layouts); }
int TMemoLayout::rowHeight() const { return rowHeight_; }

TMemoLayout::Layout TMemoLayout::of(const QString& text) const
{
    if (const auto found = cache_.constFind(text); found != cache_.cend())
        return *found;
    // A full cache is dropped whole, which needs no record of use; a lower capacity takes effect
    // here, at the next text not found.
    if (cache_.size() >= capacity_)
        cache_.clear();
    Layout layout = build(text, {});
    cache_.insert(text, layout);
    return layout;
}

TMemoLayout::Layout TMemoLayout::withPreedit(QStringView text, int at, const QString& preedit) const
{
    // The range counts in the text after the insertion: two characters inserted at 3 are
    // underlined at 3 and 4.
    QTextLayout::FormatRange underline;
    underline.start = at;
    underline.length = preedit.size();
    underline.format.setFontUnderline(true);
    return build(text.toString().insert(at, preedit), {underline});
}

TMemoLayout::Layout TMemoLayout::build(const QString& text,
                                       const QList<QTextLayout::FormatRange>& formats) const
{
    auto layout = std::make_shared<TMemoLaidOut>(text, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width_);
        // Placed by row number and not by the line's own height, so that glyphs from a taller
        // fallback font can't shift the rows below.
        line.setPosition(QPointF(0, row * rowHeight_));
    }
    layout->endLayout();
    return layout;
}

int TMemoLayout::rowEnd(const QTextLayout& layout, int row, bool continues)
{
    const QTextLine line = layout.lineAt(row);
    const int end = line.textStart() + line.textLength();
    const bool wrapped = continues || row + 1 < layout.lineCount();
    // For "ab cd" wrapped after the blank, the first row ends at 3 and the caret goes to 2. An
    // empty row has no character of its own to test.
    if (wrapped && end > line.textStart() && layout.text().at(end - 1).isSpace())
        return end - 1;
    return end;
}
