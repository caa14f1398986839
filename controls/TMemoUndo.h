#pragma once

#include "TLines.h"
#include "TMemoPos.h"

#include <vector>

// One undoable change of the box: the lines [first, first + removed.size()) became `inserted`.
// Both are slices of the store's versions, so even a removed 2^100-line range costs O(log n).
struct TMemoEdit {
    TCount first = 0;
    TLines removed;
    TLines inserted;
    TMemoPos anchorBefore;
    TMemoPos caretBefore;
    TMemoPos caretAfter;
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

    std::vector<TMemoEdit> steps_;
    size_t done_ = 0;       // steps_[0, done_) are applied
    bool typing_ = false;   // the last applied step is an open typing run
};
