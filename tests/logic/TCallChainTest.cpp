/*
 * Checks which calls of the recursion are active at a given move, as TCallChain works them out
 * from the disc count and the move number. Up to ten discs, TRecorded runs the recursion and keeps
 * its stack at each line, and the chains must equal those stacks from the outermost call inwards.
 * At 100 discs no full run is possible, so lengths, ends and parts of chains at the first, middle
 * and last moves are stated by hand. Move 0 has an empty chain.
 */
#include "TCallChain.h"

#include "TTowerState.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The recursion run as written, keeping its own stack: at each line it writes, the stack is what
// was active. A call's lines are known only once it returns, so the stack holds the calls' ids.
struct TRecorded {
    struct TFrame {
        size_t call;
        TCall::Part part;
    };
    std::vector<TCall> calls;                      // by id; parts unused
    std::vector<std::vector<TFrame>> stackAtLine;  // line k at index k - 1
    std::vector<TFrame> stack;

    void moveDiscs(int count, int from, int to, int via)
    {
        if (count == 0)
            return;
        // The call is remembered by index, since the nested calls append to the same vector and
        // may move its elements.
        const size_t id = calls.size();
        calls.push_back({count, from, to, via, TCall::Part::FirstHalf, stackAtLine.size() + 1, 0});
        stack.push_back({id, TCall::Part::FirstHalf});
        moveDiscs(count - 1, from, via, to);
        // The nested call has popped its own frame, so the back is this call's again. The part is
        // set before the stack is copied, so that the copy for this line says OwnDisc.
        stack.back().part = TCall::Part::OwnDisc;
        stackAtLine.push_back(stack);
        stack.back().part = TCall::Part::SecondHalf;
        moveDiscs(count - 1, via, to, from);
        stack.pop_back();
        calls[id].lastLine = stackAtLine.size();
    }

    std::vector<TCall> chainAt(size_t line) const
    {
        std::vector<TCall> chain;
        for (const TFrame& frame : stackAtLine[line - 1]) {
            chain.push_back(calls[frame.call]);
            chain.back().part = frame.part;
        }
        return chain;
    }
};

TEST(CallChain, MatchesTheRecursionsStackAtEveryLineForSmallCounts)
{
    for (int discs = 1; discs <= 10; ++discs) {
        TRecorded recorded;
        recorded.moveDiscs(discs, 1, 3, 2);
        ASSERT_EQ(TCount(recorded.stackAtLine.size()), TTowerState::movesOf(discs));
        for (size_t k = 1; k <= recorded.stackAtLine.size(); ++k) {
            const TCallChain chain(discs, k);
            ASSERT_EQ(chain.calls(), recorded.chainAt(k)) << discs << " discs, line " << k;
            for (size_t depth = 0; depth < chain.calls().size(); ++depth)
                ASSERT_EQ(chain.movesDone(depth), k - chain.calls()[depth].firstLine + 1);
            // The innermost call moves the disc the towers say moved.
            const TCall& inner = chain.calls().back();
            ASSERT_EQ((TTowerMove{inner.discs, inner.from, inner.to}), *TTowerState(discs, k).lastMove());
        }
        EXPECT_TRUE(TCallChain(discs, 0).calls().empty());
    }
}

struct TClosedForm {
    const char* name;
    TCount move;
    size_t length;
    TCall outer;
    TCall inner;
};

class CallChainAt100 : public ::testing::TestWithParam<TClosedForm> {};

// The chain stops at the call that moves its own disc, so its length is the disc count less the
// trailing zero bits of the move: 100 for an odd move, 100 - 99 = 1 for 2^99.
TEST_P(CallChainAt100, HasTheLengthAndEndsOfTheMovesBits)
{
    const TClosedForm& c = GetParam();
    const TCallChain chain(100, c.move);
    ASSERT_EQ(chain.calls().size(), c.length);
    EXPECT_EQ(chain.calls().front(), c.outer);
    EXPECT_EQ(chain.calls().back(), c.inner);
}

const TCount kHalf = TCount(1) << 99;
const TCount kLast = TTowerState::movesOf(100);
using P = TCall::Part;

