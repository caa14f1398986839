#include "TAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

namespace {

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    auto* announcer = qobject_cast<TAnnouncer*>(object);
    if (!announcer || className != QLatin1String("TAnnouncer"))
        return nullptr;
    return new QAccessibleWidget(announcer, QAccessible::Notification);
}

}  // namespace

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent)
{
    static const bool accessible = (QAccessible::installFactory(&accessibleFor), true);
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
    if (parent)
        parent->window()->installEventFilter(this);
}

// A window shown again shows again what it held shown: a screen reader would take the last text
// for a new one. Hidden with its window, the announcer shows only when it says something.
bool TAnnouncer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == window())
        hide();
    return QWidget::eventFilter(watched, event);
}

// Hidden and shown again, the notification is new to a screen reader even with the same text.
void TAnnouncer::say(const QString& text)
{
    hide();
    setAccessibleName(text);
    show();
}

void TAnnouncer::sayIn(QWidget* widget, const QString& text)
{
    QWidget* window = widget->window();
    auto* announcer = window->findChild<TAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new TAnnouncer(window);
    announcer->say(text);
}
