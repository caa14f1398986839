/*
 * Plays a screen reader for the benchmarks: the constructor passes ask() to TAccessibilityOn, and
 * ask() counts an event in heard, then queries the object as a reader would.
 */
#include "TScreenReader.h"

#include "AccessibilityEvents.h"

#include <benchmark/benchmark.h>

namespace {

std::int64_t heard = 0;

void ask(QAccessibleEvent* event)
{
    // Counted before the checks below, so an event without an accessible object counts too.
    ++heard;
    QAccessibleInterface* object = event->accessibleInterface();
    if (!object)
        return;
    QAccessibleTextInterface* text = object->textInterface();
    if (event->type() == QAccessible::TextCaretMoved && text) {
        int start = 0;
        int end = 0;
        const int caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        benchmark::DoNotOptimize(text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end));
        benchmark::DoNotOptimize(text->characterCount());
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        benchmark::DoNotOptimize(update->textRemoved().size() + update->textInserted().size());
    } else {
        benchmark::DoNotOptimize(object->text(QAccessible::Name));
    }
}

}  // namespace

// Zeroed after on_ is built, so events raised while switching on don't count; heard is shared, so
// a second reader would reset the first one's count.
TScreenReader::TScreenReader() : on_(std::make_unique<TAccessibilityOn>(&ask)) { heard = 0; }
TScreenReader::~TScreenReader() = default;
std::int64_t TScreenReader::events() const { return heard; }
