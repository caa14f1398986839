/*
 * Presents the box to screen readers as an editable text made of what the view gives as
 * visibleText(), not of all its lines. Offsets count within that text, which is fetched anew at
 * each call, so an offset holds only as long as the view's text stays the same. posOf() and
 * offsetOf() translate between offsets and places in the model. Changes of caret or selection go
 * out through select_, as the model is only read here. Questions about lines are answered from the
 * view's rows, those about other boundaries by Qt's rules on a short stretch around the offset.
 */
#include "TMemoAccessible.h"

#include <QAbstractScrollArea>

#include <algorithm>

namespace {

// A stretch of the box's text as a text interface of its own, so that Qt's own rules for
// characters, words, sentences and paragraphs run on it rather than on every line in view.
class TStretch : public QAccessibleTextInterface {
public:
    explicit TStretch(QString text) : text_(std::move(text)) {}

    QString text(int startOffset, int endOffset) const override
    {
        return text_.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(text_.size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // aroundOffset() turns -1 and -2 into plain offsets before it asks, so this zero isn't taken
    // for the caret.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = -1;
        return QString();
    }

private:
    QString text_;
};

}  // namespace

TMemoAccessible::TMemoAccessible(QAbstractScrollArea* box, const TMemoModel& model, const TMemoView& view,
                                 const TMemoMarks& marks, Select select)
    : QAccessibleWidget(box, QAccessible::EditableText), model_(model), view_(view), marks_(marks),
      select_(std::move(select))
{
}

// The cast holds because the constructor accepts nothing but a QAbstractScrollArea as the widget.
QWidget* TMemoAccessible::viewport() const { return static_cast<QAbstractScrollArea*>(widget())->viewport(); }

void* TMemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt reaches the text methods through this answer; without it the box would count as a widget
    // without text.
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
    if (kind == QAccessible::Description)
        return marksDescription(marks_);
    if (kind != QAccessible::Value)
        return QAccessibleWidget::text(kind);
    // The value is the rows in view: from the start of the top row, which may lie in the middle of
    // a wrapped line, to the end of the last row.
    const TMemoVisibleText visible = view_.visibleText();
    const TMemoRow top = view_.topRow();
    const int from = visible.offsetOf(view_.posInRow(top, 0));
    // From the first of 10 rows to the last it is 9 steps, hence the - 1.
    return visible.text(model_, from, rowEnd(visible, view_.stepRows(top, view_.visibleRows() - 1)));
}

// QAccessibleWidget would report child widgets such as the viewport. All four methods deny them
// alike, so that a screen reader finds the text on the box itself.
int TMemoAccessible::childCount() const { return 0; }
QAccessibleInterface* TMemoAccessible::child(int) const { return nullptr; }
int TMemoAccessible::indexOfChild(const QAccessibleInterface*) const { return -1; }
QAccessibleInterface* TMemoAccessible::childAt(int, int) const { return nullptr; }

// Both offsets are set before the check, so an unknown index or a missing selection yields the
// empty range 0 to 0.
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

// The model has one selection at most, so adding one replaces it.
void TMemoAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TMemoAccessible::removeSelection(int selectionIndex)
{
    // Anchor and caret on the same place make an empty selection and leave the caret where it is.
    if (selectionIndex == 0)
        select_(model_.caret(), model_.caret());
}

void TMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const TMemoVisibleText visible = view_.visibleText();
    // The start becomes the anchor and the end the caret. Both are looked up in the same visible
    // text before select_ can move the view.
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
    return view_.visibleText().text(model_, startOffset, endOffset);
}

int TMemoAccessible::characterCount() const { return view_.visibleText().size; }

QRect TMemoAccessible::characterRect(int offset) const
{
    const QRect rect = view_.rectAt(view_.visibleText().posOf(offset));
    // The view's rectangle is relative to the viewport, Qt wants screen coordinates. A null one is
    // returned unmoved, so that it doesn't carry the viewport's corner as a place.
    return rect.isNull() ? QRect() : rect.translated(viewport()->mapToGlobal(QPoint()));
}

int TMemoAccessible::offsetAtPoint(const QPoint& point) const
{
    return view_.visibleText().offsetOf(view_.positionAt(viewport()->mapFromGlobal(point)));
}

void TMemoAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const TMemoVisibleText visible = view_.visibleText();
    // Selecting the substring is what brings it into view, since the view follows the caret; an
    // earlier selection is replaced.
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
    // A font set in pixels has no point size (-1), so it is converted: 16 pixels at 96 dpi are 16
    // * 72 / 96 = 12 points.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / widget()->logicalDpiY();
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;")
        .arg(font.family(), QString::number(points, 'g', 3), font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
             font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

QString TMemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    // A line here is a row as the view wraps it, which Qt's rules can't know. The step picks the
    // row: -1 above, 0 the offset's own, 1 below.
    if (boundaryType == QAccessible::LineBoundary)
        return rowText(offset, -1, startOffset, endOffset);
    return aroundOffset(offset, startOffset, endOffset,
                        [&](const QAccessibleTextInterface& stretch, int at, int* start, int* end) {
                            return stretch.textBeforeOffset(at, boundaryType, start, end);
                        });
}

QString TMemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return rowText(offset, 1, startOffset, endOffset);
    return aroundOffset(offset, startOffset, endOffset,
                        [&](const QAccessibleTextInterface& stretch, int at, int* start, int* end) {
                            return stretch.textAfterOffset(at, boundaryType, start, end);
                        });
}

QString TMemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return rowText(offset, 0, startOffset, endOffset);
    return aroundOffset(offset, startOffset, endOffset,
                        [&](const QAccessibleTextInterface& stretch, int at, int* start, int* end) {
                            return stretch.textAtOffset(at, boundaryType, start, end);
                        });
}

// Qt's rules on the text within kReach units of the offset, the answer's offsets moved back to
// the whole text's; -1 is the text's end and -2 the caret, as Qt has them.
QString TMemoAccessible::aroundOffset(int offset, int* startOffset, int* endOffset, const Ask& ask) const
{
    const TMemoVisibleText visible = view_.visibleText();
    if (offset == -1)
        offset = visible.size;
    else if (offset == -2)
        offset = visible.offsetOf(model_.caret());
    if (offset < 0 || offset > visible.size) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    // Were kReach 100, offset 250 in a text of 300 would give the stretch from 150 to 300 and be
    // asked for as 100; an answer of 100 to 105 then goes back as 250 to 255.
    const int from = std::max(0, offset - kReach);
    // The end is tested by subtraction because offset + kReach could overflow an int.
    const TStretch stretch(visible.text(model_, from, offset > visible.size - kReach ? visible.size : offset + kReach));
    const QString text = ask(stretch, offset - from, startOffset, endOffset);
    // A start of -1 means that nothing was found and must not be shifted into a valid offset.
    if (*startOffset >= 0) {
        *startOffset += from;
        *endOffset += from;
    }
    return text;
}

QString TMemoAccessible::rowText(int offset, int step, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const TMemoVisibleText visible = view_.visibleText();
    if (offset == -1)
        offset = visible.size;
    if (offset < 0 || offset > visible.size)
        return QString();
    const TMemoRow at = view_.rowOf(visible.posOf(offset));
    const TMemoRow row = view_.stepRows(at, step);
    // At the first or last row stepRows() stays where it is, which means there is no row to give.
    const bool stepped = step == 0 || row != at;
    // A row outside the visible text has no offsets. The first test keeps the subtraction from
    // going below zero: with first 40 and 25 lines, 40 to 64 pass.
    if (!stepped || row.line < visible.first || row.line - visible.first >= visible.lineCount())
        return QString();
    *startOffset = visible.offsetOf(view_.posInRow(row, 0));
    *endOffset = rowEnd(visible, row);
    return visible.text(model_, *startOffset, *endOffset);
}

// A row ends where the next row of its line starts, or its line with the line's break.
int TMemoAccessible::rowEnd(const TMemoVisibleText& visible, TMemoRow row) const
{
    const TMemoRow next = view_.stepRows(row, 1);
    if (next != row && next.line == row.line)
        return visible.offsetOf(view_.posInRow(next, 0));
    const qsizetype line = qsizetype(row.line - visible.first);
    return line + 1 < visible.starts.size() ? visible.starts[line + 1] : visible.size;
}
