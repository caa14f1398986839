#include "TMemoUndo.h"

TMemoPos TMemoEdit::anchorBefore() const
{
    return before == Before::CaretAtStart || before == Before::SelectedForward ? start() : end();
}

TMemoPos TMemoEdit::caretBefore() const
{
    return before == Before::CaretAtStart || before == Before::SelectedBackward ? start() : end();
}

void TMemoUndo::record(TMemoEdit edit, Kind kind)
{
    if (kind == Kind::Typing && continuesTyping(edit)) {
        join(steps_.back(), edit);
        return;
    }
    steps_.resize(done_);
    steps_.push_back(std::move(edit));
    done_ = steps_.size();
    typing_ = kind == Kind::Typing;
}

// Typing right where the last typing step left the caret, with nothing selected.
bool TMemoUndo::continuesTyping(const TMemoEdit& edit) const
{
    if (!typing_ || done_ != steps_.size() || !edit.inLine)
        return false;
    return edit.removed.isEmpty() && edit.start() == steps_.back().after();
}

// The typed text goes into the last step's inserted text: into its text when it stayed in a line,
// else into its inserted line where it left the caret (a letter typed over a selection of lines
// begins such a step).
void TMemoUndo::join(TMemoEdit& last, const TMemoEdit& edit)
{
    if (last.inLine) {
        last.inserted += edit.inserted;
    } else {
        const TCount k = edit.first - last.first;
        QString line = QString::fromStdString(last.insertedLines.at(k));
        last.insertedLines = last.insertedLines.withLine(
            k, line.insert(edit.startColumn, edit.inserted).toStdString());
    }
    last.afterColumn = edit.afterColumn;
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
