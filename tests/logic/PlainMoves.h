#pragma once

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
