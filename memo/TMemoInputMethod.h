#pragma once

#include <QVariant>

#include <utility>

class QAbstractScrollArea;
class QInputMethodEvent;
class TMemoControl;
class TMemoView;

// The box's side of an input method: its composition shown at the caret as the view's preedit
// text, its commits typed, and what it asks of the caret's line.
class TMemoInputMethod {
public:
    // Precondition: the box and the control outlive it.
    TMemoInputMethod(QAbstractScrollArea* box, TMemoControl& control);

    // A composition or a commit, settled as a key is.
    void take(QInputMethodEvent* event);
    // What the input method asks; nothing (an invalid variant) for what the box answers itself.
    QVariant query(Qt::InputMethodQuery query) const;
    // A composition belongs to the text it was begun in: with that text gone, it goes too, both
    // here and in the input method. The view is the control's own.
    void reset(TMemoView& view);

private:
    std::pair<int, int> replacedColumns(qint64 start, qint64 length) const;

    QAbstractScrollArea* box_;
    TMemoControl& control_;
};
