#include "TAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>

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
