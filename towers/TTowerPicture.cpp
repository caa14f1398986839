#include "TTowerPicture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// Tuning for towerPictureSize: column width and the range of a disc's height, in pixels.
constexpr int kColumnWidth = 128;
constexpr int kMinDiscHeight = 2;
constexpr int kMaxDiscHeight = 14;
constexpr int kStackHeight = 200;  // what 100 discs get
constexpr int kMargin = 2;
// Below this the picture has no room for anything but its background.
constexpr int kMinWidth = 30;
constexpr int kMinHeight = 24;
// The band above a full stack where the arrow of the last move goes: a share of the pegs' height,
// at least kMinArrowBand pixels.
constexpr int kArrowShare = 8;
constexpr int kMinArrowBand = 8;
// A disc this tall has a rim, and the moved one an outline.
constexpr int kRimFrom = 5;
constexpr int kOutlineFrom = 7;
constexpr int kOutline = 2;
// The smallest number a disc carries, in pixels.
constexpr int kMinNumberSize = 8;

// Where the parts go within the rect; disc rows count from the floor up.
struct TLayout {
    QRect area;        // pegs and discs
    QRect labels;      // the numbers under the pegs
    int columnWidth;
    int pegWidth;
    int arrowBand;     // the rows at the pegs' tops that no stack reaches
    int floorY;        // first row below the discs
    double discHeight;
    int minDiscWidth;
    int maxDiscWidth;

    int centerX(int tower) const { return area.left() + (tower - 1) * columnWidth + columnWidth / 2; }
};

int labelHeightFor(const QFont& font) { return QFontMetrics(font).height() + 2; }

TLayout layoutFor(const QRect& rect, int discs, int labelHeight)
{
    TLayout l;
    const QRect inner = rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    labelHeight = std::min(labelHeight, inner.height() / 3);
    l.area = inner.adjusted(0, 0, 0, -labelHeight);
    l.labels = QRect(inner.left(), l.area.bottom() + 1, inner.width(), labelHeight);
    l.columnWidth = l.area.width() / 3;
    l.pegWidth = std::max(3, l.columnWidth / 16);
    const int baseHeight = std::clamp(l.area.height() / 20, 1, 4);
    l.floorY = l.area.bottom() + 1 - baseHeight;
    l.arrowBand = std::max(kMinArrowBand, l.area.height() / kArrowShare);
    l.maxDiscWidth = l.columnWidth - 4;
    // A few discs in a tall picture stay discs, not blocks.
    l.discHeight = std::max(0.0, std::min(double(l.floorY - l.area.top() - l.arrowBand) / discs, l.maxDiscWidth / 4.0));
    l.minDiscWidth = std::min(l.maxDiscWidth, std::max(l.pegWidth + 6, l.maxDiscWidth / 5));
    return l;
}

QRect discRect(const TLayout& l, int discs, int disc, int tower, int level)
{
    const int span = l.maxDiscWidth - l.minDiscWidth;
    const int width = discs > 1 ? l.minDiscWidth + span * (disc - 1) / (discs - 1) : l.maxDiscWidth;
    const int top = l.floorY - int(std::lround((level + 1) * l.discHeight));
    const int bottom = l.floorY - int(std::lround(level * l.discHeight));
    return QRect(l.centerX(tower) - width / 2, top, width, bottom - top);
}

// Up from the top of its tower to the pegs' tops, across, and down onto the other tower, at an
// even speed along the whole way.
QRect flightRect(const TLayout& l, const TTowerState& state, const TTowerFlight& flight)
{
    const TTowerMove& move = flight.move;
    const int n = state.discs();
    const QRect from = discRect(l, n, move.disc, move.fromTower, int(state.tower(move.fromTower).size()) - 1);
    const QRect to = discRect(l, n, move.disc, move.toTower, int(state.tower(move.toTower).size()));
    const int rise = from.top() - l.area.top();
    const int across = to.center().x() - from.center().x();
    const int drop = to.top() - l.area.top();
    double way = std::clamp(flight.progress, 0.0, 1.0) * (rise + std::abs(across) + drop);
    QRect disc = from;
    disc.moveTop(from.top() - int(std::lround(std::min<double>(way, rise))));
    way -= std::min<double>(way, rise);
    const double sideways = std::min<double>(way, std::abs(across));
    disc.translate(int(std::lround(across < 0 ? -sideways : sideways)), 0);
    way -= sideways;
    disc.moveTop(disc.top() + int(std::lround(std::min<double>(way, drop))));
    return disc;
}

