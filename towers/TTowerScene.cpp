#include "TTowerScene.h"

#include "TowerColours.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// A disc this tall has a rim, and the moved one an outline.
constexpr int kRimFrom = 5;
constexpr int kOutlineFrom = 7;
constexpr int kOutline = 2;
// The smallest number a disc carries, in pixels.
constexpr int kMinNumberSize = 8;

// Up from the top of its tower to the pegs' tops, across, and down onto the other tower, at an
// even speed along the whole way.
QRect flightRect(const TTowerLayout& l, const TTowerState& state, const TTowerFlight& flight)
{
    const TTowerMove& move = flight.move;
    const int n = state.discs();
    const QRect from = l.discRect(n, move.disc, move.fromTower, int(state.tower(move.fromTower).size()) - 1);
    const QRect to = l.discRect(n, move.disc, move.toTower, int(state.tower(move.toTower).size()));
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

// A lifted disc: above its tower, its top at the pegs' tops.
QRect liftedRect(const TTowerLayout& l, const TTowerPosition& position, int disc)
{
    const int tower = position.towerOf(disc);
    QRect rect = l.discRect(position.discs(), disc, tower, int(position.tower(tower).size()) - 1);
    rect.moveTop(l.area.top());
    return rect;
}

// The disc's number on its part left of the peg, where it fits: the column right of the peg stays
// the disc's colour, and the number is drawn without blending, in the picture's own colours.
void paintNumber(QPainter& painter, const TTowerLayout& l, const QRect& inside, int disc)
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

// From above the tower the move left, across, and down onto the tower it went to, in the band
// no stack reaches; the head is wider than a peg.
struct TArrow {
    QRect tail;
    QRect shaft;
    QPolygon head;

    TArrow(const TTowerLayout& l, const TTowerMove& move)
    {
        const int from = l.centerX(move.fromTower);
        const int to = l.centerX(move.toTower);
        const int thickness = std::max(2, l.arrowBand / 6);
        const int shaftY = l.area.top() + l.arrowBand / 2;
        const int tip = l.area.top() + l.arrowBand - 1;
        const int width = std::min(l.arrowBand / 2, l.columnWidth / 3);
        const int tailWidth = std::clamp(thickness, 1, l.pegWidth);
        tail = QRect(from - tailWidth / 2, shaftY, tailWidth, tip - shaftY - width / 2);
        shaft = QRect(std::min(from, to), shaftY, std::abs(to - from), thickness);
        head = QPolygon({QPoint(to - width, shaftY), QPoint(to + width, shaftY), QPoint(to, tip)});
    }
};

void paintArrow(QPainter& painter, const TArrow& arrow)
{
    painter.fillRect(arrow.tail, TowerColours::mark);
    painter.fillRect(arrow.shaft, TowerColours::mark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TowerColours::mark);
    painter.drawPolygon(arrow.head);
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

// A disc tall enough gets a black rim, so that discs of one colour stay apart; the moved one an
// outline in the mark's colour instead.
void TTowerScene::paintDisc(QPainter& painter, const TTowerLayout& l, const TDisc& d, int number)
{
    const QColor& colour = TowerColours::discs[(number - 1) % 4];
    const QRect& disc = d.rect;
    QRect inside = disc;
    if (d.outlined) {
        painter.fillRect(disc, TowerColours::mark);
        inside = disc.adjusted(kOutline, kOutline, -kOutline, -kOutline);
    } else if (disc.height() >= kRimFrom) {
        painter.fillRect(disc, TowerColours::background);
        inside = disc.adjusted(1, 1, -1, -1);
    }
    painter.fillRect(inside, colour);
    paintNumber(painter, l, inside, number);
}

TTowerScene::TTowerScene(const QRect& rect, const QFont& font, int labelHeight, int discCount)
    : rect_(rect), font_(font), discCount_(discCount), discs_(size_t(discCount))
{
    if (TTowerLayout::fits(rect))
        layout_.emplace(rect, discCount, labelHeight);
}

TTowerScene::TTowerScene(const QRect& rect, const QFont& font, int labelHeight, const TTowerState& state,
                         const std::optional<TTowerFlight>& flight)
    : TTowerScene(rect, font, labelHeight, state.discs())
{
    show(state, flight, nullptr);
}

TTowerScene::TTowerScene(const QRect& rect, const QFont& font, int labelHeight, const TTowerPosition& position,
                         int marked, int lifted)
    : TTowerScene(rect, font, labelHeight, position.discs())
{
    show(position, marked, lifted, nullptr);
}

std::optional<std::vector<QRect>> TTowerScene::moveTo(const TTowerState& state,
                                                      const std::optional<TTowerFlight>& flight)
{
    if (state.discs() != discCount_)
        return std::nullopt;
    std::vector<QRect> changed;
    show(state, flight, &changed);
    return changed;
}

std::optional<std::vector<QRect>> TTowerScene::moveTo(const TTowerPosition& position, int marked, int lifted)
{
    if (position.discs() != discCount_)
        return std::nullopt;
    std::vector<QRect> changed;
    show(position, marked, lifted, &changed);
    return changed;
}

void TTowerScene::show(const TTowerState& state, const std::optional<TTowerFlight>& flight, std::vector<QRect>* changed)
{
    if (!layout_)
        return;
    if (flight) {
        const int disc = flight->move.disc;
        place(state.towers(), disc, disc, flightRect(*layout_, state, *flight), changed);
        setArrow(std::nullopt, changed);
    } else {
        place(state.towers(), state.lastMove().value_or(TTowerMove{}).disc, 0, QRect(), changed);
        setArrow(state.lastMove(), changed);
    }
}

void TTowerScene::show(const TTowerPosition& position, int marked, int lifted, std::vector<QRect>* changed)
{
    if (!layout_)
        return;
    place(position.towers(), marked, lifted, lifted != 0 ? liftedRect(*layout_, position, lifted) : QRect(), changed);
    setArrow(std::nullopt, changed);
}

void TTowerScene::place(const TTowers& towers, int marked, int away, const QRect& awayRect, std::vector<QRect>* changed)
{
    const auto put = [&](int disc, const TDisc& next) {
        TDisc& slot = discs_[disc - 1];
        if (changed && (next.rect != slot.rect || next.outlined != slot.outlined))
            changed->insert(changed->end(), {slot.rect, next.rect});
        slot = next;
    };
    away_ = away;
    for (int tower = 1; tower <= 3; ++tower) {
        const std::vector<int>& discs = towers[tower - 1];
        for (int level = 0; level < int(discs.size()); ++level) {
            const int disc = discs[level];
            const TDisc& slot = discs_[disc - 1];
            const bool mark = disc == marked || disc == away;
            if (disc == away)
                put(disc, {awayRect, awayRect.height() >= kOutlineFrom, 0, 0, true});
            else if (slot.tower != tower || slot.level != level || slot.marked != mark) {
                const QRect rect = layout_->discRect(discCount_, disc, tower, level);
                put(disc, {rect, mark && rect.height() >= kOutlineFrom, tower, level, mark});
            }
        }
    }
}

void TTowerScene::setArrow(const std::optional<TTowerMove>& arrow, std::vector<QRect>* changed)
{
    if (arrow == arrow_)
        return;
    // Both arrows lie in the band above the stacks: one rect round them costs less to mark and to
    // clip to than their parts, and little more to fill.
    const QRect before = arrowBounds();
    arrow_ = arrow;
    if (changed)
        changed->push_back(before | arrowBounds());
}

void TTowerScene::paint(QPainter& painter, const QRegion& clip) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& part : clip)
        painter.fillRect(part.intersected(rect_), TowerColours::background);
    if (layout_) {
        layout_->paintPegs(painter, clip);
        // Most discs lie outside a partial paint's bounds; a whole one's holds them all.
        const QRect bounds = clip.boundingRect();
        const bool banded = clip.rectCount() > 1;
        const auto meets = [&](const QRect& rect) {
            return bounds.intersects(rect) && (!banded || clip.intersects(rect));
        };
        for (int disc = 1; disc <= discCount_; ++disc) {
            const TDisc& d = discs_[disc - 1];
            if (disc != away_ && meets(d.rect))
                paintDisc(painter, *layout_, d, disc);
        }
        if (away_ != 0 && meets(discs_[away_ - 1].rect))
            paintDisc(painter, *layout_, discs_[away_ - 1], away_);
        if (arrow_) {
            const TArrow arrow(*layout_, *arrow_);
            if (meets(arrow.tail) || meets(arrow.shaft) || meets(arrow.head.boundingRect()))
                paintArrow(painter, arrow);
        }
    }
    painter.restore();
}

QRect TTowerScene::arrowBounds() const
{
    if (!arrow_ || !layout_)
        return QRect();
    const TArrow arrow(*layout_, *arrow_);
    return arrow.tail | arrow.shaft | arrow.head.boundingRect();
}
