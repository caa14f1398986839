#pragma once

#include "TMemoSettle.h"

#include <QVariant>

#include <utility>

class QAbstractScrollArea;
class QInputMethodEvent;
class TMemoModel;
class TMemoView;

// The box's side of an input method: its composition shown at the caret as the view's preedit
// text, its commits typed, and what it asks of the caret's line.
class TMemoInputMethod {
public:
    // Commits and compositions go through `settle`. Precondition: the box, the model and the
    // view outlive it.
    TMemoInputMethod(QAbstractScrollArea* box, const TMemoModel& model, const TMemoView& view, TMemoSettle settle);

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
    const TMemoModel& model_;
    const TMemoView& view_;
    TMemoSettle settle_;
};
