#pragma once

#include <benchmark/benchmark.h>

#include <string>

// Fails the case unless it did the work it names (`what`): its figures are dropped and the run
// exits non-zero. Timings are never checked here; only whether the work was done.
inline void checkDone(benchmark::State& state, bool done, const std::string& what)
{
    if (!done)
        state.SkipWithError(("did not " + what).c_str());
}
