#include "TTowerLayout.h"

#include "TowerColours.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TTowerLayout::TTowerLayout(const QRect& rect, int discs, int labelHeight)
{
    const QRect inner = rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int shown = std::min(labelHeight, inner.height() / 3);
    area = inner.adjusted(0, 0, 0, -shown);
    labels = QRect(inner.left(), area.bottom() + 1, inner.width(), shown);
    labelInk = std::max(labelHeight, shown);
    columnWidth = area.width() / 3;
    pegWidth = std::max(3, columnWidth / 16);
    const int baseHeight = std::clamp(area.height() / 20, 1, 4);
    floorY = area.bottom() + 1 - baseHeight;
    arrowBand = std::max(kMinArrowBand, area.height() / kArrowShare);
    maxDiscWidth = columnWidth - 4;
    // A few discs in a tall picture stay discs, not blocks.
    discHeight = std::max(0.0, std::min(double(floorY - area.top() - arrowBand) / discs, maxDiscWidth / 4.0));
    minDiscWidth = std::min(maxDiscWidth, std::max(pegWidth + 6, maxDiscWidth / 5));
}

namespace {

// std::lround of a height, which is never negative, without the call into the maths library:
// every move asks for the rows of all discs.
int roundedHeight(double height)
{
    const int whole = int(height);
    return height - whole >= 0.5 ? whole + 1 : whole;
}

}  // namespace

QRect TTowerLayout::discRect(int discs, int disc, int tower, int level) const
{
    const int span = maxDiscWidth - minDiscWidth;
    const int width = discs > 1 ? minDiscWidth + span * (disc - 1) / (discs - 1) : maxDiscWidth;
    const int top = floorY - roundedHeight((level + 1) * discHeight);
    const int bottom = floorY - roundedHeight(level * discHeight);
    return QRect(centerX(tower) - width / 2, top, width, bottom - top);
}

void TTowerLayout::paintPegs(QPainter& painter, const QRegion& clip) const
{
    painter.setPen(TowerColours::label);
    for (int tower = 1; tower <= 3; ++tower) {
        const int x = centerX(tower);
        const QRect peg(x - pegWidth / 2, area.top(), pegWidth, floorY - area.top());
        const QRect base(x - maxDiscWidth / 2, floorY, maxDiscWidth, area.bottom() + 1 - floorY);
        for (const QRect& part : {peg, base}) {
            if (clip.intersects(part))
                painter.fillRect(part, TowerColours::peg);
        }
        // Drawing text costs most of the pegs' paint: only where its line may leave ink.
        const QRect label(x - columnWidth / 2, labels.top(), columnWidth, labels.height());
        const QRect ink(label.left(), label.center().y() - labelInk / 2 - 1, label.width(), labelInk + 2);
        if (clip.intersects(ink))
            painter.drawText(label, Qt::AlignCenter, QString::number(tower));
    }
}

int towerLabelHeight(const QFont& font) { return QFontMetrics(font).height() + 2; }
