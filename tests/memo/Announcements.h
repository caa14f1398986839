#pragma once

#include "TAnnouncer.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

// The texts said to screen readers while a recorder lives: each time an announcer shows (which is
// what tells a screen reader), the name its accessible interface has then, if that interface is a
// notification. Qt sends accessibility events only with a platform bridge active, which the
// offscreen platform has not; the show is what those events follow.
class TAnnouncements : public QObject {
public:
    TAnnouncements() { QCoreApplication::instance()->installEventFilter(this); }

    const QStringList& said() const { return said_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TAnnouncer*>(watched)) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(watched);
            if (iface && iface->role() == QAccessible::Notification)
                said_.append(iface->text(QAccessible::Name));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QStringList said_;
};
