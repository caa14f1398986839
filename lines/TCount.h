#pragma once

#include <absl/numeric/int128.h>

#include <bit>
#include <string>

// Line counts and line positions. A sequence made by joining copies of itself holds 2^100 lines
// and more, far past 64 bits; absl's type builds on every compiler we target, MSVC included.
using TCount = absl::uint128;

// a + b, or the largest count where that would not fit.
inline TCount saturatingAdd(TCount a, TCount b) { return a > absl::Uint128Max() - b ? absl::Uint128Max() : a + b; }

// The zero bits below the lowest one bit. Precondition: value != 0. O(1).
inline int trailingZeros(TCount value)
{
    const auto low = absl::Uint128Low64(value);
    return low ? std::countr_zero(low) : 64 + std::countr_zero(absl::Uint128High64(value));
}

// Plain decimal text: no leading zeros, no blanks.
std::string toDecimal(TCount value);
// A count as the program's messages write it: in full digits, grouped by thousands with '.',
// as German texts do ("1.267.650.600.228.229.401.496.703.205.375"); toDecimal() is the plain
// form, for texts whose format is fixed elsewhere.
std::string countText(TCount value);
