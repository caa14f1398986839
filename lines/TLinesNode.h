#pragma once

#include "TBundleText.h"
#include "TCount.h"
#include "TLinesSummary.h"
#include "TShared.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The parts of a TLines tree, for the operations over it (TLines.cpp, TLinesCursor.cpp,
// TLinesQuery.cpp). They know nothing of TLines itself, so its header needs only their names.

// Lines packed back to back in one buffer, so that many lines cost a few heap blocks and are let
// go as few. Immutable; nodes show ranges of it. The buffer ends with the offsets of every line
// but the first, so that a bundle is one block besides its own; a bundle of more than one line
// holds at most TLines::Capacities::bundleBytes bytes of text, so its offsets fit 32 bits. A
// buffer of up to kInlineBytes (a short line of text and its offset) is held in the bundle itself:
// reading such a line then costs no further block.
class TLineBundle {
public:
    static constexpr std::size_t kInlineBytes = 48;

    // One line of any length; a long one the bundle takes as it is. O(1), or O(kInlineBytes).
    explicit TLineBundle(std::string line) : size_(line.size()), count_(1)
    {
        if (inlined())
            std::memcpy(inline_, line.data(), size_);
        else
            heap_ = std::move(line);
    }
    // `text` cut before each of `starts`: the offsets of every line but the first, ascending.
    // Precondition: text.size() < 2^32. O(bytes of text + lines).
    TLineBundle(std::string_view text, const std::vector<std::uint32_t>& starts)
        : size_(text.size() + 4 * starts.size()), count_(std::uint32_t(starts.size() + 1))
    {
        char* out = inline_;
        if (!inlined()) {
            heap_.resize(size_);
            out = heap_.data();
        }
        std::memcpy(out, text.data(), text.size());
        std::memcpy(out + text.size(), starts.data(), 4 * starts.size());
    }

    std::size_t count() const { return count_; }  // lines, O(1)
    // Where the text and offsets lie, valid while the bundle lives. O(1).
    TBundleText text() const { return {inlined() ? inline_ : heap_.data(), size_ - 4 * (count_ - 1), count_}; }
    // Precondition: i < count(). O(1).
    std::string_view line(std::size_t i) const { return text().line(i); }
    // Bytes of lines [first, first + n). Precondition: first + n <= count(). O(1).
    std::size_t bytesIn(std::size_t first, std::size_t n) const
    {
        const TBundleText lines = text();
        return lines.start(first + n) - lines.start(first);
    }

private:
    bool inlined() const { return size_ <= kInlineBytes; }

    std::size_t size_;  // of the buffer: text and offsets
    std::uint32_t count_;
    char inline_[kInlineBytes];
    std::string heap_;  // the buffer, where it is longer than kInlineBytes
};

using TBundlePtr = TShared<TLineBundle>;

// A node holds, between its subtrees, its content: lines [first, first + spanCount()) of a flat
// sequence `base` (a span), then its own lines, [bundleFirst, bundleFirst + bundleCount) of
// `bundle`. Either part may be missing, not both. Spans let a split of a long flat sequence take one node instead
// of a copied path of a hundred: an edit far from all others then costs O(1) nodes plus a path
// through the few nodes around it. Bundles let a leaf hold many lines; splitting one shares it.
//
// The fields a descent reads at every level come first, and a node's block is aligned to a cache
// line (TLinesNodePtr), so that a flat level costs one line of cache wherever the heap puts it.
struct TLinesNode;
using TLinesNodePtr = TShared<TLinesNode, 64>;

struct TLinesNode {
    TCount leftSize;  // kept here, so a descent reads one node a level, not the child's size too
    TLinesNodePtr left;
    TLinesNodePtr right;
    TBundlePtr bundle;         // shared, so path copies and splits don't copy text
    TLinesNodePtr base;  // flat: no spans in it, so a span never leads to another span
    std::uint16_t bundleFirst;
    std::uint16_t bundleCount;
    std::uint8_t height;
    bool flat;           // no span in the subtree: every node holds own lines
    // The bytes of a span split off a longer one are counted when first asked for, not when the
    // split is made, so that an edit costs no descent of the span's base for them. Until then
    // sum.bytes is not set, nor that of any node above; a node that knows its bytes has children
    // that know theirs. Only the line store fills them in, on the thread the tree belongs to.
    mutable bool bytesKnown;
    // Read only in spans and for counts: past the first cache line, which holds what a step
    // through a flat subtree reads.
    TCount first;
    mutable TLinesSummary sum;  // of the whole subtree

