/*
 * Translates between a screen reader's int offsets and the memo's positions. Each call takes the
 * visible text from the view afresh and converts with its offsetOf() and posOf(), so offsets hold
 * only until the view moves. Reading goes straight to model and view; each change is a selection
 * made through the select_ callback.
 */
#include "TMemoAccessible.h"

#include <QAbstractScrollArea>

TMemoAccessible::TMemoAccessible(QAbstractScrollArea* box, const TMemoModel& model, const TMemoView& view,
                                 Select select)
    : QAccessibleWidget(box, QAccessible::EditableText), model_(model), view_(view), select_(std::move(select))
{
}

QWidget* TMemoAccessible::viewport() const { return static_cast<QAbstractScrollArea*>(widget())->viewport(); }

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
    return kind == QAccessible::Value ? view_.visibleText().text : QAccessibleWidget::text(kind);
}

// The base class would offer child widgets such as the viewport; the box counts as one text
// without children.
int TMemoAccessible::childCount() const { return 0; }
QAccessibleInterface* TMemoAccessible::child(int) const { return nullptr; }
int TMemoAccessible::indexOfChild(const QAccessibleInterface*) const { return -1; }
QAccessibleInterface* TMemoAccessible::childAt(int, int) const { return nullptr; }

void TMemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !model_.hasSelection())
        return;
    // One snapshot serves both ends. With "ab\ncd" in view, selecting the whole second line gives
    // 3 and 5.
    const TMemoVisibleText visible = view_.visibleText();
    const auto [from, to] = model_.selection();
    *startOffset = visible.offsetOf(from);
    *endOffset = visible.offsetOf(to);
}

int TMemoAccessible::selectionCount() const { return model_.hasSelection() ? 1 : 0; }

// There is one selection at most, so adding one replaces it.
void TMemoAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TMemoAccessible::removeSelection(int selectionIndex)
{
    // Anchor and caret fall together at the caret; the text stays as it is.
    if (selectionIndex == 0)
        select_(model_.caret(), model_.caret());
}

void TMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const TMemoVisibleText visible = view_.visibleText();
    // Both offsets become positions before select_ runs, because it may scroll and the offsets
    // would then count from another first line. The caret lands at endOffset.
    select_(visible.posOf(startOffset), visible.posOf(endOffset));
}

int TMemoAccessible::cursorPosition() const { return view_.visibleText().offsetOf(model_.caret()); }

void TMemoAccessible::setCursorPosition(int position)
{
    const TMemoPos pos = view_.visibleText().posOf(position);
    select_(pos, pos);
}

QString TMemoAccessible::text(int startOffset, int endOffset) const
{
    // The end is exclusive: 3 to 5 in "ab\ncd" takes two units, "cd".
    return view_.visibleText().text.mid(startOffset, endOffset - startOffset);
}

int TMemoAccessible::characterCount() const { return int(view_.visibleText().text.size()); }

QRect TMemoAccessible::characterRect(int offset) const
{
    const QRect rect = view_.rectAt(view_.visibleText().posOf(offset));
    // A null rectangle is passed on as null; moved to the screen's coordinates it would name a
    // place.
    return rect.isNull() ? QRect() : rect.translated(viewport()->mapToGlobal(QPoint()));
}

int TMemoAccessible::offsetAtPoint(const QPoint& point) const
{
    return view_.visibleText().offsetOf(view_.positionAt(viewport()->mapFromGlobal(point)));
}

void TMemoAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const TMemoVisibleText visible = view_.visibleText();
    // Offsets reach only lines already in view, so the range is selected instead, and the view
    // follows its end.
    select_(visible.posOf(startIndex), visible.posOf(endIndex));
}

// No formatting is reported: an empty string, for an empty run at the offset.
QString TMemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}
