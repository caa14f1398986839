/*
 * Digits come out lowest first, hence the reversal; do-while gives "0" for zero.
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
