#include "TTextFinder.h"

#include "LinesVector.h"
#include "MoveList.h"
#include "RandomLines.h"
#include "TLinesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Matching by bytes, the case of ASCII letters folded or kept: what the box's line match does in
// UTF-16 units, small enough to be plainly right.
struct TByteMatch {
    std::string needle;
    bool matchCase;

    bool at(std::string_view line, size_t pos) const
    {
        if (pos + needle.size() > line.size())
            return false;
        for (size_t i = 0; i < needle.size(); ++i) {
            const auto a = (unsigned char)line[pos + i], b = (unsigned char)needle[i];
            if (matchCase ? a != b : std::tolower(a) != std::tolower(b))
                return false;
        }
        return true;
    }

    std::uint64_t count(std::string_view line) const
    {
        std::uint64_t found = 0;
        for (size_t pos = 0; pos + needle.size() <= line.size();)
            pos = at(line, pos) ? (++found, pos + needle.size()) : pos + 1;
        return found;
    }

    std::optional<TColumnRange> find(std::string_view line, std::int64_t from, bool forward) const
    {
        const auto width = std::int64_t(needle.size());
        const std::int64_t start = std::clamp<std::int64_t>(from, 0, std::int64_t(line.size()));
        const auto last = std::int64_t(line.size()) - width;
        for (std::int64_t pos = forward ? start : std::min(start - width, last); pos >= 0 && pos <= last;
             pos += forward ? 1 : -1) {
            if (at(line, size_t(pos)))
                return TColumnRange{pos, pos + width};
        }
        return std::nullopt;
    }

    TLineMatch lineMatch() const
    {
        return {[*this](std::string_view line) { return count(line); },
                [*this](std::string_view line, std::int64_t from, bool forward) { return find(line, from, forward); }};
    }
};

// Every place where the needle stands, overlaps included, in the order of the text: the oracle
// walks this list instead of the tree.
struct TBrute {
    std::vector<TTextFound> all;
    TCount total = 0;

    TBrute(const Model& model, const TByteMatch& match)
    {
        for (size_t line = 0; line < model.size(); ++line) {
            total += match.count(model[line]);
            for (size_t pos = 0; pos < model[line].size(); ++pos) {
                if (match.at(model[line], pos))
                    all.push_back({line, {std::int64_t(pos), std::int64_t(pos + match.needle.size())}});
            }
        }
    }

    std::optional<TTextFound> find(size_t lines, TTextPlace from, bool forward, bool wrap) const
    {
        if (from.line >= lines && lines > 0)
            from = {lines - 1, TTextFinder::kLineEnd};
        const auto after = [&](const TTextFound& f) {
            return f.line > from.line || (f.line == from.line && f.columns.begin >= from.column);
        };
        const auto before = [&](const TTextFound& f) {
            return f.line < from.line || (f.line == from.line && f.columns.end <= from.column);
        };
        if (forward) {
            for (const TTextFound& f : all) {
                if (after(f))
                    return f;
            }
            return wrap && !all.empty() ? std::optional(all.front()) : std::nullopt;
        }
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (before(*it))
                return *it;
        }
        return wrap && !all.empty() ? std::optional(all.back()) : std::nullopt;
    }
};

std::string describe(const std::optional<TTextFound>& found)
{
    if (!found)
        return "none";
    return toDecimal(found->line) + ":" + std::to_string(found->columns.begin) + "-" + std::to_string(found->columns.end);
}

// Random texts under random edits, some lines in capitals; each finder lives across all versions,
// so its remembered counts must stay right for the nodes the versions share.
TEST(TextFinder, MatchesABruteForceScanUnderRandomEdits)
{
    const std::vector<TByteMatch> matches = {{"l1", true},  {"L1", false}, {"L1", true}, {"23", true},
                                             {"p", false}, {"M", false},  {"11", true}, {"xyz", false}};
    for (unsigned seed : RandomSoak::seeds({1, 2, 3, 4, 5, 6})) {
        TRandomEdits edits(seed);
        TLines lines;
        Model model;
        std::vector<TTextFinder> finders;
        for (const TByteMatch& match : matches)
            finders.emplace_back(match.lineMatch());
        for (int step = 0; step < RandomSoak::steps(120); ++step) {
            edits.step(lines, model);
            if (!model.empty() && edits.pick(3) == 0) {
                const size_t index = edits.pick(model.size() - 1);
                model[index] = "L" + std::to_string(edits.pick(120)) + "l1";
                lines = lines.withLine(index, model[index]);
            }
            for (size_t m = 0; m < matches.size(); ++m) {
                const TBrute brute(model, matches[m]);
                ASSERT_EQ(finders[m].count(lines), brute.total) << "seed " << seed << " step " << step;
                for (int probe = 0; probe < 12; ++probe) {
                    const TTextPlace from{edits.pick(model.size() + 1), std::int64_t(edits.pick(6))};
                    const bool forward = edits.pick(1) == 0, wrap = edits.pick(1) == 0;
                    const auto expected = brute.find(model.size(), from, forward, wrap);
                    const auto found = finders[m].find(lines, from, forward, wrap);
                    ASSERT_EQ(describe(found), describe(expected))
                        << "seed " << seed << " step " << step << " '" << matches[m].needle << "' from "
                        << toDecimal(from.line) << ":" << from.column << (forward ? " down" : " up")
                        << (wrap ? " wrapping" : "");
                }
            }
        }
    }
}

