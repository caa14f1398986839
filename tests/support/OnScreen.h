#pragma once

#include <QBackingStore>
#include <QImage>
#include <QWidget>

// What the window's backing store holds where `widget` is, in device pixels, as RGB32: what the
// paints made so far left on screen. Null where the platform's store is no image. Fetched anew at
// each call: at a pixel ratio other than 1 a paint may make the store's image anew.
inline QImage onScreen(const QWidget* widget)
{
    const QWidget* window = widget->window();
    auto* store = dynamic_cast<QImage*>(window->backingStore()->paintDevice());
    if (!store)
        return {};
    const qreal ratio = widget->devicePixelRatioF();
    const QRect inWindow(QPointF(widget->mapTo(window, QPoint(0, 0)) * ratio).toPoint(),
                         (QSizeF(widget->size()) * ratio).toSize());
    return store->copy(inWindow).convertToFormat(QImage::Format_RGB32);
}

// The widget painted whole, as onScreen() gives it.
inline QImage paintedWhole(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }
