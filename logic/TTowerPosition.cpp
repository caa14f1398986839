/*
 * Keeps the discs in two forms that must agree: a stack per tower, bottom disc first, and a tower
 * number per disc. Both constructors fill the two together, and move changes both. A hand move is
 * first put to refusal, which builds on refusalToTake and top; only when it returns nothing may
 * move be called.
 */
#include "TTowerPosition.h"

#include <cassert>
#include <stdexcept>

namespace {

bool isTower(int number) { return number >= 1 && number <= 3; }

std::string noTower(int number) { return "Turm " + std::to_string(number) + " gibt es nicht."; }

}  // namespace

TTowerPosition::TTowerPosition(const TTowerState& state) : discs_(state.discs()), towers_(state.towers())
{
    // The stacks come copied from the state; this inverts them into the tower of each disc.
    for (int number = 1; number <= 3; ++number) {
        for (int disc : towers_[number - 1])
            towerOf_[disc - 1] = std::uint8_t(number);
    }
}

TTowerPosition::TTowerPosition(const std::vector<int>& towerOfDisc) : discs_(int(towerOfDisc.size()))
{
    if (discs_ < 1 || discs_ > kMaxDiscs)
        throw std::out_of_range("TTowerPosition: disc count out of range");
    // From the largest disc up, so that each tower's discs stand from the bottom up.
    for (int disc = discs_; disc >= 1; --disc) {
        const int number = towerOfDisc[disc - 1];
        if (!isTower(number))
            throw std::out_of_range("TTowerPosition: no such tower");
        towers_[number - 1].push_back(disc);
        towerOf_[disc - 1] = std::uint8_t(number);
    }
}

const std::vector<int>& TTowerPosition::tower(int number) const
{
    if (!isTower(number))
        throw std::out_of_range("TTowerPosition: no such tower");
    return towers_[number - 1];
}

int TTowerPosition::towerOf(int disc) const
{
    if (disc < 1 || disc > discs_)
        throw std::out_of_range("TTowerPosition: no such disc");
    return towerOf_[disc - 1];
}

int TTowerPosition::top(int number) const
{
    const std::vector<int>& discs = tower(number);
    return discs.empty() ? 0 : discs.back();
}

std::optional<std::string> TTowerPosition::refusalToTake(int from) const
{
    // Tested before top, which would throw for such a number where the caller expects a sentence.
    if (!isTower(from))
        return noTower(from);
    if (top(from) == 0)
        return "Auf Turm " + std::to_string(from) + " liegt keine Scheibe, sie kann nicht genommen werden.";
    return std::nullopt;
}

std::optional<std::string> TTowerPosition::refusal(int from, int to) const
{
    if (std::optional<std::string> refused = refusalToTake(from))
        return refused;
    if (!isTower(to))
        return noTower(to);
    // refusalToTake has passed, so `from` holds a disc and this is never 0.
    const int disc = top(from);
    if (from == to)
        return "Scheibe " + std::to_string(disc) + " liegt schon auf Turm " + std::to_string(to)
            + ", sie wird nicht bewegt.";
    const int below = top(to);
    // 0 means an empty tower, which takes any disc. Otherwise the smaller number must lie on top:
    // disc 3 onto disc 2 is refused, 2 onto 3 is not.
    if (below != 0 && below < disc)
        return "Scheibe " + std::to_string(disc) + " darf nicht auf Scheibe " + std::to_string(below) + " liegen.";
    return std::nullopt;
}

TTowerMove TTowerPosition::move(int from, int to)
{
    // Checked only in builds with assertions, so the caller must have asked refusal; pop_back
    // below needs a non-empty source.
    assert(!refusal(from, to));
    std::vector<int>& source = towers_[from - 1];
    const int disc = source.back();
    source.pop_back();
    towers_[to - 1].push_back(disc);
    towerOf_[disc - 1] = std::uint8_t(to);
    return {disc, from, to};
}
