/*
 * Tells a screen reader of each settled command, the text change before the caret. tell() hands
 * follow() the lines in view, and follow() sets the model's version against the one stored at the
 * last call. With no reader listening, only the version moves on.
 */
#include "TMemoChangeText.h"

#include "TMemoView.h"

#include <QAccessible>

#include <algorithm>

std::optional<TMemoChangeText::TChange> TMemoChangeText::follow(const TMemoModel& model, const TMemoVisibleText& now,
                                                                const Shown& shown)
{
    // Lines not told are taken to be those in view now, as they are for an edit inside them.
    const TMemoVisibleText before = std::exchange(told_, now).value_or(now);
    // Lines and version are stored even when no text changed: after a scroll, the next removal
    // must be clipped to the lines then told.
    const quint64 last = std::exchange(version_, model.version());
    if (model.version() == last)
        return std::nullopt;
    const std::optional<TMemoEdited>& edit = model.lastEdit();
    // From version 7 to 9, lastEdit() would describe only the second edit.
    if (!edit || model.version() != last + 1)
        return shown();
    const TMemoPos from = std::max(edit->start(), TMemoPos{now.first, 0});
    const TMemoPos to = std::min(edit->insertedEnd(), now.end());
    return TChange{now.offsetOf(from), edit->removed(TMemoPos{before.first, 0}, before.end()),
                   from < to ? TMemoVisibleText::between(model, from, to) : QString()};
}

void TMemoChangeText::tell(QObject* box, const TMemoView& view, bool caretMoved)
{
    if (!QAccessible::isActive()) {
        // A screen reader that comes later hears the edits after this one as they are made.
        version_ = view.model().version();
        told_.reset();
        return;
    }
    const TMemoVisibleText now = view.visibleText();
    const std::optional<TChange> change = follow(view.model(), now, [&] {
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        const int top = now.offsetOf(view.posInRow(view.topRow(), 0));
        return TChange{top, QString(), accessible ? accessible->text(QAccessible::Value) : QString()};
    });
    if (change && !(change->removed.isEmpty() && change->inserted.isEmpty())) {
        QAccessibleTextUpdateEvent update(box, change->position, change->removed, change->inserted);
        QAccessible::updateAccessibility(&update);
    }
    if (caretMoved) {
        QAccessibleTextCursorEvent moved(box, now.offsetOf(view.model().caret()));
        QAccessible::updateAccessibility(&moved);
    }
}
