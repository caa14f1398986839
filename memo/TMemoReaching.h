#pragma once

class QHelpEvent;

// What the control's commands for reaching lines and its tooltips call on. The box's reaching of
// lines (TMemoReach) uses the control, so the control knows it only through this.
class TMemoReaching {
public:
    virtual ~TMemoReaching() = default;

    virtual void askForLine() = 0;
    virtual void openFind() = 0;
    virtual void findAgain(bool forward) = 0;
    virtual void showCaretLine() = 0;
    virtual void showLineTip(const QHelpEvent* event) = 0;
    // Whether the find dialog is the active window: a match found from it shows selected then.
    virtual bool dialogActive() const = 0;
};
