/*
 * Has Qt describe these sliders to screen readers through a plain widget interface with the slider
 * role.
 */
#include "TWordedSlider.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    auto* slider = qobject_cast<TWordedSlider*>(object);
    if (!slider || className != QLatin1String("TWordedSlider"))
        return nullptr;
    return new QAccessibleWidget(slider, QAccessible::Slider);
}

}  // namespace

TWordedSlider::TWordedSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    // A static is initialised once, so further sliders don't install the factory again.
    static const bool accessible = (QAccessible::installFactory(&accessibleFor), true);
    Q_UNUSED(accessible);
}
