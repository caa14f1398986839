#include "TShortestWay.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace {

// Positions of n discs as numbers: disc d's tower - 1 is the (d-1)th base-3 digit.
struct SmallPositions {
    int discs;
    int count = 1;

    explicit SmallPositions(int n) : discs(n)
    {
        for (int d = 0; d < n; ++d)
            count *= 3;
    }

    std::vector<int> towersOf(int code) const
    {
        std::vector<int> towers;
        for (int d = 0; d < discs; ++d, code /= 3)
            towers.push_back(code % 3 + 1);
        return towers;
    }

    static int codeOf(const std::vector<int>& towers)
    {
        int code = 0;
        for (int d = int(towers.size()) - 1; d >= 0; --d)
            code = code * 3 + towers[d] - 1;
        return code;
    }

    // The moves the rules allow, worked out from the digits alone: the smallest disc on a tower
    // is its top, and it may go where no smaller one stands.
    std::vector<std::pair<int, int>> legalMoves(int code) const
    {
        const std::vector<int> towers = towersOf(code);
        int top[4] = {0, 0, 0, 0};
        for (int d = discs; d >= 1; --d)
            top[towers[d - 1]] = d;
        std::vector<std::pair<int, int>> moves;
        for (int from = 1; from <= 3; ++from) {
            for (int to = 1; to <= 3; ++to) {
                if (from != to && top[from] != 0 && (top[to] == 0 || top[to] > top[from]))
                    moves.emplace_back(from, to);
            }
        }
        return moves;
    }

    int moved(int code, int from, int to) const
    {
        std::vector<int> towers = towersOf(code);
        for (int d = 1; d <= discs; ++d) {
            if (towers[d - 1] == from) {
                towers[d - 1] = to;
                break;
            }
        }
        return codeOf(towers);
    }

    // Every position's distance to all discs on tower 3, by breadth-first search from there
    // (every move can be taken back, so the way there is as long as the way back).
    std::vector<int> distances() const
    {
        std::vector<int> distance(count, -1);
        const int goal = count - 1;
        distance[goal] = 0;
        std::deque<int> queue{goal};
        while (!queue.empty()) {
            const int code = queue.front();
            queue.pop_front();
            for (const auto& [from, to] : legalMoves(code)) {
                const int next = moved(code, from, to);
                if (distance[next] < 0) {
                    distance[next] = distance[code] + 1;
                    queue.push_back(next);
                }
            }
        }
        return distance;
    }
};

TEST(ShortestWay, IsTheDistanceOfBreadthFirstSearchAndItsMoveGoesOneCloser)
{
    for (int discs = 1; discs <= 6; ++discs) {
        const SmallPositions positions(discs);
        const std::vector<int> distance = positions.distances();
        for (int code = 0; code < positions.count; ++code) {
            ASSERT_GE(distance[code], 0) << "every position reaches the goal";
            TTowerPosition position(positions.towersOf(code));
            const TShortestWay way(position);
            ASSERT_EQ(way.moves, TCount(distance[code])) << discs << " discs, position " << code;
            if (distance[code] == 0) {
                EXPECT_FALSE(way.next) << discs << " discs at the goal";
                continue;
            }
            ASSERT_TRUE(way.next) << discs << " discs, position " << code;
            ASSERT_EQ(position.refusal(way.next->fromTower, way.next->toTower), std::nullopt);
            EXPECT_EQ(position.top(way.next->fromTower), way.next->disc);
            const int next = positions.moved(code, way.next->fromTower, way.next->toTower);
            EXPECT_EQ(distance[next], distance[code] - 1) << discs << " discs, position " << code;
            EXPECT_EQ(position.move(way.next->fromTower, way.next->toTower), *way.next);
            EXPECT_EQ(position, TTowerPosition(positions.towersOf(next)));
        }
    }
}

// The position's own rules agree with the digits' in every position: a move it allows is one the
// search took, and one it refuses is not.
TEST(ShortestWay, PositionsAllowTheMovesTheSearchTakes)
{
    for (int discs = 1; discs <= 5; ++discs) {
        const SmallPositions positions(discs);
        for (int code = 0; code < positions.count; ++code) {
            const TTowerPosition position(positions.towersOf(code));
            const std::vector<std::pair<int, int>> legal = positions.legalMoves(code);
            for (int from = 1; from <= 3; ++from) {
                for (int to = 1; to <= 3; ++to) {
                    const bool allowed = std::find(legal.begin(), legal.end(), std::pair(from, to)) != legal.end();
                    EXPECT_EQ(!position.refusal(from, to), allowed)
                        << discs << " discs, position " << code << ", " << from << " to " << to;
                }
            }
        }
    }
}

// On the run's way the rest is the run's rest and the next move is the run's next.
TEST(ShortestWay, OnTheRunsWayFollowsTheRun)
{
    const TCount last = TTowerState::movesOf(100);
    EXPECT_EQ(TShortestWay(TTowerPosition(TTowerState(100, 0))).moves, last);
    EXPECT_EQ(TShortestWay(TTowerPosition(TTowerState(100, 0))).next, (TTowerMove{1, 1, 2}));
    const TCount middle = TCount(1) << 99;
    EXPECT_EQ(TShortestWay(TTowerPosition(TTowerState(100, middle))).moves, middle - 1);
    EXPECT_EQ(TShortestWay(TTowerPosition(TTowerState(100, last))).moves, TCount(0));
    EXPECT_EQ(TShortestWay(TTowerPosition(TTowerState(128, 0))).moves, absl::Uint128Max());
    std::mt19937_64 rng(31);
    for (int discs : {64, 100, TTowerState::kMaxDiscs}) {
        const TCount runLast = TTowerState::movesOf(discs);
        for (int i = 0; i < 300; ++i) {
            const TCount k = absl::MakeUint128(rng(), rng()) % runLast;
            const TShortestWay way(TTowerPosition(TTowerState(discs, k)));
            ASSERT_EQ(way.moves, runLast - k) << discs << " discs, move " << k;
            ASSERT_EQ(way.next, TTowerState(discs, k + 1).lastMove()) << discs << " discs, move " << k;
        }
    }
}

// Off the run's way at 100 discs: from move 2^99 (disc 100 just put on tower 3), the learner takes
// it back to tower 1, one move away, and then puts disc 1 on tower 3, in the largest disc's way.
TEST(ShortestWay, AFewHandMovesAwayFromTheMiddleOf100Discs)
{
    const TCount middle = TCount(1) << 99;
    TTowerPosition position(TTowerState(100, middle));
    position.move(3, 1);
    EXPECT_EQ(TShortestWay(position).moves, middle);
    EXPECT_EQ(TShortestWay(position).next, (TTowerMove{100, 1, 3}));
    position.move(2, 3);
    EXPECT_EQ(TShortestWay(position).moves, middle + 1);
    EXPECT_EQ(TShortestWay(position).next, (TTowerMove{1, 3, 2}));
}

}  // namespace
