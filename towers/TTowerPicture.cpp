/*
 * Paints three pegs and their discs into a rect by building a scene for that rect and the
 * painter's font and painting it once, with the whole rect as its clip. The pegs without discs are
 * painted straight from the layout. towerPictureSize works out a size from the disc count, and
 * towerImage paints a picture of that size into an image. Nothing is kept between calls.
 */
#include "TTowerPicture.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Tuning for towerPictureSize: column width and the range of a disc's height, in pixels.
constexpr int kColumnWidth = 128;
constexpr int kMinDiscHeight = 2;
constexpr int kMaxDiscHeight = 14;
constexpr int kStackHeight = 200;  // what 100 discs get

}  // namespace

void paintTowers(QPainter& painter, const QRect& rect, const TTowerState& state,
                 const std::optional<TTowerFlight>& flight)
{
    TTowerScene(rect, painter.font(), towerLabelHeight(painter.font()), state, flight).paint(painter, rect);
}

void paintTowers(QPainter& painter, const QRect& rect, const TTowerPosition& position, int marked, int lifted)
{
    const QFont& font = painter.font();
    TTowerScene(rect, font, towerLabelHeight(font), position, marked, lifted).paint(painter, rect);
}

int towerAt(const QRect& rect, int x)
{
    // Only the area's left edge and the column width are read, so one disc and no label height do.
    // With the area starting at 10 and columns of 128, x 137 gives 1, x 138 gives 2, and x 500
    // comes to 4 and is clamped to 3.
    const TTowerLayout l(rect, 1, 0);
    if (l.columnWidth <= 0)
        return 1;
    return std::clamp((x - l.area.left()) / l.columnWidth + 1, 1, 3);
}

void paintEmptyTowers(QPainter& painter, const QRect& rect, const QString& note)
{
    painter.save();
    painter.fillRect(rect, TowerColours::background);
    if (TTowerLayout::fits(rect)) {
        const TTowerLayout l(rect, 1, towerLabelHeight(painter.font()));
        l.paintPegs(painter, rect);
        // On a band of the background across the pegs, so that the words read on their own.
        const int margin = TTowerLayout::kMargin;
        const QRect band = l.area.adjusted(margin, l.area.height() / 4, -margin, -l.area.height() / 4);
        const QRect words = painter.boundingRect(band, Qt::AlignCenter | Qt::TextWordWrap, note);
        painter.fillRect(words.adjusted(-margin, -margin, margin, margin).intersected(l.area),
                         TowerColours::background);
        painter.drawText(band, Qt::AlignCenter | Qt::TextWordWrap, note);
    }
    painter.restore();
}

QSize towerPictureSize(int discs)
{
    // 10 discs would get 20 pixels each and are held to 14; 100 get 2; 200 would get 1 and are
    // raised to 2, a stack of 400. The inner max keeps 0 discs from dividing by zero.
    const int discHeight = std::clamp(kStackHeight / std::max(discs, 1), kMinDiscHeight, kMaxDiscHeight);
    const int stack = discHeight * discs;
    // Inverts TTowerLayout's shares: the arrow's band, the floor and the labels around the stack.
    const int share = TTowerLayout::kArrowShare;
    const int area = std::max((stack + 5) * share / (share - 1) + 2, stack + TTowerLayout::kMinArrowBand + 6);
    const int labels = towerLabelHeight(QFont());
    const int margin = TTowerLayout::kMargin;
    return QSize(3 * kColumnWidth + 2 * margin, std::max(area + labels, 3 * labels) + 2 * margin);
}

QImage towerImage(const TTowerState& state, qreal devicePixelRatio)
{
    const QSize size = towerPictureSize(state.discs());
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    // The font towerPictureSize measured the labels in, so that they fit the height it left for
    // them.
    painter.setFont(QFont());
    paintTowers(painter, QRect(QPoint(0, 0), size), state);
    return image;
}
