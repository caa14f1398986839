#include "TKeptPanelStyle.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// Panels kept: focused or not, in an active window or not, and a size or two.
constexpr qsizetype kKeptPanels = 6;

// The background the widget stands on: that of the nearest of it and its parents that fills one.
QBrush groundOf(const QWidget* widget)
{
    while (!widget->isWindow() && !widget->autoFillBackground())
        widget = widget->parentWidget();
    return widget->palette().brush(widget->backgroundRole());
}

bool isOneColour(const QBrush& brush) { return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255; }

// Whether the painter puts a point on a whole device pixel at the widget's pixel ratio, scaled and
// moved only: a panel kept is the same there as drawn anew (at 1.75x, one a fraction off is not).
bool onWholePixels(const QPainter& painter, QPoint point, qreal ratio)
{
    const QTransform device = painter.deviceTransform();
    const QPointF at = device.map(QPointF(point));
    return device.type() <= QTransform::TxScale && device.m11() == ratio && device.m22() == ratio
        && at.x() == std::floor(at.x()) && at.y() == std::floor(at.y());
}

}  // namespace

void TKeptPanelStyle::keepPanelOf(QLineEdit* edit)
{
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!base)
        return;
    auto* style = new TKeptPanelStyle(base, edit);
    edit->setStyle(style);
    style->updateOpaque();
}

TKeptPanelStyle::TKeptPanelStyle(QStyle* base, QLineEdit* edit)
    : QProxyStyle(base), edit_(edit),
      keeps_(base->name() == QLatin1String("fusion") || base->name() == QLatin1String("windows"))
{
    setParent(edit);
    edit->installEventFilter(this);
}

// The edit paints all of itself while what it stands on is one colour, which its panel comes over.
bool TKeptPanelStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_
        && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange
            || event->type() == QEvent::Show))
        updateOpaque();
    return QProxyStyle::eventFilter(watched, event);
}

void TKeptPanelStyle::updateOpaque() { edit_->setAttribute(Qt::WA_OpaquePaintEvent, isOneColour(groundOf(edit_))); }

void TKeptPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || widget != edit_ || !widget->testAttribute(Qt::WA_OpaquePaintEvent)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QBrush ground = groundOf(widget);
    const qreal ratio = widget->devicePixelRatioF();
    if (!keeps_ || !isOneColour(ground) || !onWholePixels(*painter, option->rect.topLeft(), ratio)) {
        painter->fillRect(option->rect, ground);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->drawPixmap(option->rect.topLeft(), kept(*frame, ground.color(), ratio));
}

// The panel as the base style draws it over its ground, drawn once for each key while it comes back.
const QPixmap& TKeptPanelStyle::kept(const QStyleOptionFrame& option, const QColor& ground, qreal ratio) const
{
    const TKey key{option.rect.size() * ratio,
                   ratio,
                   int(option.state),
                   option.lineWidth,
                   int(option.features),
                   int(option.direction),
                   option.palette.cacheKey(),
                   int(option.palette.currentColorGroup()),
                   ground.rgba()};
    for (qsizetype i = 0; i < panels_.size(); ++i) {
        if (panels_[i].first == key) {
            panels_.move(i, panels_.size() - 1);
            return panels_.last().second;
        }
    }
    QPixmap panel(key.size);
    panel.setDevicePixelRatio(ratio);
    panel.fill(ground);
    QStyleOptionFrame atOrigin(option);
    atOrigin.rect.moveTopLeft(QPoint(0, 0));
    QPainter painter(&panel);
    QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atOrigin, &painter, edit_);
    painter.end();
    if (panels_.size() >= kKeptPanels)
        panels_.removeFirst();
    panels_.append({key, std::move(panel)});
    return panels_.last().second;
}
