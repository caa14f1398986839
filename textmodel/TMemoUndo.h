#pragma once

#include "TMemoEdit.h"

#include <deque>

// The undo history as a list of edits rather than of whole versions: a version per keystroke
// would keep a copied tree path (about a hundred nodes in a list of 2^100 lines) for every character.
class TMemoUndo {
public:
    enum class Kind { Typing, Other };

    // Typing that continues the last typing step (same line, caret where that step left it)
    // joins it, so a burst of typing undoes as one step. Drops any redo steps.
    void record(TMemoEdit edit, Kind kind);
    // Ends the current typing burst: the caret moved, or the box lost the focus.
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
    static TMemoEdit joined(const TMemoEdit& last, const TMemoEdit& edit);

    std::deque<TMemoEdit> steps_;  // a deque, as it grows without keeping spare capacity
    size_t done_ = 0;       // steps_[0, done_) are applied
    bool typing_ = false;   // the last applied step is a typing burst not yet sealed
};
