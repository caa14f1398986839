#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// The seeds and lengths of the random tests. They run their usual few seeds in the default test
// run; a long soak sets MORANDEL_SEED to run one seed of its own, MORANDEL_OPS for the steps each
// case takes, without recompiling. Run the test programs themselves for that, as ctest knows the
// GoogleTest cases by the names of the usual seeds: e.g.
// MORANDEL_SEED=77 MORANDEL_OPS=200000 build/debug/tests/lines/lines_tests --gtest_filter='Seeds/*'

namespace RandomSoak {

// The environment's positive number, or nothing (0).
inline unsigned long fromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end == '\0' ? value : 0;
}

inline std::vector<unsigned> seeds(std::vector<unsigned> usual)
{
    const unsigned long seed = fromEnvironment("MORANDEL_SEED");
    return seed ? std::vector<unsigned>{unsigned(seed)} : usual;
}

inline int steps(int usual)
{
    const unsigned long steps = fromEnvironment("MORANDEL_OPS");
    return steps ? int(std::min<unsigned long>(steps, 1UL << 30)) : usual;
}

}  // namespace RandomSoak
