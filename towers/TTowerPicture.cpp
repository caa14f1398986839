#include "TTowerPicture.h"

#include <QPainter>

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

// Where the parts go within the rect; disc rows count from the floor up.
struct TLayout {
    QRect area;        // pegs and discs
    QRect labels;      // the numbers under the pegs
    int columnWidth;
    int pegWidth;
    int floorY;        // first row below the discs
    double discHeight;
    int minDiscWidth;
    int maxDiscWidth;

    int centerX(int tower) const { return area.left() + (tower - 1) * columnWidth + columnWidth / 2; }
};

TLayout layoutFor(const QRect& rect, int discs)
{
    TLayout l;
    const QRect inner = rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int labelHeight = std::clamp(inner.height() / 5, 8, 18);
    l.area = inner.adjusted(0, 0, 0, -labelHeight);
    l.labels = QRect(inner.left(), l.area.bottom() + 1, inner.width(), labelHeight);
    l.columnWidth = l.area.width() / 3;
    l.pegWidth = std::max(3, l.columnWidth / 16);
    const int baseHeight = std::clamp(l.area.height() / 20, 1, 4);
    l.floorY = l.area.bottom() + 1 - baseHeight;
    const int pegAbove = std::max(2, l.area.height() / 12);  // the peg shows above a full stack
    l.maxDiscWidth = l.columnWidth - 4;
    // A few discs in a tall picture stay discs, not blocks.
    l.discHeight = std::min(double(l.floorY - l.area.top() - pegAbove) / discs, l.maxDiscWidth / 4.0);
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

// A disc tall enough gets a black rim, so that discs of one colour stay apart.
void paintDisc(QPainter& painter, const QRect& disc, const QColor& colour)
{
    if (disc.height() >= 5) {
        painter.fillRect(disc, TowerColours::background);
        painter.fillRect(disc.adjusted(1, 1, -1, -1), colour);
    } else {
        painter.fillRect(disc, colour);
    }
}

// A lifted disc: above its tower, its top at the pegs' tops.
QRect liftedRect(const TLayout& l, const TTowerPosition& position, int disc)
{
    const int tower = position.towerOf(disc);
    QRect rect = discRect(l, position.discs(), disc, tower, int(position.tower(tower).size()) - 1);
    rect.moveTop(l.area.top());
    return rect;
}

// The stacks of `towers`, `marked` in red, but `away`, a disc off its stack (0 for none): that one
// is painted red where awayAt(layout) puts it.
template <class AwayAt>
void paintPicture(QPainter& painter, const QRect& rect, const TTowers& towers, int discCount, int marked, int away,
                  AwayAt awayAt)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, TowerColours::background);
    if (rect.width() >= kMinWidth && rect.height() >= kMinHeight) {
        const TLayout l = layoutFor(rect, discCount);
        QFont font = painter.font();
        font.setPixelSize(std::max(6, l.labels.height() - 4));
        painter.setFont(font);
        paintPegs(painter, l);
        for (int tower = 1; tower <= 3; ++tower) {
            const std::vector<int>& discs = towers[tower - 1];
            for (size_t level = 0; level < discs.size(); ++level) {
                const int disc = discs[level];
                if (disc == away)
                    continue;
                const QColor& colour = disc == marked ? TowerColours::moved : TowerColours::discs[(disc - 1) % 4];
                paintDisc(painter, discRect(l, discCount, disc, tower, int(level)), colour);
            }
        }
        if (away != 0)
            paintDisc(painter, awayAt(l), TowerColours::moved);
    }
    painter.restore();
}

}  // namespace

void paintTowers(QPainter& painter, const QRect& rect, const TTowerState& state,
                 const std::optional<TTowerFlight>& flight)
{
    const std::optional<TTowerMove> moved = flight ? std::optional(flight->move) : state.lastMove();
    paintPicture(painter, rect, state.towers(), state.discs(), moved ? moved->disc : 0, flight ? flight->move.disc : 0,
                 [&](const TLayout& l) { return flightRect(l, state, *flight); });
}

void paintTowers(QPainter& painter, const QRect& rect, const TTowerPosition& position, int marked, int lifted)
{
    paintPicture(painter, rect, position.towers(), position.discs(), marked, lifted,
                 [&](const TLayout& l) { return liftedRect(l, position, lifted); });
}

int towerAt(const QRect& rect, int x)
{
    const TLayout l = layoutFor(rect, 1);
    if (l.columnWidth <= 0)
        return 1;
    return std::clamp((x - l.area.left()) / l.columnWidth + 1, 1, 3);
}

QSize towerPictureSize(int discs)
{
    const int discHeight = std::clamp(kStackHeight / std::max(discs, 1), kMinDiscHeight, kMaxDiscHeight);
    const int stack = discHeight * discs;
    // Inverts layoutFor's shares: the peg's top, the floor and the labels around the stack.
    const int area = (stack + 4) * 12 / 11 + 2;
    const int labels = std::clamp((area + 8) / 4, 8, 18);
    return QSize(3 * kColumnWidth + 2 * kMargin, area + labels + 2 * kMargin);
}

QImage towerImage(const TTowerState& state, qreal devicePixelRatio)
{
    const QSize size = towerPictureSize(state.discs());
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    paintTowers(painter, QRect(QPoint(0, 0), size), state);
    return image;
}
