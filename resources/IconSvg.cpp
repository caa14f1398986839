#include "IconSvg.h"

#include <QColor>
#include <QList>

#include <algorithm>

namespace {

// A rectangle of one colour, in pixels.
struct TBlock {
    int x, y, width, height;
    QRgb colour;
};

// The runs of one colour in row y, as blocks one row high; transparent pixels end a run.
QList<TBlock> runsOf(const QImage& argb, int y)
{
    QList<TBlock> runs;
    for (int x = 0; x < argb.width();) {
        const QRgb colour = argb.pixel(x, y);
        int end = x + 1;
        while (end < argb.width() && argb.pixel(end, y) == colour)
            ++end;
        if (qAlpha(colour) != 0)
            runs.append({x, y, end - x, 1, colour});
        x = end;
    }
    return runs;
}

// The blocks, each row's run joined to the block right above it when it spans the same columns
// in the same colour.
QList<TBlock> blocksOf(const QImage& argb)
{
    QList<TBlock> blocks;
    QList<qsizetype> above;  // indices into blocks of the row above's runs
    for (int y = 0; y < argb.height(); ++y) {
        QList<qsizetype> here;
        for (const TBlock& run : runsOf(argb, y)) {
            const auto same = std::find_if(above.begin(), above.end(), [&](qsizetype i) {
                return blocks[i].x == run.x && blocks[i].width == run.width && blocks[i].colour == run.colour;
            });
            if (same != above.end()) {
                ++blocks[*same].height;
                here.append(*same);
            } else {
                blocks.append(run);
                here.append(blocks.size() - 1);
            }
        }
        above = here;
    }
    return blocks;
}

}  // namespace

QByteArray pixelSvg(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const QByteArray width = QByteArray::number(argb.width());
    const QByteArray height = QByteArray::number(argb.height());
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height
        + "\" viewBox=\"0 0 " + width + " " + height + "\" shape-rendering=\"crispEdges\">\n";
    for (const TBlock& block : blocksOf(argb)) {
        svg += "  <rect x=\"" + QByteArray::number(block.x) + "\" y=\"" + QByteArray::number(block.y)
            + "\" width=\"" + QByteArray::number(block.width) + "\" height=\"" + QByteArray::number(block.height)
            + "\" fill=\"" + QColor(block.colour).name().toLatin1() + "\"/>\n";
    }
    return svg + "</svg>\n";
}
