#include "TMemoAccessible.h"

#include "TMemo.h"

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
    if (kind == QAccessible::Description) {
        const auto* memo = qobject_cast<const TMemo*>(widget());
        return memo ? marksDescription(memo->marks()) : QString();
    }
    return kind == QAccessible::Value ? view_.visibleText().text : QAccessibleWidget::text(kind);
}

int TMemoAccessible::childCount() const { return 0; }
QAccessibleInterface* TMemoAccessible::child(int) const { return nullptr; }
int TMemoAccessible::indexOfChild(const QAccessibleInterface*) const { return -1; }
QAccessibleInterface* TMemoAccessible::childAt(int, int) const { return nullptr; }

void TMemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !model_.hasSelection())
        return;
    const TMemoVisibleText visible = view_.visibleText();
    const auto [from, to] = model_.selection();
    *startOffset = visible.offsetOf(from);
    *endOffset = visible.offsetOf(to);
}

int TMemoAccessible::selectionCount() const { return model_.hasSelection() ? 1 : 0; }

void TMemoAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TMemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        select_(model_.caret(), model_.caret());
}

void TMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const TMemoVisibleText visible = view_.visibleText();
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
    return view_.visibleText().text.mid(startOffset, endOffset - startOffset);
}

int TMemoAccessible::characterCount() const { return int(view_.visibleText().text.size()); }

QRect TMemoAccessible::characterRect(int offset) const
{
    const QRect rect = view_.rectAt(view_.visibleText().posOf(offset));
    return rect.isNull() ? QRect() : rect.translated(viewport()->mapToGlobal(QPoint()));
}

int TMemoAccessible::offsetAtPoint(const QPoint& point) const
{
    return view_.visibleText().offsetOf(view_.positionAt(viewport()->mapFromGlobal(point)));
}

void TMemoAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const TMemoVisibleText visible = view_.visibleText();
    select_(visible.posOf(startIndex), visible.posOf(endIndex));
}

// A screen reader reads a line as the runs of equal attributes in it: the plain text is one run,
// in the box's font, which the open end after the last character belongs to too.
QString TMemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int count = characterCount();
    if (offset == -1)
        offset = count;
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = count;
    const QFont font = widget()->font();
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / widget()->logicalDpiY();
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;")
        .arg(font.family(), QString::number(points, 'g', 3), font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
             font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

QString TMemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return rowText(offset, -1, startOffset, endOffset);
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString TMemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return rowText(offset, 1, startOffset, endOffset);
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString TMemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return rowText(offset, 0, startOffset, endOffset);
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

QString TMemoAccessible::rowText(int offset, int step, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const TMemoVisibleText visible = view_.visibleText();
    const int size = int(visible.text.size());
    if (offset == -1)
        offset = size;
    if (offset < 0 || offset > size)
        return QString();
    const TMemoRow at = view_.rowOf(visible.posOf(offset));
    const TMemoRow row = view_.stepRows(at, step);
    const bool stepped = step == 0 || row != at;
    if (!stepped || row.line < visible.first || row.line - visible.first >= TCount(visible.starts.size()))
        return QString();
    // A row ends where the next row of its line starts, or its line with the line's break.
    const TMemoRow next = view_.stepRows(row, 1);
    const qsizetype line = qsizetype(row.line - visible.first);
    *startOffset = visible.offsetOf(view_.posInRow(row, 0));
    if (next != row && next.line == row.line)
        *endOffset = visible.offsetOf(view_.posInRow(next, 0));
    else
        *endOffset = line + 1 < visible.starts.size() ? visible.starts[line + 1] : size;
    return visible.text.mid(*startOffset, *endOffset - *startOffset);
}
