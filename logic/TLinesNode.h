#pragma once

#include "TLines.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

// The node of a TLines tree, for the operations over the tree (TLines.cpp, TLinesSearch.cpp).
//
// A node holds, between its subtrees, a piece: lines [first, first + spanCount()) of a flat
// sequence `base` (a span), then its own lines. Either part may be missing, not both. Spans let a
// split of a long flat sequence take one node instead of a copied path of a hundred: an edit far
// from all others then costs O(1) nodes plus a path through the few pieces around it.
struct TLines::Node {
    NodePtr left;
    NodePtr right;
    NodePtr base;  // flat: no spans in it, so a span never leads to another span
    TShared<std::string> line;  // shared, so path copies don't copy text
    TCount first;
    TCount size;      // of the whole subtree
    TCount leftSize;  // kept here, so a descent reads one node a level, not the child's size too
    TCount bytes;     // of the whole subtree's lines, line breaks not counted; saturating
    int height;
    bool flat;  // no span in the subtree

    // Lines the node holds itself, after its span. O(1).
    TCount ownCount() const { return line ? 1 : 0; }
    // Line i of those. Precondition: i < ownCount(). O(1).
    std::string_view ownLine(TCount /*i*/) const { return *line; }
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
