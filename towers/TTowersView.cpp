#include "TTowersView.h"

#include "ReadableColour.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

// How many changed rects are marked one by one.
constexpr size_t kMostChangedRects = 8;

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    auto* view = qobject_cast<TTowersView*>(object);
    if (!view || className != QLatin1String("TTowersView"))
        return nullptr;
    return new QAccessibleWidget(view, QAccessible::Graphic);
}

// A frame `width` wide inside `pixels`, as four bands: a pen's stroke of the same rect costs
// several times as much to rasterise.
void paintFrame(QPainter& painter, const QRect& pixels, qreal width, const QColor& colour)
{
    const QRectF outer(pixels);
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRectF(outer.left(), inner.bottom(), outer.width(), width), colour);
    painter.fillRect(QRectF(outer.left(), inner.top(), width, inner.height()), colour);
    painter.fillRect(QRectF(inner.right(), inner.top(), width, inner.height()), colour);
}

// The widget's pixels that cover those device pixels, the last one too where a widget pixel holds
// one and a half of them.
QRect logicalCover(const QRect& pixels, qreal ratio)
{
    return QRectF(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio, pixels.height() / ratio)
        .toAlignedRect();
}

// The device pixels a region of the widget touches.
QRegion devicePixels(const QRegion& region, qreal ratio)
{
    QRegion pixels;
    for (const QRect& rect : region)
        pixels +=
            QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio).toAlignedRect();
    return pixels;
}

}  // namespace

TTowersView::TTowersView(QWidget* parent) : QWidget(parent)
{
    static const bool accessible = (QAccessible::installFactory(&accessibleFor), true);
    Q_UNUSED(accessible);
    setAccessibleName(QStringLiteral("Türme"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Every pixel is painted: nothing of the background need be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTowersView::showTowers(TTowerState state, const std::optional<TTowerFlight>& flight)
{
    state_ = std::move(state);
    flight_ = flight;
    hand_.reset();
    updateChanged();
}

void TTowersView::showHand(THand hand)
{
    hand_ = std::move(hand);
    updateChanged();
}

QRect TTowersView::pixelRect(qreal ratio) const { return QRect(QPoint(0, 0), (QSizeF(size()) * ratio).toSize()); }

const TTowersView::TScaledFont& TTowersView::scaledFont(qreal ratio) const
{
    if (scaledFont_.ratio != ratio || scaledFont_.from != font()) {
        QFont scaled = font();
        scaled.setPixelSize(std::max(1, int(std::lround(QFontInfo(font()).pixelSize() * ratio))));
        scaledFont_ = {font(), ratio, scaled, towerLabelHeight(scaled)};
    }
    return scaledFont_;
}

std::optional<TTowerScene> TTowersView::sceneAt(qreal ratio) const
{
    const TScaledFont& scaled = scaledFont(ratio);
    if (hand_)
        return TTowerScene(pixelRect(ratio), scaled.font, scaled.labelHeight, hand_->position, hand_->marked,
                           hand_->lifted);
    if (state_)
        return TTowerScene(pixelRect(ratio), scaled.font, scaled.labelHeight, *state_, flight_);
    return std::nullopt;
}

// A move changes a few discs and the arrow: only their pixels, old and new, are painted again.
void TTowersView::updateChanged()
{
    const qreal ratio = devicePixelRatioF();
    std::optional<std::vector<QRect>> changed;
    if (scene_ && scene_->isAt(pixelRect(ratio), scaledFont(ratio).font))
        changed =
            hand_ ? scene_->moveTo(hand_->position, hand_->marked, hand_->lifted) : scene_->moveTo(*state_, flight_);
    if (!changed) {
        scene_ = sceneAt(ratio);
        return update();
    }
    // A few rects, each marked on its own: building a region of them first costs more. A jump
    // moves most discs: one rect round them all is marked at once.
    if (changed->size() > kMostChangedRects) {
        const QRect all = std::accumulate(changed->begin(), changed->end(), QRect(), std::bit_or<QRect>());
        return update(logicalCover(all, ratio));
    }
    for (const QRect& pixels : *changed)
        update(logicalCover(pixels, ratio));
}

int TTowersView::towerAt(const QPointF& point) const
{
    const qreal ratio = devicePixelRatioF();
    return ::towerAt(QRect(QPoint(0, 0), (QSizeF(size()) * ratio).toSize()), int(point.x() * ratio));
}

void TTowersView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    emit towerPressed(towerAt(event->position()));
}

void TTowersView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    event->accept();
    emit towerReleased(towerAt(event->position()));
}

QSize TTowersView::sizeHint() const { return towerPictureSize(state_ ? state_->discs() : 1); }
QSize TTowersView::minimumSizeHint() const { return QSize(120, 80); }

// In device pixels (of the screen, or of an image it is rendered into): at 1.5x a logical rect
// would end between pixels and smear its edges. The pegs' numbers are as large as the window's
// text at that scale.
void TTowersView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const QFont& font = scaledFont(ratio).font;
    painter.setFont(font);
    const QRect pixels = pixelRect(ratio);
    if (scene_ && scene_->isAt(pixels, font)) {
        scene_->paint(painter, devicePixels(event->region(), ratio) & pixels);
    } else if (const std::optional<TTowerScene> scene = sceneAt(ratio)) {
        // Painted into another device, or after a resize: the picture for that one.
        scene->paint(painter, devicePixels(event->region(), ratio) & pixels);
    } else {
        paintEmptyTowers(painter, pixels, kNoRunYet);
    }
    if (hasFocus())
        paintFrame(painter, pixels, kFocusFrame, focusFrameColour());
}

// Where the keys go, in the margin the picture keeps: the palette's highlight, lightened where it
// would not stand out against the picture's black.
QColor TTowersView::focusFrameColour() const
{
    return readableOn(palette().color(QPalette::Highlight), TowerColours::background, kLeastContrast);
}

void TTowersView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TTowersView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
