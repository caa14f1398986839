/*
 * Works out the towers after a given move of the shortest run straight from the move number,
 * without replaying the moves before it. Each disc goes round the three towers in a fixed cycle,
 * so its move count modulo 3 tells where it stands. The constructor, towerOf and lastMove all rest
 * on that one rule, and the text functions put the results into words.
 */
#include "TTowerState.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace {

// The towers in the order a disc visits them, by the parity of discs - disc.
constexpr int kCycle[2][3] = {{1, 3, 2}, {1, 2, 3}};

// The largest disc gets row 0, and rows alternate below it: of 3 discs, 3 and 1 go 1, 3, 2 and
// disc 2 goes 1, 2, 3.
const int* cycleOf(int discs, int disc) { return kCycle[(discs - disc) % 2]; }

// floor((k + 2^(d-1)) / 2^d) mod 3, written so that nothing passes 128 bits for d = 128.
int movesMod3(TCount k, int disc)
{
    // Adding half the divisor rounds up exactly when bit d-1 is set, so that bit is added apart.
    // For k = 5, disc 1: 2 + 1 = 3 moves, so 0.
    const TCount whole = disc < 128 ? k >> disc : TCount(0);
    const int half = int((k >> (disc - 1)) & 1);
    return (int(whole % 3) + half) % 3;
}

}  // namespace

TTowerState::TTowerState(int discs, TCount move) : discs_(discs), move_(move)
{
    if (discs < 1 || discs > kMaxDiscs)
        throw std::out_of_range("TTowerState: disc count out of range");
    // Must follow the range check, as movesOf shifts by discs.
    if (move > movesOf(discs))
        throw std::out_of_range("TTowerState: move past the last");
    // Each tower's size first, so that each is allocated once.
    std::array<std::uint8_t, kMaxDiscs> towerIndex;
    std::array<size_t, 3> sizes{};
    for (int disc = 1; disc <= discs; ++disc) {
        const int tower = cycleOf(discs, disc)[movesMod3(move, disc)] - 1;
        towerIndex[disc - 1] = std::uint8_t(tower);
        ++sizes[tower];
    }
    for (int tower = 0; tower < 3; ++tower)
        towers_[tower].reserve(sizes[tower]);
    // Largest first, so that each vector runs from the bottom up.
    for (int disc = discs; disc >= 1; --disc)
        towers_[towerIndex[disc - 1]].push_back(disc);
}

TCount TTowerState::movesOf(int discs)
{
    // 2^128 itself would not fit, though 2^128 - 1 does.
    return discs == 128 ? absl::Uint128Max() : (TCount(1) << discs) - 1;
}

const std::vector<int>& TTowerState::tower(int number) const
{
    if (number < 1 || number > 3)
        throw std::out_of_range("TTowerState: no such tower");
    return towers_[number - 1];
}

int TTowerState::towerOf(int disc) const
{
    if (disc < 1 || disc > discs_)
        throw std::out_of_range("TTowerState: no such disc");
    return cycleOf(discs_, disc)[movesMod3(move_, disc)];
}

std::optional<TTowerMove> TTowerState::lastMove() const
{
    if (move_ == 0)
        return std::nullopt;
    // Disc d moves at odd multiples of 2^(d-1). With 3 discs, move 6 (binary 110) is disc 2's
    // second, from tower 2 to 3.
    const int disc = 1 + trailingZeros(move_);
    const int* cycle = cycleOf(discs_, disc);
    const int after = movesMod3(move_, disc);
    // Adding 2 steps back one place in the cycle without going negative.
    return TTowerMove{disc, cycle[(after + 2) % 3], cycle[after]};
}

std::string moveText(const TTowerMove& move)
{
    return "Scheibe " + std::to_string(move.disc) + " von Turm " + std::to_string(move.fromTower) + " nach Turm "
        + std::to_string(move.toTower);
}

std::string towersText(const TTowers& towers)
{
    size_t discCount = 0;
    for (const std::vector<int>& discs : towers)
        discCount += discs.size();
    // Built in place: "; Turm n: " per tower, at most "128, " per disc.
    std::string text;
    text.reserve(3 * 10 + 5 * discCount);
    char digits[4];
    for (int number = 1; number <= 3; ++number) {
        text += number > 1 ? "; Turm " : "Turm ";
        text += char('0' + number);
        text += ": ";
        const std::vector<int>& discs = towers[number - 1];
        if (discs.empty())
            text += "leer";
        for (size_t i = 0; i < discs.size(); ++i) {
            if (i > 0)
                text += ", ";
            text.append(digits, std::to_chars(digits, digits + sizeof digits, discs[i]).ptr);
        }
    }
    return text;
}

std::string TTowerState::moveText() const
{
    const std::optional<TTowerMove> move = lastMove();
    // The qualifier is needed because the member hides the free function.
    return move ? ::moveText(*move) : "Ausgangsstellung";
}