void paintPegs(QPainter& painter, const TLayout& l)
{
    painter.setPen(TowerColours::label);
    for (int tower = 1; tower <= 3; ++tower) {
        const int x = l.centerX(tower);
        painter.fillRect(QRect(x - l.pegWidth / 2, l.area.top(), l.pegWidth, l.floorY - l.area.top()),
                         TowerColours::peg);
        painter.fillRect(QRect(x - l.maxDiscWidth / 2, l.floorY, l.maxDiscWidth, l.area.bottom() + 1 - l.floorY),
                         TowerColours::peg);
        const QRect label(x - l.columnWidth / 2, l.labels.top(), l.columnWidth, l.labels.height());
        painter.drawText(label, Qt::AlignCenter, QString::number(tower));
    }
}

// The disc's number on its part left of the peg, where it fits: the column right of the peg stays
// the disc's colour, and the number is drawn without blending, in the picture's own colours.
void paintNumber(QPainter& painter, const TLayout& l, const QRect& inside, int disc)
{
    const int size = std::min(inside.height(), QFontInfo(painter.font()).pixelSize());
    if (size < kMinNumberSize)
        return;
    const QRect room(inside.left(), inside.top(), inside.center().x() - l.pegWidth / 2 - 1 - inside.left(),
                     inside.height());
    QFont font = painter.font();
    font.setPixelSize(size);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString text = QString::number(disc);
    if (QFontMetrics(font).horizontalAdvance(text) > room.width())
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(TowerColours::number);
    painter.drawText(room, Qt::AlignCenter, text);
    painter.restore();
}

// A disc tall enough gets a black rim, so that discs of one colour stay apart; the moved one an
// outline in the mark's colour instead.
void paintDisc(QPainter& painter, const TLayout& l, const QRect& disc, int number, bool moved)
{
    const QColor& colour = TowerColours::discs[(number - 1) % 4];
    QRect inside = disc;
    if (moved && disc.height() >= kOutlineFrom) {
        painter.fillRect(disc, TowerColours::mark);
        inside = disc.adjusted(kOutline, kOutline, -kOutline, -kOutline);
    } else if (disc.height() >= kRimFrom) {
        painter.fillRect(disc, TowerColours::background);
        inside = disc.adjusted(1, 1, -1, -1);
    }
    painter.fillRect(inside, colour);
    paintNumber(painter, l, inside, number);
}

// From above the tower the move left, across, and down onto the tower it went to, in the band
// no stack reaches; the head is wider than a peg.
void paintArrow(QPainter& painter, const TLayout& l, const TTowerMove& move)
{
    const int from = l.centerX(move.fromTower);
    const int to = l.centerX(move.toTower);
    const int thickness = std::max(2, l.arrowBand / 6);
    const int shaftY = l.area.top() + l.arrowBand / 2;
    const int tip = l.area.top() + l.arrowBand - 1;
    const int head = std::min(l.arrowBand / 2, l.columnWidth / 3);
    const int tail = std::clamp(thickness, 1, l.pegWidth);
    painter.fillRect(QRect(from - tail / 2, shaftY, tail, tip - shaftY - head / 2), TowerColours::mark);
    painter.fillRect(QRect(std::min(from, to), shaftY, std::abs(to - from), thickness), TowerColours::mark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TowerColours::mark);
    painter.drawPolygon(QPolygon({QPoint(to - head, shaftY), QPoint(to + head, shaftY), QPoint(to, tip)}));
    painter.setBrush(Qt::NoBrush);
}

// A lifted disc: above its tower, its top at the pegs' tops.
QRect liftedRect(const TLayout& l, const TTowerPosition& position, int disc)
{
    const int tower = position.towerOf(disc);
    QRect rect = discRect(l, position.discs(), disc, tower, int(position.tower(tower).size()) - 1);
    rect.moveTop(l.area.top());
    return rect;
}

