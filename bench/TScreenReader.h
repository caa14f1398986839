#pragma once

#include "BenchCheck.h"

#include <cstdint>
#include <memory>

class TAccessibilityOn;

// A screen reader's bus on the display, as far as the program can tell, while this lives:
// accessibility active as the tests of the accessible box switch it on, and every event asked
// about as a screen reader asks after it: a moved caret for its row and the text's length, a
// change of text for its texts, anything else for its object's name. Counts the events.
class TScreenReader {
public:
    TScreenReader();
    ~TScreenReader();

    std::int64_t events() const;

private:
    std::unique_ptr<TAccessibilityOn> on_;
};

// A case run with a screen reader on; it fails unless the reader heard of every iteration.
template <void (*Case)(benchmark::State&)>
void withScreenReader(benchmark::State& state)
{
    TScreenReader reader;
    Case(state);
    checkDone(state, reader.events() >= state.iterations(), "tell a screen reader of every action");
}