// Stepping through a text visits every match once in either direction, then comes round.
TEST(TextFinder, SteppingWithWrapComesRound)
{
    const Model model = {"aXa", "", "a", "xx", "A"};
    const TLines lines = TLines::fromVector(model);
    TTextFinder finder(TByteMatch{"a", false}.lineMatch());
    const std::vector<std::string> down = {"0:0-1", "0:2-3", "2:0-1", "4:0-1", "0:0-1"};
    TTextPlace at{0, 0};
    for (const std::string& expected : down) {
        const auto found = finder.find(lines, at, true, true);
        ASSERT_EQ(describe(found), expected);
        at = {found->line, found->columns.end};
    }
    const std::vector<std::string> up = {"4:0-1", "2:0-1", "0:2-3", "0:0-1", "4:0-1"};
    at = {5, 0};  // past the last line: the end
    for (const std::string& expected : up) {
        const auto found = finder.find(lines, at, false, true);
        ASSERT_EQ(describe(found), expected);
        at = {found->line, found->columns.begin};
    }
    EXPECT_EQ(describe(finder.find(lines, {4, 1}, true, false)), "none");
    EXPECT_EQ(describe(finder.find(TLines(), {0, 0}, true, true)), "none");
    EXPECT_EQ(finder.count(lines), 4u);
}

// Moves from tower 1 to tower 3 in an n-disc run from 1 to 3: disc d makes 2^(n-d) moves going
// round its cycle, which is 1 -> 3 -> 2 when n - d is even (and never 1 -> 3 when it is odd), so
// one in three of them, the first included, go from 1 to 3.
TCount movesFrom1To3(int discs)
{
    TCount sum = 0;
    for (int d = discs; d >= 1; d -= 2) {
        const TCount moves = TCount(1) << (discs - d);
        sum += (moves + 2) / 3;
    }
    return sum;
}

TLines documentOf(int discs) { return TLinesDocument::appended(TLinesDocument::emptyDocument(), moveList(discs, 1, 2, 3)); }

TEST(TextFinder, ClosedFormAgreesWithSmallListsLineByLine)
{
    for (int discs = 1; discs <= 12; ++discs) {
        TCount expected = 0;
        for (const std::string& line : toVector(moveList(discs, 1, 2, 3)))
            expected += line.ends_with("von Turm1 nach Turm3");
        EXPECT_EQ(movesFrom1To3(discs), expected) << discs << " discs";
    }
}

TEST(TextFinder, HundredDiscList)
{
    const TLines document = documentOf(100);
    const TCount middle = (TCount(1) << 99) - 1;  // line 2^99, from 0
    const TCount end = document.size() - 1;       // the empty remainder

    TTextFinder largest(TByteMatch{"Scheibe 100 ", true}.lineMatch());
    const TTextFound atMiddle{middle, {11, 23}};
    EXPECT_EQ(largest.count(document), 1u);
    EXPECT_EQ(largest.find(document, {0, 0}, true, false), atMiddle);
    EXPECT_EQ(largest.find(document, {end, 0}, false, false), atMiddle);
    EXPECT_EQ(largest.find(document, {middle, 12}, true, false), std::nullopt);
    EXPECT_EQ(largest.find(document, {middle, 12}, true, true), atMiddle);
    EXPECT_EQ(largest.find(document, {middle, 22}, false, false), std::nullopt);
    EXPECT_EQ(largest.find(document, {middle, 22}, false, true), atMiddle);

    TTextFinder smallest(TByteMatch{"Scheibe 1 ", true}.lineMatch());
    EXPECT_EQ(smallest.count(document), TCount(1) << 99);
    EXPECT_EQ(smallest.find(document, {1, 0}, true, false), (TTextFound{2, {11, 21}}));
    EXPECT_EQ(smallest.find(document, {end, 0}, false, false), (TTextFound{end - 1, {11, 21}}));

    TTextFinder oneToThree(TByteMatch{"von Turm1 nach Turm3", true}.lineMatch());
    EXPECT_EQ(oneToThree.count(document), movesFrom1To3(100));
    EXPECT_EQ(oneToThree.find(document, {0, 0}, true, false), (TTextFound{1, {21, 41}}));

    TTextFinder anyCase(TByteMatch{"SCHEIBE 100 ", false}.lineMatch());
    EXPECT_EQ(anyCase.count(document), 1u);
    EXPECT_EQ(TTextFinder(TByteMatch{"SCHEIBE 100 ", true}.lineMatch()).count(document), 0u);
}

