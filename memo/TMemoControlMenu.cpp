#include "TMemoControl.h"

#include <QMenu>

#include <algorithm>

// The control's context menu.

QMenu* TMemoControl::createContextMenu()
{
    // No parent: a menu under the box would take on the box's font and style sheet.
    QMenu* menu = commands_.createMenu();
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
    return menu;
}

// Opened from the keyboard, at the caret, the menu starts on its first item, as Windows' do; a
// screen reader reads that item.
void TMemoControl::showContextMenu(QPoint globalPos, bool fromKeyboard)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(fromKeyboard ? tips_.globalCaretRect().bottomLeft() : globalPos);
    if (!fromKeyboard)
        return;
    const QList<QAction*> actions = menu->actions();
    const auto first = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->isEnabled() && !action->isSeparator();
    });
    if (first != actions.end())
        menu->setActiveAction(*first);
}