    TCount lines() const { return sum.lines; }  // of the whole subtree, O(1)
    // Lines the node holds itself, after its span. O(1).
    TCount ownCount() const { return bundleCount; }
    // Line i of those. Precondition: i < ownCount(). O(1).
    std::string_view ownLine(TCount i) const { return bundle->line(bundleFirst + std::size_t(i)); }
    // Bytes of own lines [from, to). Precondition: from <= to <= ownCount(). O(1).
    TCount ownBytes(TCount from, TCount to) const
    {
        return from >= to ? 0 : bundle->bytesIn(bundleFirst + std::size_t(from), std::size_t(to - from));
    }
    // Lines of the span: what the subtree holds besides its sides and own lines. A flat node has
    // none, which it tells without reading its right child. O(1).
    TCount spanCount() const { return flat ? 0 : lines() - leftSize - (right ? right->lines() : 0) - ownCount(); }

    // The four parts of a node's lines, in their order.
    enum { kLeft, kSpan, kOwn, kRight };
    // Lines of one part. O(1).
    TCount partLines(int part) const
    {
        switch (part) {
        case kLeft:
            return leftSize;
        case kSpan:
            return spanCount();
        case kOwn:
            return ownCount();
        default:
            return right ? right->lines() : 0;
        }
    }

    // Lines [from, to) of one part, numbered from the part's first line; `start` is where the
    // part begins among the node's lines.
    struct Part {
        TCount from, to, start;
        bool empty() const { return from >= to; }
    };
    // Lines [lo, hi) of the subtree as parts of its left subtree, span, own lines and right
    // subtree, in that order. O(1).
    std::array<Part, 4> partsOf(TCount lo, TCount hi) const
    {
        std::array<Part, 4> parts;
        TCount start = 0;
        for (int i = 0; i < 4; ++i) {
            const TCount length = partLines(i);
            const auto local = [&](TCount at) { return at <= start ? TCount(0) : std::min(at - start, length); };
            parts[size_t(i)] = {local(lo), local(hi), start};
            start += length;
        }
        return parts;
    }
};

static_assert(sizeof(TLinesNode) <= 120, "a node and its count fit two cache lines");
static_assert(offsetof(TLinesNode, bytesKnown) < 64, "a flat step reads one cache line of a node");

// Where a descent ends: the node that holds the line among its own lines, and the line's place there.
struct TLinesLeaf {
    const TLinesNode* node;
    std::uint32_t own;
};

// The compiler's own 128-bit type where it has one: in the descent's loop it keeps it in
// registers, where absl's type goes through memory at every step.
#ifdef ABSL_HAVE_INTRINSIC_INT128
__extension__ using TWideCount = unsigned __int128;  // an extension, which absl itself relies on
#else
using TWideCount = TCount;
#endif

// The one descent to a line, which every lookup by line index is made of: from `node` down to line
// `index` of its subtree, through spans into their bases. `visit(node, part, at)` is told each
// node on the way, the part of it the descent goes on into (TLinesNode::kLeft ... kRight) and the
// line's index within that part, the last call naming the leaf's kOwn. Precondition:
// index < node->lines(). O(height of the tree + height of a base).
template <class Visit>
TLinesLeaf seekLine(const TLinesNode* node, TCount index, Visit&& visit)
{
    for (;;) {
        if (node->flat) {
            // A flat subtree holds no span, so every step is to a side or to the node's own
            // lines. The side is a coin toss at every level, so it is chosen with masks and no
            // jump: a mispredicted jump costs more than the rest of the step.
            for (TWideCount at = TWideCount(index);;) {
                const TWideCount l = TWideCount(node->leftSize);
                const TWideCount own = node->bundleCount;
                const TWideCount past = at - l;  // wraps where at < l, and is then no own line
                if (past < own) {
                    visit(node, TLinesNode::kOwn, TCount(past));
                    return {node, std::uint32_t(past)};
                }
                const std::uint64_t mask = -std::uint64_t(at >= l);
                const TWideCount skip = l + own;
                at -= (TWideCount(std::uint64_t(skip >> 64) & mask) << 64) | (std::uint64_t(skip) & mask);
                visit(node, TLinesNode::kLeft + int(mask & (TLinesNode::kRight - TLinesNode::kLeft)), TCount(at));
                node = reinterpret_cast<const TLinesNode*>((reinterpret_cast<std::uintptr_t>(node->left.get()) & ~mask)
                                                           | (reinterpret_cast<std::uintptr_t>(node->right.get()) & mask));
            }
        }
        const TCount l = node->leftSize;
        if (index < l) {
            visit(node, TLinesNode::kLeft, index);
            node = node->left.get();
            continue;
        }
        index -= l;
        const TCount spanned = node->spanCount();
        if (index < spanned) {
            visit(node, TLinesNode::kSpan, index);
            index += node->first;
            node = node->base.get();
            continue;
        }
        index -= spanned;
        if (index < node->ownCount()) {
            visit(node, TLinesNode::kOwn, index);
            return {node, std::uint32_t(index)};
        }
        index -= node->ownCount();
        visit(node, TLinesNode::kRight, index);
        node = node->right.get();
    }
}
