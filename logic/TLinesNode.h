#pragma once

#include "TLines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The parts of a TLines tree, for the operations over it (TLines.cpp, TLinesCursor.cpp,
// TLinesSearch.cpp).

// Lines packed back to back in one buffer, so that many lines cost a few heap blocks and are let
// go as few. Immutable; nodes show ranges of it. A run of more than one line holds at most
// TLines::Capacities::runBytes bytes, so its offsets fit 32 bits; a run of one line, any length.
class TLineRun {
public:
    explicit TLineRun(std::string line) : text_(std::move(line)) {}
    // `text` cut before each of `starts`: the offsets of every line but the first, ascending.
    TLineRun(std::string text, std::vector<std::uint32_t> starts) : text_(std::move(text)), starts_(std::move(starts)) {}

    std::size_t count() const { return starts_.size() + 1; }
    // Precondition: i < count(). O(1).
    std::string_view line(std::size_t i) const
    {
        if (starts_.empty())
            return text_;
        return std::string_view(text_).substr(startOf(i), startOf(i + 1) - startOf(i));
    }
    // Bytes of lines [first, first + n). Precondition: first + n <= count(). O(1).
    std::size_t bytesIn(std::size_t first, std::size_t n) const { return startOf(first + n) - startOf(first); }

private:
    std::size_t startOf(std::size_t i) const { return i == 0 ? 0 : i <= starts_.size() ? starts_[i - 1] : text_.size(); }

    std::string text_;
    std::vector<std::uint32_t> starts_;
};

using TRunPtr = TShared<TLineRun>;

static_assert(TLines::kMaxHeight <= 255, "node heights are kept in a byte");

// A node holds, between its subtrees, a piece: lines [first, first + spanCount()) of a flat
// sequence `base` (a span), then its own lines, [runFirst, runFirst + runCount) of `run`. Either
// part may be missing, not both. Spans let a split of a long flat sequence take one node instead
// of a copied path of a hundred: an edit far from all others then costs O(1) nodes plus a path
// through the few pieces around it. Runs let a leaf hold many lines; splitting one shares it.
struct TLines::Node {
    NodePtr left;
    NodePtr right;
    NodePtr base;  // flat: no spans in it, so a span never leads to another span
    TRunPtr run;   // shared, so path copies and splits don't copy text
    TCount first;
    TCount size;      // of the whole subtree
    TCount leftSize;  // kept here, so a descent reads one node a level, not the child's size too
    TCount bytes;     // of the whole subtree's lines, line breaks not counted; saturating
    std::uint16_t runFirst;
    std::uint16_t runCount;
    std::uint8_t height;
    bool flat;  // no span in the subtree: every node holds own lines

    // Lines the node holds itself, after its span. O(1).
    TCount ownCount() const { return runCount; }
    // Line i of those. Precondition: i < ownCount(). O(1).
    std::string_view ownLine(TCount i) const { return run->line(runFirst + std::size_t(i)); }
    // Bytes of own lines [from, to). Precondition: from <= to <= ownCount(). O(1).
    TCount ownBytes(TCount from, TCount to) const
    {
        return from >= to ? 0 : run->bytesIn(runFirst + std::size_t(from), std::size_t(to - from));
    }
    TCount spanCount() const { return size - leftSize - (right ? right->size : 0) - ownCount(); }

    // Lines [from, to) of one part, numbered from the part's first line; `start` is where the
    // part begins among the node's lines.
    struct Part {
        TCount from, to, start;
        bool empty() const { return from >= to; }
    };
    enum { kLeft, kSpan, kOwn, kRight };
    // Lines [lo, hi) of the subtree as parts of its left subtree, span, own lines and right
    // subtree, in that order. O(1).
    std::array<Part, 4> partsOf(TCount lo, TCount hi) const
    {
        const TCount lengths[4] = {leftSize, spanCount(), ownCount(), right ? right->size : 0};
        std::array<Part, 4> parts;
        TCount start = 0;
        for (int i = 0; i < 4; ++i) {
            const auto local = [&](TCount at) { return at <= start ? TCount(0) : std::min(at - start, lengths[i]); };
            parts[size_t(i)] = {local(lo), local(hi), start};
            start += lengths[i];
        }
        return parts;
    }
};
