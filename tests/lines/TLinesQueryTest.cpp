#include "TLinesQuery.h"

#include "LinesVector.h"
#include "MoveList.h"
#include "RandomLines.h"
#include "TestCounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>

namespace {

// Occurrences of needle in the line, not overlapping.
std::uint64_t occurrences(std::string_view line, std::string_view needle)
{
    std::uint64_t found = 0;
    for (size_t at = line.find(needle); at != std::string_view::npos; at = line.find(needle, at + needle.size()))
        ++found;
    return found;
}

TLinesQuery queryFor(std::string needle)
{
    return TLinesQuery([needle](std::string_view line) { return occurrences(line, needle); });
}

struct Brute {
    const Model& model;
    std::string needle;

    TCount countIn(size_t first, size_t count) const
    {
        TCount sum = 0;
        for (const std::string& line : sliceOf(model, first, count))
            sum += occurrences(line, needle);
        return sum;
    }
    std::optional<TCount> forward(size_t from) const
    {
        for (size_t i = from; i < model.size(); ++i)
            if (occurrences(model[i], needle) > 0)
                return i;
        return std::nullopt;
    }
    std::optional<TCount> backward(size_t before) const
    {
        for (size_t i = std::min(before, model.size()); i > 0; --i)
            if (occurrences(model[i - 1], needle) > 0)
                return i - 1;
        return std::nullopt;
    }
};

class TLinesQueryModelTest : public ::testing::TestWithParam<std::tuple<unsigned, TCapacityCase>> {};

// One query over every version of a randomly edited sequence, so its counts of shared nodes are
// reused across edits, self-joins and spans, as the editor's repeated searches reuse them.
TEST_P(TLinesQueryModelTest, MatchesABruteForceScan)
{
    TRandomEdits edits(std::get<0>(GetParam()), std::get<1>(GetParam()).capacities);
    for (const char* needle : {"1", "l2", "m"}) {
        SCOPED_TRACE(std::string("needle ") + needle);
        TLinesQuery query = queryFor(needle);
        TLines lines = edits.build({"l1", "l11", "x"});
        Model model = toVector(lines);
        const Brute brute{model, needle};
        for (int i = 0; i < RandomSoak::steps(300); ++i) {
            edits.step(lines, model);
            ASSERT_EQ(query.count(lines), brute.countIn(0, model.size())) << "step " << i;
            const size_t first = edits.pick(model.size() + 2), count = edits.pick(model.size() + 2);
            ASSERT_EQ(query.countIn(lines, first, count), brute.countIn(first, count))
                << "step " << i << ", lines " << first << " + " << count;
            const size_t from = edits.pick(model.size() + 2);
            ASSERT_EQ(query.findForward(lines, from), brute.forward(from)) << "step " << i << " from " << from;
            ASSERT_EQ(query.findBackward(lines, from), brute.backward(from)) << "step " << i << " before " << from;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TLinesQueryModelTest,
                         ::testing::Combine(::testing::ValuesIn(RandomSoak::seeds({1u, 7u, 42u, 2024u})),
                                            ::testing::ValuesIn(kCapacityCases)),
                         [](const auto& info) {
                             return "seed" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Moves of disc d of 100 make 2^(100 - d) lines, disc 1 every other one from the first.
TEST(TLinesQuery, CountsAndFindsInTheHundredDiscList)
{
    const TLines lines = moveList(100, 1, 2, 3);
    const TCount middle = (TCount(1) << 99) - 1;
    std::uint64_t calls = 0;
    TLinesQuery largest([&calls](std::string_view line) {
        ++calls;
        return occurrences(line, "Scheibe 100 ");
    });
    EXPECT_EQ(largest.count(lines), 1);
    EXPECT_EQ(largest.findForward(lines, 0), middle);
    EXPECT_EQ(largest.findForward(lines, middle), middle);
    EXPECT_EQ(largest.findForward(lines, middle + 1), std::nullopt);
    EXPECT_EQ(largest.findBackward(lines, lines.size()), middle);
    EXPECT_EQ(largest.findBackward(lines, middle), std::nullopt);
    EXPECT_EQ(largest.countIn(lines, middle, 1), 1);
    EXPECT_EQ(largest.countIn(lines, middle + 1, lines.size()), 0);
    // Each distinct line is matched once for the counts, and the finds look at a few lines more.
    EXPECT_LE(calls, 1000u);

    TLinesQuery smallest = queryFor("Scheibe 1 ");
    EXPECT_EQ(smallest.count(lines), TCount(1) << 99);
    EXPECT_EQ(smallest.findForward(lines, 1), 2);
    EXPECT_EQ(smallest.findBackward(lines, lines.size()), lines.size() - 1);
    EXPECT_EQ(smallest.countIn(lines, 0, middle), TCount(1) << 98);
    EXPECT_EQ(smallest.countIn(lines, 1, middle), (TCount(1) << 98) - 1);
}

// From tower 1 to 3 moves only a disc whose cycle is 1, 3, 2 (100 - d even), on each third of its
// moves from the first: ceil(4^k / 3) = (4^k + 2) / 3 times for 100 - d = 2k.
TEST(TLinesQuery, CountsAMoveAgainstItsClosedForm)
{
    TCount expected = 0;
    for (int k = 0; k < 50; ++k)
        expected += ((TCount(1) << (2 * k)) + 2) / 3;
    TLinesQuery query = queryFor("von Turm1 nach Turm3");
    EXPECT_EQ(query.count(moveList(100, 1, 2, 3)), expected);
}

// After edits far apart, the count and the finds see the typed lines and the spans around them.
TEST(TLinesQuery, SeesEditsInsideAHugeList)
{
    TLines lines = moveList(100, 1, 2, 3);
    TLinesQuery query = queryFor("gesucht");
    const TCount places[] = {TCount(5), TCount(1) << 60, (TCount(1) << 99) + 3, lines.size() - 1};
    for (TCount at : places)
        lines = lines.withLine(at, "gesucht");
    EXPECT_EQ(query.count(lines), 4);
    std::optional<TCount> found = query.findForward(lines, 0);
    for (TCount at : places) {
        ASSERT_EQ(found, at);
        found = query.findForward(lines, at + 1);
    }
    EXPECT_EQ(found, std::nullopt);
    EXPECT_EQ(query.findBackward(lines, lines.size() - 1), (TCount(1) << 99) + 3);
    EXPECT_EQ(query.countIn(lines, 6, TCount(1) << 99), 2);
}

// One query counting again after each of many scattered one-character edits keeps what serves the
// text it was last asked about and lets older versions go: what it remembers stays within twice
// the nodes of the current text, while every count stays right and what it kept of the current
// text is not counted again.
TEST(TLinesQuery, LetsGoOfVersionsNoLongerAskedAbout)
{
    TLines lines = moveList(100, 1, 2, 3);
    std::uint64_t calls = 0;
    TLinesQuery query([&calls](std::string_view line) {
        ++calls;
        return occurrences(line, "Turm2");
    });
    TCount expected = query.count(lines);
    std::mt19937_64 rng(15);
    for (int i = 0; i < 1500; ++i) {
        const TCount at = randomCount(rng) % lines.size();
        const std::string old(lines.at(at));
        std::string typed = old;
        typed.insert(rng() % (old.size() + 1), 1, 'x');  // sometimes inside "Turm2"
        expected = expected - occurrences(old, "Turm2") + occurrences(typed, "Turm2");
        lines = lines.withLine(at, typed);
        ASSERT_EQ(query.count(lines), expected) << "edit " << i;
        if (i % 100 == 99) {
            ASSERT_LE(query.remembered().nodes, std::max(TLinesQuery::kMinPruned, 2 * lines.nodeCount())) << "edit " << i;
        }
    }
    EXPECT_EQ(queryFor("Turm2").count(lines), expected);
    calls = 0;
    EXPECT_EQ(query.count(lines), expected);
    EXPECT_EQ(calls, 0u);
}

// The small sub-lists of the list are bundles of many lines: an edit inside one leaves nodes that
// show its two sides, and the query matches their lines no more, in a count or a find.
TEST(TLinesQuery, MatchesTheLinesOfAnEditedBundleOnce)
{
    const TLines lines = moveList(100, 1, 2, 3);
    std::uint64_t calls = 0;
    TLinesQuery query([&calls](std::string_view line) {
        ++calls;
        return occurrences(line, "Scheibe 3 ");
    });
    const TCount moves = TCount(1) << 97;  // of disc 3
    ASSERT_EQ(query.count(lines), moves);
    // Disc 3 moves in lines 3, 11, 19, 27 ... of the first bundle; line 20 moves disc 1.
    const TLines edited = lines.withLine(20, "verschiebe Scheibe 3 und noch eine Scheibe 3 ");
    calls = 0;
    EXPECT_EQ(query.count(edited), moves + 2);
    EXPECT_EQ(query.findForward(edited, 12), 19);
    EXPECT_EQ(query.findForward(edited, 20), 20);
    EXPECT_EQ(query.findForward(edited, 21), 27);
    EXPECT_EQ(query.findBackward(edited, 20), 19);
    EXPECT_EQ(query.findBackward(edited, 21), 20);
    EXPECT_EQ(query.countIn(edited, 12, 20), 4);
    // The typed line, and the lone lines of the few nodes the edit made on its path.
    EXPECT_LE(calls, 8u);
}

// A find reads only up to its match: what lies after it is not matched at all.
TEST(TLinesQuery, FindsWithoutCountingPastTheMatch)
{
    Model numbered;
    for (int i = 0; i < 5000; ++i)
        numbered.push_back(i == 10 ? "gesucht" : "zeile " + std::to_string(i));
    const TLines lines = TLines::fromVector(numbered, {.bundleLines = 4});
    std::uint64_t calls = 0;
    TLinesQuery query([&calls](std::string_view line) {
        ++calls;
        return occurrences(line, "gesucht");
    });
    EXPECT_EQ(query.findForward(lines, 0), 10);
    EXPECT_LE(calls, 100u);
    EXPECT_EQ(query.findForward(lines, 11), std::nullopt);
    EXPECT_EQ(query.count(lines), 1);
}

}  // namespace
