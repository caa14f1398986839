#pragma once

#include "MoveList.h"
#include "TCount.h"

#include <string>
#include <vector>

// The recursion written out plainly, nothing shared, the text spelt out here rather than taken
// from the listing: the oracle of the listing's tests for small counts, and the baseline that
// listing_bench measures the shared listing against.
inline void plainMoves(int count, int from, int via, int to, std::vector<std::string>& out)
{
    if (count <= 0)
        return;
    plainMoves(count - 1, from, to, via, out);
    out.push_back("verschiebe Scheibe " + std::to_string(count) + " von Turm" + std::to_string(from) + " nach Turm"
                  + std::to_string(to));
    plainMoves(count - 1, via, from, to, out);
}

// Move k (from 1) of an n-disc list from tower 1 to tower 3, from its number alone, for lists too
// long to spell out: the disc is one more than the trailing
// zero bits of k, and each disc cycles over the towers, forwards or backwards by the parity of n - disc.
inline std::string closedFormMove(int discs, TCount k)
{
    const int disc = 1 + trailingZeros(k);
    const int cycle[2][3] = {{1, 3, 2}, {1, 2, 3}};
    const auto& order = cycle[(discs - disc) % 2];
    const int m = int((k >> disc) % 3);  // earlier moves of this disc
    return moveLine(disc, order[m], order[(m + 1) % 3]);
}
