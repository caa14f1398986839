#pragma once

#include "TCount.h"

#include <random>

// 128-bit counts in tests, the same on every compiler.

// The high half is drawn first: the order of two calls in one expression is the compiler's.
inline TCount randomCount(std::mt19937_64& rng)
{
    const auto high = rng();
    const auto low = rng();
    return absl::MakeUint128(high, low);
}
