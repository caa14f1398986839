#pragma once

#include "TMemoMarks.h"
#include "TMemoView.h"

#include <QAccessibleWidget>

#include <functional>

class QAbstractScrollArea;

// What a screen reader sees of the box: an editable text whose text is the lines in view (a
// 2^100-line list has no text that fits an int offset), with the caret and selection in them.
// Every answer reads the model for the range it gives, never the whole of a long line in view:
// a character, word or sentence is looked for near its offset, and the value is the rows shown.
// Offsets count UTF-16 units from the start of the first visible line, '\n' between lines. A
// "line" of the text interface is a visual row, as a screen reader reads it on Up and Down; a
// paragraph is a whole line of the box. It reads the model and the view; a selection it makes
// goes through the box, so that the box follows it as it follows a key. The box's scroll bars
// are hidden for good and not exposed. Its description names the owner's marks (TMemoMark).
class TMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using Select = std::function<void(TMemoPos anchor, TMemoPos caret)>;

    // Precondition: model and view live as long as the box.
    TMemoAccessible(QAbstractScrollArea* box, const TMemoModel& model, const TMemoView& view, const TMemoMarks& marks,
                    Select select);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    using Ask =
        std::function<QString(const QAccessibleTextInterface& text, int offset, int* startOffset, int* endOffset)>;

    // How far either side of an offset a character, word, sentence or paragraph is looked for.
    static constexpr int kReach = 1024;

    QWidget* viewport() const;
    // What `ask` says of the text near `offset`, as Qt's own text interface has it.
    QString aroundOffset(int offset, int* startOffset, int* endOffset, const Ask& ask) const;
    // The row `step` rows from the one at `offset` (-1: the end), with its line break if it is
    // its line's last; nothing, offsets -1, where that row is not in the text.
    QString rowText(int offset, int step, int* startOffset, int* endOffset) const;
    // The offset after a row in view, its line break included where it is its line's last.
    int rowEnd(const TMemoVisibleText& visible, TMemoRow row) const;

    const TMemoModel& model_;
    const TMemoView& view_;
    const TMemoMarks& marks_;  // read when asked for: they may change at every frame
    Select select_;
};
