#pragma once

#include "TMemoVisibleText.h"

#include <functional>
#include <optional>

class QObject;
class TMemoView;

// What a screen reader is told after a command of the box settled: how its text changed, in the
// offsets of the box's accessible text (TMemoAccessible: the lines in view), and where the caret
// went. A change is told as the model's last edit made it (its place, the text it took, the text
// it put), what it took clipped to the lines in view as last told and what it put to those in
// view now: it costs what the edit changed and never looks at the rest of the text in view, so
// that a key in a 20-million-character line costs its letter. A change made otherwise (the whole
// text anew, or more than one change since the last told) is told as the text shown now, put in.
class TMemoChangeText {
public:
    struct TChange {
        int position = 0;
        QString removed;
        QString inserted;

        friend bool operator==(const TChange&, const TChange&) = default;
    };
    using Shown = std::function<TChange()>;

    // The change of the text since the last call, with `now` the lines in view after it; none when
    // the text did not change. `shown` gives the change when the edit can't tell it. Remembers
    // `now` as told; before the first call, the lines told are taken to be those of `now`.
    std::optional<TChange> follow(const TMemoModel& model, const TMemoVisibleText& now, const Shown& shown);
    // Sends a screen reader, when one listens, the change since the last call and, when the caret
    // moved, its place.
    void tell(QObject* box, const TMemoView& view, bool caretMoved);

private:
    quint64 version_ = 0;
    std::optional<TMemoVisibleText> told_;  // none while no screen reader listened
};
