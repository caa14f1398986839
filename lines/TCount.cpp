/*
 * Turns 128-bit counts into decimal text, plain or grouped in threes by dots.
 */
#include "TCount.h"

#include <algorithm>

std::string toDecimal(TCount value)
{
    std::string digits;
    do {
        digits.push_back(char('0' + int(value % 10)));
        value /= 10;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string countText(TCount value)
{
    std::string digits = toDecimal(value);
    // Working leftwards keeps later insertion places valid: 1234567 gets dots at 4, then 1.
    for (std::ptrdiff_t at = std::ptrdiff_t(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), 1, '.');
    return digits;
}
