#include "TMemoControl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QMouseEvent>

#include <algorithm>

// The control's mouse buttons and wheel.

// The middle button pastes the selection clipboard where the platform has one; the left button
// selects (TMemoDrag), ending a composition first.
void TMemoControl::mousePress(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const TMemoPos at = view_.positionAt(event->position().toPoint());
        setSelection(at, at);
        clipboard_.paste(true);
        return;
    }
    if (event->button() == Qt::LeftButton)
        QGuiApplication::inputMethod()->commit();
    drag_.press(event);
}

void TMemoControl::wheel(QWheelEvent* event)
{
    qint64 rows = 0;
    if (!event->pixelDelta().isNull()) {
        wheelPixels_ += event->pixelDelta().y();
        rows = wheelPixels_ / view_.rowHeight();
        wheelPixels_ -= int(rows) * view_.rowHeight();
    } else {
        // One notch is 120; finer wheels send parts of it.
        const int perRow = std::max(1, 120 / std::max(1, QApplication::wheelScrollLines()));
        wheelAngle_ += event->angleDelta().y();
        rows = wheelAngle_ / perRow;
        wheelAngle_ %= perRow;
    }
    view_.scrollRows(-rows);
    emit updateRequest();
    event->accept();
}
