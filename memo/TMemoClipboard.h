#pragma once

#include "TMemoSettle.h"

class TMemoModel;
class TMemoTips;

// The box's clipboard: copying and cutting the selection (up to the copy bound), pasting, and the
// platform's selection clipboard, which selecting sets and the middle button pastes. The text a
// copy hands over is made only when asked for (TMemoSelectionData).
class TMemoClipboard {
public:
    // Edits go through `settle`. Precondition: the model and the tips outlive it.
    TMemoClipboard(const TMemoModel& model, TMemoTips& tips, TMemoSettle settle);

    // A selection over the copy bound is not taken: the box beeps and says so at the caret.
    void cut();
    void copy();
    // The clipboard's text, or the selection clipboard's, in place of the selection.
    void paste(bool selectionClipboard = false);
    // Where the platform has a selection clipboard, the selection goes there.
    void exportSelection();

private:
    void take(bool cutting);
    void refuse();

    const TMemoModel& model_;
    TMemoTips& tips_;
    TMemoSettle settle_;
};