// Lines replaced at random places of the list: counts and finds follow the edited lines exactly.
TEST(TextFinder, HundredDiscListAfterEdits)
{
    TLines document = documentOf(100);
    const TLines original = document;
    TTextFinder largest(TByteMatch{"Scheibe 100 ", true}.lineMatch());
    TTextFinder smallest(TByteMatch{"Scheibe 1 ", true}.lineMatch());
    const TCount middle = (TCount(1) << 99) - 1;
    std::set<TCount> edited = {middle};  // the lines holding "Scheibe 100 "
    TCount smallestLeft = TCount(1) << 99;
    std::mt19937_64 rng(100);
    for (int i = 0; i < 150; ++i) {
        auto hi = rng();
        auto lo = rng();
        const TCount at = absl::MakeUint128(hi, lo) % (document.size() - 1);
        if (at == middle || !edited.insert(at).second)
            continue;
        smallestLeft -= original.at(at).find("Scheibe 1 ") != std::string_view::npos;
        document = document.withLine(at, "Scheibe 100 " + std::to_string(i));
        ASSERT_EQ(largest.count(document), TCount(edited.size()));
        ASSERT_EQ(smallest.count(document), smallestLeft);
        ASSERT_EQ(largest.find(document, {0, 0}, true, false)->line, *edited.begin());
        ASSERT_EQ(largest.find(document, {document.size(), 0}, false, false)->line, *edited.rbegin());
        const auto next = edited.upper_bound(at);
        ASSERT_EQ(largest.find(document, {at, 1}, true, true)->line, next == edited.end() ? *edited.begin() : *next);
    }
}

// A finder that counts after each of many pastes, each replacing the last with lines of its own,
// remembers mostly per-line matches of bundles, as the pasted lines are packed in them. What it
// remembers stays within its bound for the text it was last asked about, while what it was asked
// about in all is many times that, and every count stays right.
TEST(TextFinder, MemoryStaysBoundedWhenBundlesMakeMostOfIt)
{
    const TLines::Capacities capacities;
    const size_t pasted = 64 * size_t(capacities.bundleLines);
    const size_t pastes = 3 * TLinesQuery::kMinPruned * capacities.bundleLines / pasted;
    const TByteMatch match{"7", true};
    TTextFinder finder(match.lineMatch());
    TLines document = TLines::fromVector({"kopf", ""});
    size_t linesAsked = 0;
    for (size_t paste = 0; paste < pastes; ++paste) {
        Model lines;
        TCount expected = 0;
        for (size_t i = 0; i < pasted; ++i) {
            lines.push_back(std::to_string(paste) + "." + std::to_string(i));
            expected += match.count(lines.back());
        }
        document = document.replaced(1, paste == 0 ? 0 : pasted, TLines::fromVector(lines, capacities));
        linesAsked += pasted;
        ASSERT_EQ(finder.count(document), expected) << "paste " << paste;
        const TLinesQuery::Remembered remembered = finder.remembered();
        const size_t bound = std::max(TLinesQuery::kMinPruned, 2 * document.nodeCount());
        ASSERT_LT(remembered.nodes, bound) << "paste " << paste;
        ASSERT_LT(remembered.bundles, bound) << "paste " << paste;
        ASSERT_LE(remembered.bundleLines, remembered.bundles * capacities.bundleLines) << "paste " << paste;
        // Most of it: a line's match takes 8 bytes, a counted node about 80.
        ASSERT_GT(8 * remembered.bundleLines, 80 * remembered.nodes) << "paste " << paste;
    }
    EXPECT_GE(linesAsked, 3 * TLinesQuery::kMinPruned * capacities.bundleLines);
}
}  // namespace
