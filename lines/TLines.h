#pragma once

#include "TBundleText.h"
#include "TCount.h"
#include "TShared.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An ordered sequence of text lines (UTF-8), as a persistent balanced tree.
//
// Values are immutable: every operation returns a new sequence and leaves its inputs intact,
// sharing all untouched nodes with them. Copying a TLines is O(1). The tree is an AVL tree kept
// balanced by join, so sequences built by joining a sequence with itself (2^100 lines from a
// hundred nodes) stay shallow: the height is at most about 1.44 * log2(size), so no operation,
// nor destruction, recurses deeper than that. A node holds lines of its own, or a span of lines of
// another sequence, or both: splitting a long sequence makes spans instead of copying its paths,
// so edits at places far apart cost a few nodes each. The trade-off: a span keeps the whole
// sequence it shows a part of alive. A node's own lines are a range of a bundle of lines packed
// in one buffer: built from many lines, a sequence takes a few heap blocks per bundle, not per line.
//
// Positions are line indices counted from 0. Costs are in terms of n = size().
// A sequence and its copies belong to one thread (see TShared).
class TLineBundle;
struct TLinesNode;

// Sizes of the tree's nodes and bundles. They change how trees are built and split, never their lines,
// so tests shrink them to exercise spans and bundles with a few lines. A sequence keeps the
// capacities it was built with and hands them on to what is made from it (the left side's,
// where two are joined); a minSpanHeight or bundleLines below 1 counts as 1.
struct TLinesCapacities {
    int minSpanHeight = 4;           // flat subtrees at least this high are split as spans
    std::uint16_t bundleLines = 64;     // most lines packed in one bundle
    std::uint32_t bundleBytes = 4096;   // most bytes of a bundle of more lines; a longer line gets its own
};

class TLines {
public:
    using NodePtr = TShared<TLinesNode, 64>;
    class Cursor;
    class Builder;

    // The AVL height bound for 2^128 lines.
    static constexpr int kMaxHeight = 190;

    using Capacities = TLinesCapacities;
    [[nodiscard]] Capacities capacities() const;  // O(1)

    TLines();                              // empty
    TLines(const TLines&);
    TLines(TLines&&) noexcept;
    TLines& operator=(const TLines&);
    TLines& operator=(TLines&&) noexcept;
    ~TLines();
    explicit TLines(std::string line);     // one line, O(1)
    // The lines, packed in bundles, balanced. O(n + bytes of the lines).
    [[nodiscard]] static TLines fromVector(const std::vector<std::string>& lines, Capacities capacities = {});
    // The text split at each '\n': k line breaks make k + 1 lines. O(n + bytes of the text).
    [[nodiscard]] static TLines fromText(std::string_view text, Capacities capacities = {});

    [[nodiscard]] TCount size() const;  // O(1)
    [[nodiscard]] bool empty() const;   // O(1)
    // UTF-8 bytes of all lines, line breaks not counted. Byte counts are exact below 2^128 - 1
    // and saturate there (2^100 lines of 42 bytes are far below). O(1), but as bytesIn() on the
    // first asking after edits.
    [[nodiscard]] TCount byteSize() const;
    // UTF-8 bytes of lines [first, first + count) clipped to the sequence, line breaks not
    // counted. O(log n), and on the first asking after edits, O(log n) more for each span they
    // split (those bytes are counted then, once: see TLinesNode).
    [[nodiscard]] TCount bytesIn(TCount first, TCount count) const;

    // The view points into nodes this sequence keeps alive: valid while it, or a copy, lives.
    // Precondition: index < size(). O(log n).
    [[nodiscard]] std::string_view at(TCount index) const;
    [[nodiscard]] std::string_view back() const;  // Precondition: !empty(). O(log n).

    // The sequence left + [middle] + right. O(|height(left) - height(right)| + 1).
    [[nodiscard]] static TLines join(const TLines& left, std::string middle, const TLines& right);
    // The lines of this, then those of tail. O(log n). Throws std::length_error past 2^128 - 1 lines.
    [[nodiscard]] TLines concat(const TLines& tail) const;
    [[nodiscard]] TLines pushBack(std::string line) const;  // O(log n)

    // Lines [first, first + count) clipped to the sequence. O(log n).
    [[nodiscard]] TLines slice(TCount first, TCount count) const;
    // Lines [first, first + count) replaced by with. Precondition: first <= size(). O(log n).
    [[nodiscard]] TLines replaced(TCount first, TCount count, const TLines& with) const;
    // Line index replaced by line. Precondition: index < size(). O(log n).
    [[nodiscard]] TLines withLine(TCount index, std::string line) const;

