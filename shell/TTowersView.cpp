#include "TTowersView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    auto* view = qobject_cast<TTowersView*>(object);
    if (!view || className != QLatin1String("TTowersView"))
        return nullptr;
    return new QAccessibleWidget(view, QAccessible::Graphic);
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

void TTowersView::showTowers(const TTowerState& state, const std::optional<TTowerFlight>& flight)
{
    state_ = state;
    flight_ = flight;
    update();
}

QSize TTowersView::sizeHint() const { return towerPictureSize(state_ ? state_->discs() : 1); }
QSize TTowersView::minimumSizeHint() const { return QSize(120, 80); }

// In device pixels (of the screen, or of an image it is rendered into): at 1.5x a logical rect
// would end between pixels and smear its edges.
void TTowersView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const QRect pixels(QPoint(0, 0), (QSizeF(size()) * ratio).toSize());
    if (state_)
        paintTowers(painter, pixels, *state_, flight_);
    else
        painter.fillRect(pixels, TTowerColours::background);
    // Where the keys go, as a thin frame in the margin the picture keeps.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), ratio));
        painter.drawRect(QRectF(pixels).adjusted(ratio / 2, ratio / 2, -ratio / 2, -ratio / 2));
    }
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
