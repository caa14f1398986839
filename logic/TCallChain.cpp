/*
 * Works out which recursive calls are active at a move without replaying the moves before it. The
 * constructor walks down from the whole run, one disc less per step, choosing a half by comparing
 * the move's place with the middle line. The other methods only read the finished chain.
 */
#include "TCallChain.h"

#include "TTowerState.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

// Built in place: the text appears at every row painted.
std::string TCall::task() const
{
    std::string text = std::to_string(discs);
    text += discs == 1 ? " Scheibe von Turm " : " Scheiben von Turm ";
    // One character per tower, so tower numbers must stay within 0 to 9.
    text += char('0' + from);
    text += " nach Turm ";
    text += char('0' + to);
    text += " über Turm ";
    text += char('0' + via);
    return text;
}

std::string TCall::text() const
{
    static const char* const kParts[] = {": erste Hälfte", ": Scheibe ", ": zweite Hälfte"};
    std::string text = task();
    text += kParts[int(part)];
    if (part == Part::OwnDisc)
        text += std::to_string(discs);
    return text;
}

TCallChain::TCallChain(int discs, TCount move) : discs_(discs), move_(move)
{
    if (discs < 1 || discs > TTowerState::kMaxDiscs)
        throw std::out_of_range("TCallChain: disc count out of range");
    if (move > TTowerState::movesOf(discs))
        throw std::out_of_range("TCallChain: move past the last");
    if (move == 0)
        return;
    // The chain ends at the call of the moved disc, 1 + the move's trailing zero bits.
    calls_.reserve(size_t(discs - trailingZeros(move)));
    int from = 1, to = 3, via = 2;
    TCount first = 1;
    TCount within = move;  // the move's place in the present call's lines, from 1
    for (int count = discs; count >= 1; --count) {
        const TCount half = TCount(1) << (count - 1);
        const TCount last = first - 1 + TTowerState::movesOf(count);
        if (within == half) {
            calls_.push_back({count, from, to, via, TCall::Part::OwnDisc, first, last});
            break;
        }
        if (within < half) {
            calls_.push_back({count, from, to, via, TCall::Part::FirstHalf, first, last});
            std::swap(to, via);
        } else {
            calls_.push_back({count, from, to, via, TCall::Part::SecondHalf, first, last});
            std::swap(from, via);
            // Skips the first half's half - 1 lines and the call's own line.
            first += half;
            within -= half;
        }
    }
}

TCount TCallChain::movesDone(size_t depth) const
{
    assert(depth < calls_.size());
    return move_ - calls_[depth].firstLine + 1;
}

size_t TCallChain::sharedDepth(const TCallChain& other) const
{
    // Calls compare with their part, so the same call in another half ends the common prefix.
    const auto [mine, theirs] = std::mismatch(calls_.begin(), calls_.end(), other.calls_.begin(), other.calls_.end());
    return size_t(mine - calls_.begin());
}
