#include "TMemoAccessible.h"

#include "TMemo.h"

TMemoAccessible::TMemoAccessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

QAccessibleInterface* TMemoAccessible::create(const QString& className, QObject* object)
{
    auto* memo = qobject_cast<TMemo*>(object);
    return memo && className == QLatin1String("TMemo") ? new TMemoAccessible(memo) : nullptr;
}

TMemo* TMemoAccessible::memo() const { return static_cast<TMemo*>(widget()); }

void* TMemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TMemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString TMemoAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Value ? memo()->visibleText().text : QAccessibleWidget::text(kind);
}

void TMemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !memo()->hasSelection())
        return;
    const TMemoVisibleText visible = memo()->visibleText();
    const auto [from, to] = memo()->selection();
    *startOffset = visible.offsetOf(from);
    *endOffset = visible.offsetOf(to);
}

int TMemoAccessible::selectionCount() const { return memo()->hasSelection() ? 1 : 0; }

void TMemoAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TMemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        memo()->setSelection(memo()->caret(), memo()->caret());
}

void TMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const TMemoVisibleText visible = memo()->visibleText();
    memo()->setSelection(visible.posOf(startOffset), visible.posOf(endOffset));
}

int TMemoAccessible::cursorPosition() const
{
    return memo()->visibleText().offsetOf(memo()->caret());
}

void TMemoAccessible::setCursorPosition(int position)
{
    const TMemoPos pos = memo()->visibleText().posOf(position);
    memo()->setSelection(pos, pos);
}

QString TMemoAccessible::text(int startOffset, int endOffset) const
{
    return memo()->visibleText().text.mid(startOffset, endOffset - startOffset);
}

int TMemoAccessible::characterCount() const { return int(memo()->visibleText().text.size()); }

QRect TMemoAccessible::characterRect(int offset) const
{
    const QRect rect = memo()->rectAt(memo()->visibleText().posOf(offset));
    return rect.isNull() ? QRect() : rect.translated(memo()->viewport()->mapToGlobal(QPoint()));
}

int TMemoAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = memo()->viewport()->mapFromGlobal(point);
    return memo()->visibleText().offsetOf(memo()->positionAt(local));
}

void TMemoAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const TMemoVisibleText visible = memo()->visibleText();
    memo()->setSelection(visible.posOf(startIndex), visible.posOf(endIndex));
}

QString TMemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}