INSTANTIATE_TEST_SUITE_P(
    Moves, CallChainAt100,
    ::testing::Values(
        TClosedForm{"first", 1, 100, {100, 1, 3, 2, P::FirstHalf, 1, kLast}, {1, 1, 2, 3, P::OwnDisc, 1, 1}},
        TClosedForm{"before_the_middle",
                    kHalf - 1,
                    100,
                    {100, 1, 3, 2, P::FirstHalf, 1, kLast},
                    {1, 1, 2, 3, P::OwnDisc, kHalf - 1, kHalf - 1}},
        TClosedForm{"middle", kHalf, 1, {100, 1, 3, 2, P::OwnDisc, 1, kLast}, {100, 1, 3, 2, P::OwnDisc, 1, kLast}},
        TClosedForm{"after_the_middle",
                    kHalf + 1,
                    100,
                    {100, 1, 3, 2, P::SecondHalf, 1, kLast},
                    {1, 2, 3, 1, P::OwnDisc, kHalf + 1, kHalf + 1}},
        TClosedForm{
            "last", kLast, 100, {100, 1, 3, 2, P::SecondHalf, 1, kLast}, {1, 2, 3, 1, P::OwnDisc, kLast, kLast}}),
    [](const auto& info) { return std::string(info.param.name); });

// Below the outermost call, the first and last moves of the half of 99 discs each run their
// halves all one way; just after the middle the second half's first move is all first halves.
TEST(CallChain, HalvesBelowTheOutermostCallAt100)
{
    const auto partsBelowTheTop = [](TCount move) {
        std::vector<P> parts;
        const TCallChain chain(100, move);
        // Both ends of the chain are skipped, which leaves 98 of 100 calls; writing depth + 1 on
        // the left avoids subtracting from an unsigned size.
        for (size_t depth = 1; depth + 1 < chain.calls().size(); ++depth)
            parts.push_back(chain.calls()[depth].part);
        return parts;
    };
    EXPECT_EQ(partsBelowTheTop(1), std::vector<P>(98, P::FirstHalf));
    EXPECT_EQ(partsBelowTheTop(kHalf - 1), std::vector<P>(98, P::SecondHalf));
    EXPECT_EQ(partsBelowTheTop(kHalf + 1), std::vector<P>(98, P::FirstHalf));
    EXPECT_EQ(partsBelowTheTop(kLast), std::vector<P>(98, P::SecondHalf));
    EXPECT_EQ(TCallChain(100, kHalf - 1).movesDone(0), kHalf - 1);
    EXPECT_EQ(TCallChain(100, kLast).movesDone(0), kLast);
    EXPECT_EQ(TCallChain(128, TTowerState::movesOf(128)).calls().size(), size_t(128));
}

TEST(CallChain, SharedDepthIsWhereTwoChainsPart)
{
    EXPECT_EQ(TCallChain(4, 3).sharedDepth(TCallChain(4, 2)), size_t(2));
    EXPECT_EQ(TCallChain(4, 7).sharedDepth(TCallChain(4, 8)), size_t(0));
    EXPECT_EQ(TCallChain(4, 8).sharedDepth(TCallChain(4, 8)), size_t(1));
    EXPECT_EQ(TCallChain(4, 0).sharedDepth(TCallChain(4, 5)), size_t(0));
    EXPECT_EQ(TCallChain(100, kHalf + 1).sharedDepth(TCallChain(100, kHalf + 2)), size_t(98));
}

struct TRowText {
    const char* name;
    int discs;
    TCount move;
    std::vector<std::string> rows;
};

class CallChainTexts : public ::testing::TestWithParam<TRowText> {};

TEST_P(CallChainTexts, SayEachCallAndItsPart)
{
    const TRowText& c = GetParam();
    std::vector<std::string> rows;
    const TCallChain chain(c.discs, c.move);
    for (const TCall& call : chain.calls())
        rows.push_back(call.text());
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CallChainTexts,
    ::testing::Values(
        TRowText{"third_of_four",
                 4,
                 3,
                 {"4 Scheiben von Turm 1 nach Turm 3 über Turm 2: erste Hälfte",
                  "3 Scheiben von Turm 1 nach Turm 2 über Turm 3: erste Hälfte",
                  "2 Scheiben von Turm 1 nach Turm 3 über Turm 2: zweite Hälfte",
                  "1 Scheibe von Turm 2 nach Turm 3 über Turm 1: Scheibe 1"}},
        TRowText{"middle_of_four", 4, 8, {"4 Scheiben von Turm 1 nach Turm 3 über Turm 2: Scheibe 4"}},
        TRowText{"start", 4, 0, {}},
        TRowText{"middle_of_hundred", 100, kHalf, {"100 Scheiben von Turm 1 nach Turm 3 über Turm 2: Scheibe 100"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CallChain, RefusesWhatNoRunHas)
{
    EXPECT_THROW(TCallChain(0, 0), std::out_of_range);
    EXPECT_THROW(TCallChain(TTowerState::kMaxDiscs + 1, 0), std::out_of_range);
    // Four discs make 15 moves, so 16 is the first number refused.
    EXPECT_THROW(TCallChain(4, 16), std::out_of_range);
    EXPECT_THROW(TCallChain(100, TCount(1) << 100), std::out_of_range);
}

}  // namespace