    // Tree shape for tests: "." for empty, "(left content right)" for a node, where the content is its
    // own lines separated by "|", or "<first+count>" for a span, followed by " " and its own
    // lines if it has any. A shared subtree is dumped at each place it stands, so O(n) and more:
    // for small trees.
    [[nodiscard]] std::string shape() const;
    [[nodiscard]] int height() const;  // O(1)
    // Distinct nodes the sequence holds, those of span bases included: what it costs in memory
    // besides its text, for tests and benchmarks. O(distinct nodes).
    [[nodiscard]] std::size_t nodeCount() const;
    // Checks balance, heights, line and byte counts and spans of every node. O(distinct nodes).
    [[nodiscard]] bool isValid() const;

private:
    friend class TLinesQuery;

    TLines(NodePtr root, Capacities capacities);
    NodePtr root_;
    Capacities capacities_;
};

// Builds a sequence from lines given one by one, packing them in bundles: for many lines, the
// fastest way to a sequence, and the one that holds them in the fewest heap blocks.
class TLines::Builder {
public:
    explicit Builder(Capacities capacities = {});
    Builder(Builder&&) noexcept;
    Builder& operator=(Builder&&) noexcept;
    ~Builder();

    // Appends a copy of the line. Amortised O(1 + line bytes).
    void add(std::string_view line);
    // The lines added so far, balanced; the builder is empty afterwards. O(lines / bundleLines).
    [[nodiscard]] TLines finish();

private:
    void closeRun();

    std::string text_;  // the open bundle's lines back to back
    std::vector<std::uint32_t> starts_;
    std::size_t lines_ = 0;
    std::vector<TShared<TLineBundle>> bundles_;
    Capacities capacities_;
};

// Reads consecutive lines in either direction from any position: O(log n) to place, then
// amortised O(1) a step. Keeps the sequence it reads alive.
class TLines::Cursor {
public:
    // Precondition: index <= lines.size(); index == size() is the end.
    Cursor(const TLines& lines, TCount index);

    [[nodiscard]] bool atEnd() const;   // O(1)
    [[nodiscard]] TCount index() const; // the current line's index, size() at the end; O(1)
    // Valid while the cursor lives. Precondition: !atEnd(). O(1).
    [[nodiscard]] std::string_view line() const
    {
        assert(!atEnd());
        return text_.line(bundleFirst_ + ownAt_);
    }
    void next();  // Precondition: !atEnd(). Amortised O(1).
    void prev();  // Precondition: index() > 0; from the end, O(log n) to the last line. Amortised O(1).

private:
    // A path through the sequence, then through the base of a span.
    static constexpr int kMaxPath = 2 * kMaxHeight;

    void push(const TLinesNode* node, bool rightward);
    // Pushes node, then its leftmost (or rightmost) descendants.
    void descend(const TLinesNode* node, bool rightward, bool thenRightmost);
    // Goes on from the node on top into its span's base, to line baseIndex of the base; or to
    // the span's last line.
    void enterSpan(TCount baseIndex);
    void enterSpanEnd();
    // Pushes the path to line index of the subtree at node.
    void seek(const TLinesNode* node, TCount index, bool rightward);
    // Descends to the first (last) line of the subtree at node.
    void enterFirst(const TLinesNode* node, bool rightward);
    void enterLast(const TLinesNode* node, bool rightward);
    // Goes to the first (last) line of the content of the node on top.
    void startContent();
    void endContent();
    void stepForward();
    void stepBackward();
    // The steps to the next (previous) line where it is not the top node's next (previous) own line.
    void advance();
    void retreat();
    // Notes what a step within the own lines of the node on top needs, so that the next steps and
    // lines there read no node: its bundle, and the own lines a plain step may reach.
    void cacheTop();

    TLines lines_;
    TCount index_;
    std::array<const TLinesNode*, kMaxPath> path_;  // root to the node of the current line
    std::array<bool, kMaxPath> rightward_;
    int depth_ = 0;
    int spanAt_ = -1;
    TCount baseIndex_ = 0;
    std::uint32_t ownAt_ = 0;  // the current line among the own lines of the node on top
    // Of the node on top (see cacheTop): its bundle's text and where its own lines begin there, and the
    // own lines [ownBegin_, ownEnd_) a step reaches without leaving the node or the span.
    TBundleText text_;
    std::uint32_t bundleFirst_ = 0;
    std::uint32_t ownBegin_ = 0;
    std::uint32_t ownEnd_ = 0;
};