// The stacks of `towers`, `marked` outlined, but `away`, a disc off its stack (0 for none): that
// one is painted outlined where awayAt(layout) puts it; with `move`, its arrow.
template <class AwayAt>
void paintPicture(QPainter& painter, const QRect& rect, const TTowers& towers, int discCount, int marked, int away,
                  AwayAt awayAt, const std::optional<TTowerMove>& move)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, TowerColours::background);
    if (rect.width() >= kMinWidth && rect.height() >= kMinHeight) {
        const TLayout l = layoutFor(rect, discCount, labelHeightFor(painter.font()));
        paintPegs(painter, l);
        for (int tower = 1; tower <= 3; ++tower) {
            const std::vector<int>& discs = towers[tower - 1];
            for (size_t level = 0; level < discs.size(); ++level) {
                const int disc = discs[level];
                if (disc == away)
                    continue;
                paintDisc(painter, l, discRect(l, discCount, disc, tower, int(level)), disc, disc == marked);
            }
        }
        if (away != 0)
            paintDisc(painter, l, awayAt(l), away, true);
        else if (move)
            paintArrow(painter, l, *move);
    }
    painter.restore();
}

}  // namespace

void paintTowers(QPainter& painter, const QRect& rect, const TTowerState& state,
                 const std::optional<TTowerFlight>& flight)
{
    const std::optional<TTowerMove> moved = flight ? std::optional(flight->move) : state.lastMove();
    paintPicture(
        painter, rect, state.towers(), state.discs(), moved ? moved->disc : 0, flight ? flight->move.disc : 0,
        [&](const TLayout& l) { return flightRect(l, state, *flight); }, moved);
}

void paintTowers(QPainter& painter, const QRect& rect, const TTowerPosition& position, int marked, int lifted)
{
    paintPicture(
        painter, rect, position.towers(), position.discs(), marked, lifted,
        [&](const TLayout& l) { return liftedRect(l, position, lifted); }, std::nullopt);
}

int towerAt(const QRect& rect, int x)
{
    const TLayout l = layoutFor(rect, 1, 0);
    if (l.columnWidth <= 0)
        return 1;
    return std::clamp((x - l.area.left()) / l.columnWidth + 1, 1, 3);
}

void paintEmptyTowers(QPainter& painter, const QRect& rect, const QString& note)
{
    painter.save();
    painter.fillRect(rect, TowerColours::background);
    if (rect.width() >= kMinWidth && rect.height() >= kMinHeight) {
        const TLayout l = layoutFor(rect, 1, labelHeightFor(painter.font()));
        paintPegs(painter, l);
        // On a band of the background across the pegs, so that the words read on their own.
        const QRect band = l.area.adjusted(kMargin, l.area.height() / 4, -kMargin, -l.area.height() / 4);
        const QRect words = painter.boundingRect(band, Qt::AlignCenter | Qt::TextWordWrap, note);
        painter.fillRect(words.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersected(l.area),
                         TowerColours::background);
        painter.drawText(band, Qt::AlignCenter | Qt::TextWordWrap, note);
    }
    painter.restore();
}

QSize towerPictureSize(int discs)
{
    const int discHeight = std::clamp(kStackHeight / std::max(discs, 1), kMinDiscHeight, kMaxDiscHeight);
    const int stack = discHeight * discs;
    // Inverts layoutFor's shares: the arrow's band, the floor and the labels around the stack.
    const int area = std::max((stack + 5) * kArrowShare / (kArrowShare - 1) + 2, stack + kMinArrowBand + 6);
    const int labels = labelHeightFor(QFont());
    return QSize(3 * kColumnWidth + 2 * kMargin, std::max(area + labels, 3 * labels) + 2 * kMargin);
}

QImage towerImage(const TTowerState& state, qreal devicePixelRatio)
{
    const QSize size = towerPictureSize(state.discs());
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    painter.setFont(QFont());
    paintTowers(painter, QRect(QPoint(0, 0), size), state);
    return image;
}
