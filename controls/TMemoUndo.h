#pragma once

#include "TLines.h"
#include "TMemoPos.h"

#include <QString>

#include <deque>

// One undoable change of the box: the text from start() to end() became the text up to after().
// Most changes stay inside one line and keep only the text that went and came (a typed letter
// costs a few bytes, not a copy of its line). Changes that split or join lines keep whole lines:
// [first, first + removedLines.size()) became insertedLines. Both are slices of the store's
// versions, so even a removed 2^100-line range costs O(log n). The selection before the change
// was the removed text, or the caret at one of its ends; kept as a flag, as 10,000 steps of
// three 128-bit places each would weigh more than their text.
struct TMemoEdit {
    enum class Before : quint8 { CaretAtStart, CaretAtEnd, SelectedForward, SelectedBackward };

    TCount first = 0;
    int startColumn = 0;
    int endColumn = 0;
    int afterColumn = 0;
    bool inLine = true;
    Before before = Before::CaretAtStart;
    QString removed;        // when inLine
    QString inserted;
    TLines removedLines;    // when not
    TLines insertedLines;

    TMemoPos start() const { return {first, startColumn}; }
    TMemoPos end() const { return {first + (inLine ? 0 : removedLines.size() - 1), endColumn}; }
    TMemoPos after() const { return {first + (inLine ? 0 : insertedLines.size() - 1), afterColumn}; }
    TMemoPos anchorBefore() const;
    TMemoPos caretBefore() const;
};

// The undo history as a list of edits rather than of whole versions: a version per keystroke
// would keep a copied tree path (about a hundred nodes in a 100-disc list) for every character.
class TMemoUndo {
public:
    enum class Kind { Typing, Other };

    // Typing that continues the last typing step (same line, caret where that step left it)
    // joins it, so a run of typing undoes as one step. Drops any redo steps.
    void record(TMemoEdit edit, Kind kind);
    // Ends the current typing run: the caret moved, or the box lost the focus.
    void seal();
    void clear();

    bool canUndo() const;
    bool canRedo() const;
    // The step to revert, or nullptr; moves back over it.
    const TMemoEdit* undo();
    // The step to repeat, or nullptr; moves on over it.
    const TMemoEdit* redo();

private:
    bool continuesTyping(const TMemoEdit& edit) const;
    static void join(TMemoEdit& last, const TMemoEdit& edit);

    std::deque<TMemoEdit> steps_;  // a deque, as it grows without keeping spare capacity
    size_t done_ = 0;       // steps_[0, done_) are applied
    bool typing_ = false;   // the last applied step is an open typing run
};
