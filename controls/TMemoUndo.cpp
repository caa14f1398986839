#include "TMemoUndo.h"

void TMemoUndo::record(TMemoEdit edit, Kind kind)
{
    if (kind == Kind::Typing && continuesTyping(edit)) {
        TMemoEdit& last = steps_.back();
        last.inserted = std::move(edit.inserted);
        last.caretAfter = edit.caretAfter;
        return;
    }
    steps_.resize(done_);
    steps_.push_back(std::move(edit));
    done_ = steps_.size();
    typing_ = kind == Kind::Typing;
}

bool TMemoUndo::continuesTyping(const TMemoEdit& edit) const
{
    if (!typing_ || done_ != steps_.size())
        return false;
    const TMemoEdit& last = steps_.back();
    return last.inserted.size() == 1 && edit.removed.size() == 1 && edit.inserted.size() == 1
        && edit.first == last.first && edit.caretBefore == last.caretAfter
        && edit.anchorBefore == edit.caretBefore;
}

void TMemoUndo::seal() { typing_ = false; }

void TMemoUndo::clear()
{
    steps_.clear();
    done_ = 0;
    typing_ = false;
}

bool TMemoUndo::canUndo() const { return done_ > 0; }
bool TMemoUndo::canRedo() const { return done_ < steps_.size(); }

const TMemoEdit* TMemoUndo::undo()
{
    typing_ = false;
    return canUndo() ? &steps_[--done_] : nullptr;
}

const TMemoEdit* TMemoUndo::redo()
{
    typing_ = false;
    return canRedo() ? &steps_[done_++] : nullptr;
}
