#include "TLines.h"

#include "LinesVector.h"
#include "RandomLines.h"
#include "TestCounts.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

class TLinesModelTest : public ::testing::TestWithParam<std::tuple<unsigned, TCapacityCase>> {
protected:
    TRandomEdits edits{std::get<0>(GetParam()), std::get<1>(GetParam()).capacities};
};

TEST_P(TLinesModelTest, MatchesVectorUnderRandomOperations)
{
    TLines lines;
    Model model;
    const TLines first = edits.build({"kept", "as", "it", "was"});
    lines = first;
    model = toVector(first);
    for (int i = 0; i < RandomSoak::steps(400); ++i) {
        edits.step(lines, model);
        ASSERT_TRUE(lines.isValid()) << "step " << i;
        ASSERT_EQ(lines.size(), model.size()) << "step " << i;
        ASSERT_EQ(toVector(lines), model) << "step " << i;
        if (!model.empty()) {
            const size_t index = edits.pick(model.size() - 1);
            ASSERT_EQ(lines.at(index), model[index]) << "step " << i;
        }
        ASSERT_EQ(lines.byteSize(), bytesOf(model)) << "step " << i;
        const size_t first = edits.pick(model.size() + 2), count = edits.pick(model.size() + 2);
        ASSERT_EQ(lines.bytesIn(first, count), bytesOf(sliceOf(model, first, count)))
            << "step " << i << ", lines " << first << " + " << count;
    }
    // Earlier versions stay intact whatever was built from them.
    EXPECT_EQ(toVector(first), (Model{"kept", "as", "it", "was"}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, TLinesModelTest,
                         ::testing::Combine(::testing::ValuesIn(RandomSoak::seeds({1u, 2u, 3u, 42u, 1234u, 99991u})),
                                            ::testing::ValuesIn(kCapacityCases)),
                         [](const auto& info) {
                             return "seed" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Reading both ways from every position: over nodes with the same subtree on both sides, and
// over edited sequences whose nodes show spans of a longer one, alone or followed by a line.
class TLinesCursorTest : public ::testing::TestWithParam<TCapacityCase> {
protected:
    const TLines::Capacities capacities = GetParam().capacities;
    TLines build(const Model& lines) const { return TLines::fromVector(lines, capacities); }
};

TEST_P(TLinesCursorTest, ReadsBothWaysFromEveryPosition)
{
    TLines doubled = build({"a", "b"});
    for (int i = 0; i < 3; ++i)
        doubled = TLines::join(doubled, "m" + std::to_string(i), doubled).pushBack("z");
    Model numbered;
    for (int i = 0; i < 64; ++i)
        numbered.push_back(std::to_string(i));
    const TLines edited = build(numbered)
                              .withLine(10, "x")
                              .replaced(30, 5, build({"y1", "y2"}))
                              .concat(build(numbered).slice(3, 40))
                              .withLine(0, "first");
    for (const TLines& lines : {doubled, edited}) {
        ASSERT_TRUE(lines.isValid());
        const Model model = toVector(lines);
        for (size_t start = 0; start <= model.size(); ++start) {
            TLines::Cursor forward(lines, start);
            for (size_t i = start; i < model.size(); ++i, forward.next())
                ASSERT_EQ(forward.line(), model[i]) << "from " << start;
            EXPECT_TRUE(forward.atEnd());
            TLines::Cursor backward(lines, start);
            for (size_t i = start; i > 0; --i) {
                backward.prev();
                ASSERT_EQ(backward.index(), i - 1);
                ASSERT_EQ(backward.line(), model[i - 1]) << "from " << start;
                ASSERT_EQ(lines.at(i - 1), model[i - 1]);
            }
        }
    }
}

// A cursor that turns back and forth at random stays on the line its index names, within a
// node's own lines, at the ends of spans that begin or end inside a bundle, and at both ends.
TEST_P(TLinesCursorTest, TurnsBackAnywhere)
{
    Model numbered;
    for (int i = 0; i < 200; ++i)
        numbered.push_back(std::to_string(i));
    const TLines lines = build(numbered)
                             .withLine(70, "x")
                             .replaced(5, 3, build({"y1", "y2", "y3", "y4"}))
                             .concat(build(numbered).slice(17, 50))
                             .replaced(120, 40, TLines());
    ASSERT_TRUE(lines.isValid());
    const Model model = toVector(lines);
    std::mt19937 rng(5);
    for (size_t start : {size_t(0), model.size() / 3, model.size()}) {
        TLines::Cursor cursor(lines, start);
        size_t at = start;
        for (int step = 0; step < 3000; ++step) {
            const bool forward = at == 0 || (at < model.size() && rng() % 2);
            if (forward) {
                cursor.next();
                ++at;
            } else {
                cursor.prev();
                --at;
            }
            ASSERT_EQ(cursor.index(), at) << "step " << step;
            ASSERT_EQ(cursor.atEnd(), at == model.size()) << "step " << step;
            if (at < model.size()) {
                ASSERT_EQ(cursor.line(), model[at]) << "step " << step << " at " << at;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Capacities, TLinesCursorTest, ::testing::ValuesIn(kCapacityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes of the sequence of k doublings, each adding its number as the middle line: line "j"
// occurs 2^(k - 1 - j) times.
TCount doublingBytes(int k)
{
    TCount bytes = 0;
    for (int j = 0; j < k; ++j)
        bytes += TCount(std::to_string(j).size()) << (k - 1 - j);
    return bytes;
}

// A sequence joined with itself 127 times: 2^128 - 1 lines from 128 nodes. Line i is the middle
// of the doubling whose number is the count of trailing zero bits of i + 1.
TEST(TLinesHuge, DoublingReachesTheCountLimitExactly)
{
    TLines lines;
    for (int k = 0; k < 128; ++k)
        lines = TLines::join(lines, std::to_string(k), lines);
    EXPECT_EQ(lines.size(), absl::Uint128Max());
    EXPECT_LE(lines.height(), TLines::kMaxHeight);
    EXPECT_TRUE(lines.isValid());

    std::mt19937_64 rng(7);
    for (int i = 0; i < 200; ++i) {
        const TCount index = randomCount(rng) % lines.size();
        ASSERT_EQ(lines.at(index), std::to_string(trailingZeros(index + 1)));
    }
    // More bytes than 128 bits count: the total saturates, while ranges that fit stay exact. The
    // first 2^100 - 1 lines are the sequence of the first hundred doublings, and so are those
    // after the middle line.
    EXPECT_EQ(lines.byteSize(), absl::Uint128Max());
    const TCount hundred = (TCount(1) << 100) - 1;
    EXPECT_EQ(lines.bytesIn(0, hundred), doublingBytes(100));
    EXPECT_EQ(lines.bytesIn(TCount(1) << 127, hundred), doublingBytes(100));
    EXPECT_EQ(lines.bytesIn((TCount(1) << 127) - 1, 1), 3);
    EXPECT_EQ(lines.bytesIn(lines.size(), 5), 0);

    EXPECT_THROW(lines.pushBack("one too many"), std::length_error);
    EXPECT_THROW(lines.concat(TLines("x")), std::length_error);
    EXPECT_THROW(TLines::join(lines, "x", TLines()), std::length_error);
}

// Edits deep inside a 2^100-line sequence keep it balanced and change only what they say.
TEST(TLinesHuge, EditsInsideAHugeSequence)
{
    TLines lines;
    for (int k = 0; k < 100; ++k)
        lines = TLines::join(lines, std::to_string(k), lines);
    const TCount size = lines.size();
    const TCount middle = size / 2;
    EXPECT_EQ(lines.byteSize(), doublingBytes(100));
    EXPECT_EQ(lines.bytesIn(middle, size), doublingBytes(99) + 2);

    const TLines edited = lines.withLine(middle, "new");
    EXPECT_EQ(edited.at(middle), "new");
    EXPECT_EQ(lines.at(middle), "99");
    EXPECT_EQ(edited.at(middle - 1), lines.at(middle - 1));

    // Deleting all but a line at each end, then inserting the original back in between.
    const TLines cut = lines.replaced(1, size - 2, TLines::fromVector({"x", "y"}));
    EXPECT_EQ(toVector(cut), (Model{"0", "x", "y", "0"}));
    const TLines restored = cut.replaced(1, 2, lines.slice(1, size - 2));
    EXPECT_EQ(restored.size(), size);
    EXPECT_TRUE(restored.isValid());
    for (TCount index : {TCount(0), TCount(1), middle, size - 2, size - 1})
        EXPECT_EQ(restored.at(index), lines.at(index));

    // Many edits at scattered places: each leaves a few nodes around spans of the list rather than
    // a copied path of a hundred, so the tree stays as low as its few hundred nodes need.
    TLines scattered = lines;
    TCount bytes = lines.byteSize();
    std::mt19937_64 rng(3);
    for (int i = 0; i < 300; ++i) {
        const TCount at = randomCount(rng) % scattered.size();
        bytes += (i % 2 ? 3 : 0) - TCount(scattered.at(at).size());
        scattered = (i % 2) ? scattered.replaced(at, 1, TLines::fromVector({"a", "b", "c"}))
                            : scattered.slice(0, at).concat(scattered.slice(at + 1, scattered.size()));
    }
    EXPECT_TRUE(scattered.isValid());
    EXPECT_EQ(scattered.size(), size + 150 * 2 - 150);
    EXPECT_EQ(scattered.byteSize(), bytes);
    EXPECT_LE(scattered.height(), 20);
}

TEST(TLinesShape, BuildsBalancedTreesAndShowsThem)
{
    const TLines::Capacities oneLineBundles{.bundleLines = 1};
    EXPECT_EQ(TLines().shape(), ".");
    EXPECT_EQ(TLines::fromVector({"a", "b", "c"}, oneLineBundles).shape(), "((. a .) b (. c .))");
    // Appending to the right spine rotates: a, b, c pushed one by one give the same tree.
    EXPECT_EQ(TLines("a").pushBack("b").pushBack("c").shape(), "((. a .) b (. c .))");
    EXPECT_EQ(TLines::fromVector({"a", "b", "c", "d"}, oneLineBundles).slice(1, 2).shape(), "((. b .) c .)");
}

// A subtree shared on both sides, or shown by a span, is one node however often it stands.
TEST(TLinesShape, CountsSharedNodesOnce)
{
    const TLines three = TLines::fromVector({"a", "b", "c"}, {.minSpanHeight = 1, .bundleLines = 1});
    EXPECT_EQ(TLines().nodeCount(), 0u);
    EXPECT_EQ(three.nodeCount(), 3u);
    EXPECT_EQ(TLines::join(three, "m", three).nodeCount(), 4u);
    // Each side becomes a span of the one node that holds its line: two new nodes and the two
    // shown; the replaced line's node is not kept.
    const TLines edited = three.withLine(1, "x");
    EXPECT_EQ(edited.nodeCount(), 2u + 2u);
    EXPECT_EQ(edited.shape(), "(. <0+1> x (. <0+1> .))");
}

// Lines built together share bundles; a split inside a bundle leaves both sides showing it, and
// an edit there costs a node, not a copy of the bundle.
TEST(TLinesShape, PacksBuiltLinesInRuns)
{
    const TLines::Capacities twoLineBundles{.bundleLines = 2};
    const TLines lines = TLines::fromVector({"a", "b", "c", "d", "e"}, twoLineBundles);
    EXPECT_EQ(lines.shape(), "((. a|b .) c|d (. e .))");
    EXPECT_EQ(lines.slice(1, 2).shape(), "((. b .) c .)");
    EXPECT_EQ(lines.withLine(2, "x").shape(), "((. a|b .) x (. d (. e .)))");
    EXPECT_EQ(TLines::fromText("a\nb\n", twoLineBundles).shape(), "((. a|b .)  .)");
    EXPECT_EQ(toVector(TLines::fromText("")), Model{""});

    const TLines::Capacities shortBundles{.bundleLines = 100, .bundleBytes = 3};
    EXPECT_EQ(TLines::fromVector({"ab", "c", "d", "efgh", "i"}, shortBundles).shape(), "(((. ab|c .) d .) efgh (. i .))");
    // What is made from a sequence splits with its capacities, whatever the others are.
    EXPECT_EQ(lines.capacities().bundleLines, 2);
    EXPECT_EQ(lines.withLine(0, "x").capacities().bundleLines, 2);
    EXPECT_EQ(TLines::join(TLines(), "m", lines).capacities().bundleLines, 2);
}

// A bundle holds a short buffer itself and a longer one on the heap: lines read back the same on
// both sides of that bound, alone and packed with offsets.
TEST(TLinesShape, ReadsBundlesOfEverySize)
{
    Model lines;
    for (size_t length : {0, 1, 43, 44, 47, 48, 49, 5000})
        lines.push_back(std::string(length, char('a' + length % 26)));
    for (std::uint16_t bundleLines : {1, 2, 3}) {
        const TLines packed = TLines::fromVector(lines, {.bundleLines = bundleLines});
        EXPECT_EQ(toVector(packed), lines) << bundleLines << " lines a bundle";
        EXPECT_EQ(packed.byteSize(), bytesOf(lines));
    }
    for (const std::string& line : lines)
        EXPECT_EQ(TLines(line).at(0), line);
}

}  // namespace
