#include "TMemoUndo.h"

#include <QString>

void TMemoUndo::record(TMemoEdit edit, Kind kind)
{
    if (kind == Kind::Typing && continuesTyping(edit)) {
        steps_.back() = joined(steps_.back(), edit);
        return;
    }
    steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
    steps_.push_back(std::move(edit));
    done_ = steps_.size();
    typing_ = kind == Kind::Typing;
}

// Typing right where the last typing step left the caret, with nothing selected.
bool TMemoUndo::continuesTyping(const TMemoEdit& edit) const
{
    if (!typing_ || done_ != steps_.size() || !edit.isInLine())
        return false;
    return edit.removed().isEmpty() && edit.start() == steps_.back().after();
}

// The typed text goes into the last step's inserted text: into its text when it stayed in a line,
// else into its inserted line where it left the caret (a letter typed over a selection of lines
// begins such a step). That text is copied whole on each key, which at typing speed costs less than
// the spare room a growing buffer would keep in every step.
TMemoEdit TMemoUndo::joined(const TMemoEdit& last, const TMemoEdit& edit)
{
    if (last.isInLine()) {
        return TMemoEdit::inLine(last.start(), last.removed(),
                                 last.inserted().toString().append(edit.inserted()), last.before());
    }
    const TCount k = edit.first() - last.first();
    const TMemoLine line = last.insertedLines().line(k).replaced(edit.startColumn(), 0, edit.inserted());
    return TMemoEdit::ofLines(last.start(), last.end().column, last.removedLines(),
                              last.insertedLines().withLine(k, line), edit.after().column, last.before());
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
