#pragma once

#include "TMemoLines.h"
#include "TMemoPos.h"

#include <QStringView>

#include <array>
#include <memory>
#include <variant>

// One undoable change of the box: the text from start() to end() became the text up to after().
// Most changes stay inside one line and keep only the text that went and came (a typed letter
// costs a few bytes, not a copy of its line). Changes that split or join lines keep whole lines:
// [first, first + removedLines.size()) became insertedLines. Both are slices of the store's
// versions, so even a removed 2^100-line range costs O(log n), and their end lines may be ropes
// (TMemoLines), so splitting or joining a long line costs its chunks' list, not its text. The
// selection before the change was the removed text, or the caret at one of its ends; kept as a
// flag, as 10,000 steps of three 128-bit places each would weigh more than their text.
//
// A history holds thousands of steps, so a step is packed into 56 bytes: an in-line step's text
// lengths follow from its columns, up to kInlineUnits units of text stay in the step itself,
// where a heap block of their own would cost more than the step, and the lines of a step that
// splits or joins lines are a block of their own.
class TMemoEdit {
public:
    enum class Before : quint8 { CaretAtStart, CaretAtEnd, SelectedForward, SelectedBackward };
    static constexpr int kInlineUnits = 8;

    // In line start.line, the `removed` text at start.column became `inserted`.
    static TMemoEdit inLine(TMemoPos start, QStringView removed, QStringView inserted, Before before);
    // Lines [start.line, start.line + removedLines.size()) became insertedLines; the change ran
    // to endColumn of the last removed line and ends at afterColumn of the last inserted line.
    static TMemoEdit ofLines(TMemoPos start, int endColumn, TMemoLines removedLines, TMemoLines insertedLines,
                             int afterColumn, Before before);

    bool isInLine() const;
    // Precondition: isInLine().
    QStringView removed() const;
    QStringView inserted() const;
    // Precondition: !isInLine().
    const TMemoLines& removedLines() const;
    const TMemoLines& insertedLines() const;

    TCount first() const;
    int startColumn() const;
    Before before() const;
    TMemoPos start() const;
    TMemoPos end() const;
    TMemoPos after() const;
    TMemoPos anchorBefore() const;
    TMemoPos caretBefore() const;

private:
    using InlineText = std::array<char16_t, kInlineUnits>;
    using HeapText = std::unique_ptr<char16_t[]>;  // sized exactly: its length is in the columns
    struct Slices {
        TMemoLines removed;
        TMemoLines inserted;
    };

    TMemoEdit(TMemoPos start, int endColumn, int afterColumn, Before before);
    const char16_t* text() const;  // removed, then inserted

    // TCount's halves: its 16-byte alignment would round every step up by 8 bytes.
    quint64 firstLow_;
    quint64 firstHigh_;
    int startColumn_;
    int endColumn_;
    int afterColumn_;
    Before before_;
    std::variant<InlineText, HeapText, std::unique_ptr<const Slices>> body_;
};
