#include "TLines.h"
#include "TLinesNode.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <unordered_set>
#include <utility>

using NodePtr = TLines::NodePtr;
using Text = TShared<std::string>;

namespace {

// Flat subtrees at least this high are split as spans; lower ones by copying their short paths.
constexpr int kMinSpanHeight = 4;

int heightOf(const NodePtr& n) { return n ? n->height : 0; }
TCount sizeOf(const NodePtr& n) { return n ? n->size : 0; }
TCount bytesOf(const NodePtr& n) { return n ? n->bytes : 0; }
bool flatOf(const NodePtr& n) { return !n || n->flat; }

struct Piece {
    NodePtr base;
    TCount first = 0;
    TCount count = 0;  // lines of the span
    Text line;
    TCount spanBytes = 0;  // of the span's lines, so that moving a piece needn't count them again

    TCount size() const { return count + (line ? 1 : 0); }
    TCount bytes() const;
    bool empty() const { return size() == 0; }
};

// Byte counts saturate: only a sequence of more than 2^128 - 1 bytes reaches the maximum, and
// below it every count is exact.
constexpr TCount kMaxBytes = absl::Uint128Max();

TCount lineBytesOf(const Text& line) { return line ? line->size() : 0; }

TCount rangeBytes(const TLines::Node* node, TCount lo, TCount hi);

TCount spanBytesOf(const TLines::Node& n)
{
    if (n.bytes < kMaxBytes)
        return n.bytes - bytesOf(n.left) - bytesOf(n.right) - lineBytesOf(n.line);
    return rangeBytes(n.base.get(), n.first, n.first + n.spanCount());
}

Piece pieceOf(const NodePtr& n) { return {n->base, n->first, n->spanCount(), n->line, spanBytesOf(*n)}; }

// Bytes of lines [lo, hi) of the subtree at node. Precondition: lo <= hi <= size of node.
// Only the two paths to the ends are partly covered, so O(log n).
TCount rangeBytes(const TLines::Node* node, TCount lo, TCount hi)
{
    if (!node || lo >= hi)
        return 0;
    if (lo == 0 && hi == node->size)
        return node->bytes;
    const auto parts = node->partsOf(lo, hi);
    const auto& span = parts[TLines::Node::kSpan];
    const bool wholeSpan = span.from == 0 && span.to == node->spanCount();
    TCount bytes = rangeBytes(node->left.get(), parts[TLines::Node::kLeft].from, parts[TLines::Node::kLeft].to);
    if (!span.empty())
        bytes = saturatingAdd(bytes, wholeSpan ? spanBytesOf(*node)
                                               : rangeBytes(node->base.get(), node->first + span.from, node->first + span.to));
    if (!parts[TLines::Node::kOwn].empty())
        bytes = saturatingAdd(bytes, lineBytesOf(node->line));
    const auto& right = parts[TLines::Node::kRight];
    return saturatingAdd(bytes, rangeBytes(node->right.get(), right.from, right.to));
}

TCount Piece::bytes() const { return saturatingAdd(spanBytes, lineBytesOf(line)); }

Piece spanOf(const NodePtr& base, TCount first, TCount count)
{
    if (count == 0)
        return Piece{};
    return Piece{base, first, count, {}, rangeBytes(base.get(), first, first + count)};
}

void throwIfTooLong(TCount a, TCount b)
{
    if (a > absl::Uint128Max() - b)
        throw std::length_error("line sequence would exceed 2^128 - 1 lines");
}

// Precondition: the heights of left and right differ by at most one; the piece is not empty.
NodePtr makeNode(NodePtr left, Piece piece, NodePtr right)
{
    assert(!piece.empty() && std::abs(heightOf(left) - heightOf(right)) <= 1);
    const TCount sides = sizeOf(left) + sizeOf(right);
    throwIfTooLong(sizeOf(left), sizeOf(right));
    throwIfTooLong(sides, piece.size());
    const int height = 1 + std::max(heightOf(left), heightOf(right));
    const bool flat = !piece.base && flatOf(left) && flatOf(right);
    const TCount size = sides + piece.size();
    const TCount leftSize = sizeOf(left);
    const TCount bytes = saturatingAdd(saturatingAdd(bytesOf(left), bytesOf(right)), piece.bytes());
    return NodePtr::make(std::move(left), std::move(right), std::move(piece.base), std::move(piece.line),
                         piece.first, size, leftSize, bytes, height, flat);
}

Piece linePiece(std::string line) { return {{}, 0, 0, Text::make(std::move(line))}; }

NodePtr lineNode(std::string line) { return makeNode(nullptr, linePiece(std::move(line)), nullptr); }

// A node over children whose heights differ by up to two, rebalanced by the usual AVL rotations.
// The double rotations are built in one step: their intermediate trees need not be balanced.
NodePtr balance(const NodePtr& left, const Piece& piece, const NodePtr& right)
{
    const int hl = heightOf(left);
    const int hr = heightOf(right);
    if (hr > hl + 1) {
        const NodePtr& rl = right->left;
        if (heightOf(rl) > heightOf(right->right))
            return makeNode(makeNode(left, piece, rl->left), pieceOf(rl),
                            makeNode(rl->right, pieceOf(right), right->right));
        return makeNode(makeNode(left, piece, rl), pieceOf(right), right->right);
    }
    if (hl > hr + 1) {
        const NodePtr& lr = left->right;
        if (heightOf(lr) > heightOf(left->left))
            return makeNode(makeNode(left->left, pieceOf(left), lr->left), pieceOf(lr),
                            makeNode(lr->right, piece, right));
        return makeNode(left->left, pieceOf(left), makeNode(lr, piece, right));
    }
    return makeNode(left, piece, right);
}

// Join descends the spine of the taller tree to where the shorter one fits, then rebalances on the
// way up; every level changes height by at most one, so balance() always suffices.
NodePtr joinNodes(const NodePtr& left, const Piece& piece, const NodePtr& right)
{
    const int hl = heightOf(left);
    const int hr = heightOf(right);
    if (hl > hr + 1)
        return balance(left->left, pieceOf(left), joinNodes(left->right, piece, right));
    if (hr > hl + 1)
        return balance(joinNodes(left, piece, right->left), pieceOf(right), right->right);
    return makeNode(left, piece, right);
}

bool splitsAsSpan(const NodePtr& node) { return node->flat && node->height >= kMinSpanHeight; }

// (everything but the last piece, the last piece). Precondition: node is not empty.
std::pair<NodePtr, Piece> splitLast(const NodePtr& node)
{
    if (splitsAsSpan(node))
        return {nullptr, spanOf(node, 0, node->size)};
    if (!node->right)
        return {node->left, pieceOf(node)};
    auto [rest, last] = splitLast(node->right);
    return {joinNodes(node->left, pieceOf(node), rest), std::move(last)};
}

NodePtr concatNodes(const NodePtr& left, const NodePtr& right)
{
    if (!left)
        return right;
    if (!right)
        return left;
    throwIfTooLong(sizeOf(left), sizeOf(right));
    auto [rest, last] = splitLast(left);
    // A lone line after a span joins the span's piece: a line typed into then leaves one node more
    // where it was in a span, not two.
    if (!last.line && !right->left && !right->right && !right->base) {
        last.line = right->line;
        return joinNodes(rest, last, nullptr);
    }
    return joinNodes(rest, last, right);
}

NodePtr joinOrConcat(const NodePtr& left, const Piece& piece, const NodePtr& right)
{
    return piece.empty() ? concatNodes(left, right) : joinNodes(left, piece, right);
}

// A piece split after `count` of its lines. Precondition: 0 < count < piece.size().
std::pair<Piece, Piece> splitPiece(const Piece& piece, TCount count)
{
    if (count == piece.count)
        return {spanOf(piece.base, piece.first, count), Piece{{}, 0, 0, piece.line}};
    Piece tail = spanOf(piece.base, piece.first + count, piece.count - count);
    tail.line = piece.line;
    return {spanOf(piece.base, piece.first, count), std::move(tail)};
}

NodePtr nodeOf(const Piece& piece) { return piece.empty() ? nullptr : makeNode(nullptr, piece, nullptr); }

// Splits off the first `count` lines: (first count lines, the rest).
std::pair<NodePtr, NodePtr> splitAt(const NodePtr& node, TCount count)
{
    if (!node || count == 0)
        return {nullptr, node};
    if (count >= node->size)
        return {node, nullptr};
    if (splitsAsSpan(node))
        return {nodeOf(spanOf(node, 0, count)), nodeOf(spanOf(node, count, node->size - count))};
    const TCount l = node->leftSize;
    const Piece piece = pieceOf(node);
    if (count <= l) {
        auto [a, b] = splitAt(node->left, count);
        return {std::move(a), joinNodes(b, piece, node->right)};
    }
    if (count < l + piece.size()) {
        auto [a, b] = splitPiece(piece, count - l);
        return {joinOrConcat(node->left, a, nullptr), joinOrConcat(nullptr, b, node->right)};
    }
    auto [a, b] = splitAt(node->right, count - l - piece.size());
    return {joinNodes(node->left, piece, a), std::move(b)};
}

NodePtr buildBalanced(const std::vector<std::string>& lines, size_t first, size_t last)
{
    if (first == last)
        return nullptr;
    const size_t middle = first + (last - first) / 2;
    return makeNode(buildBalanced(lines, first, middle), linePiece(lines[middle]), buildBalanced(lines, middle + 1, last));
}

std::string contentOf(const TLines::Node& node)
{
    std::string out;
    if (node.base)
        out = "<" + toDecimal(node.first) + "+" + toDecimal(node.spanCount()) + ">";
    if (node.line)
        out += (node.base ? " " : "") + *node.line;
    return out;
}

}  // namespace

TLines::TLines() = default;
TLines::TLines(const TLines&) = default;
TLines::TLines(TLines&&) noexcept = default;
TLines& TLines::operator=(const TLines&) = default;
TLines& TLines::operator=(TLines&&) noexcept = default;
TLines::~TLines() = default;

TLines::TLines(std::string line) : root_(lineNode(std::move(line))) {}

TLines::TLines(NodePtr root) : root_(std::move(root)) {}

TLines TLines::fromVector(const std::vector<std::string>& lines)
{
    return TLines(buildBalanced(lines, 0, lines.size()));
}

TCount TLines::size() const { return sizeOf(root_); }
TCount TLines::byteSize() const { return bytesOf(root_); }

TCount TLines::bytesIn(TCount first, TCount count) const
{
    if (first >= size())
        return 0;
    return rangeBytes(root_.get(), first, count > size() - first ? size() : first + count);
}
bool TLines::empty() const { return !root_; }
int TLines::height() const { return heightOf(root_); }

namespace {

// Line index of a flat subtree, whose every node holds exactly one line.
const TLines::Node* flatNodeAt(const TLines::Node* node, TCount index)
{
    for (;;) {
        const TCount l = node->leftSize;
        if (index == l)
            return node;
        if (index < l) {
            node = node->left.get();
        } else {
            index -= l + 1;
            node = node->right.get();
        }
    }
}

}  // namespace

std::string_view TLines::at(TCount index) const
{
    assert(index < size());
    const Node* node = root_.get();
    for (;;) {
        if (node->flat)
            return *flatNodeAt(node, index)->line;
        const TCount l = node->leftSize;
        if (index < l) {
            node = node->left.get();
            continue;
        }
        index -= l;
        const TCount spanned = node->spanCount();
        if (index < spanned) {
            index += node->first;
            node = node->base.get();
            continue;
        }
        index -= spanned;
        if (node->line) {
            if (index == 0)
                return *node->line;
            --index;
        }
        node = node->right.get();
    }
}

std::string_view TLines::back() const
{
    assert(!empty());
    return at(size() - 1);
}

TLines TLines::join(const TLines& left, std::string middle, const TLines& right)
{
    return TLines(joinNodes(left.root_, linePiece(std::move(middle)), right.root_));
}

TLines TLines::concat(const TLines& tail) const { return TLines(concatNodes(root_, tail.root_)); }

TLines TLines::pushBack(std::string line) const { return join(*this, std::move(line), TLines()); }

TLines TLines::slice(TCount first, TCount count) const
{
    auto rest = splitAt(root_, first).second;
    return TLines(splitAt(rest, count).first);
}

TLines TLines::replaced(TCount first, TCount count, const TLines& with) const
{
    assert(first <= size());
    auto [head, rest] = splitAt(root_, first);
    auto tail = splitAt(rest, count).second;
    return TLines(concatNodes(concatNodes(head, with.root_), tail));
}

TLines TLines::withLine(TCount index, std::string line) const
{
    assert(index < size());
    return replaced(index, 1, TLines(std::move(line)));
}

std::vector<std::string> TLines::toVector() const
{
    std::vector<std::string> lines;
    for (Cursor c(*this, 0); !c.atEnd(); c.next())
        lines.emplace_back(c.line());
    return lines;
}

std::string TLines::shape() const
{
    std::function<void(const Node*, std::string&)> dump = [&](const Node* node, std::string& out) {
        if (!node) {
            out += '.';
            return;
        }
        out += '(';
        dump(node->left.get(), out);
        out += ' ' + contentOf(*node) + ' ';
        dump(node->right.get(), out);
        out += ')';
    };
    std::string out;
    dump(root_.get(), out);
    return out;
}

bool TLines::isValid() const
{
    // Shared nodes are checked once each, so a 2^100-line sequence is checked in O(distinct nodes).
    std::unordered_set<const Node*> checked;
    std::function<bool(const NodePtr&)> valid = [&](const NodePtr& node) {
        if (!node || !checked.insert(node.get()).second)
            return true;
        const int hl = heightOf(node->left);
        const int hr = heightOf(node->right);
        const TCount sides = sizeOf(node->left) + sizeOf(node->right);
        if (node->leftSize != sizeOf(node->left) || node->size <= sides || std::abs(hl - hr) > 1 || node->height != 1 + std::max(hl, hr)
            || node->height > kMaxHeight || node->flat != (!node->base && flatOf(node->left) && flatOf(node->right)))
            return false;
        const TCount spanned = node->spanCount();
        const bool spanValid = node->base ? spanned > 0 && node->base->flat && node->first < node->base->size
                                                && spanned <= node->base->size - node->first
                                          : spanned == 0;
        if (!spanValid || !valid(node->base))
            return false;
        const TCount spanBytes = rangeBytes(node->base.get(), node->first, node->first + spanned);
        const TCount bytes = saturatingAdd(saturatingAdd(bytesOf(node->left), bytesOf(node->right)), saturatingAdd(spanBytes, lineBytesOf(node->line)));
        return node->bytes == bytes && valid(node->left) && valid(node->right);
    };
    return valid(root_);
}

// Cursor: path_[0..depth_) runs from the root to the node of the current line; depth_ == 0 at the
// end. Inside a span, the path goes on from the span's node through its base: spanAt_ is where
// the span's node stands, and baseIndex_ the current line's place in the base.
// rightward_[i] tells whether path_[i] is the right child of path_[i - 1]: a node may have the
// same subtree on both sides, so the pointers alone can't tell which way the path went.

TLines::Cursor::Cursor(const TLines& lines, TCount index) : lines_(lines), index_(index)
{
    assert(index <= lines.size());
    if (index == lines_.size())
        return;
    const Node* node = lines_.root_.get();
    bool rightward = false;
    for (;;) {
        if (node->flat) {
            descendFlat(node, index, rightward);
            return;
        }
        push(node, rightward);
        const TCount l = node->leftSize;
        if (index < l) {
            node = node->left.get();
            rightward = false;
            continue;
        }
        index -= l;
        const TCount spanned = node->spanCount();
        if (index < spanned) {
            enterSpan(node->first + index);
            return;
        }
        index -= spanned;
        if (node->line && index == 0)
            return;
        index -= node->line ? 1 : 0;
        node = node->right.get();
        rightward = true;
    }
}

void TLines::Cursor::push(const Node* node, bool rightward)
{
    assert(depth_ < kMaxPath);
    path_[depth_] = node;
    rightward_[depth_] = rightward;
    ++depth_;
}

void TLines::Cursor::enterSpan(TCount baseIndex)
{
    spanAt_ = depth_ - 1;
    baseIndex_ = baseIndex;
    descendFlat(path_[spanAt_]->base.get(), baseIndex, false);
}

void TLines::Cursor::descendFlat(const Node* node, TCount index, bool rightward)
{
    for (;;) {
        push(node, rightward);
        const TCount l = node->leftSize;
        if (index == l)
            return;
        rightward = index > l;
        if (rightward) {
            index -= l + 1;
            node = node->right.get();
        } else {
            node = node->left.get();
        }
    }
}

bool TLines::Cursor::atEnd() const { return depth_ == 0; }
TCount TLines::Cursor::index() const { return index_; }

std::string_view TLines::Cursor::line() const
{
    assert(!atEnd());
    return *path_[depth_ - 1]->line;
}

void TLines::Cursor::descend(const Node* node, bool rightward, bool thenRightmost)
{
    for (; node; node = thenRightmost ? node->right.get() : node->left.get()) {
        push(node, rightward);
        rightward = thenRightmost;
    }
}

void TLines::Cursor::enterFirst(const Node* node, bool rightward)
{
    descend(node, rightward, false);
    const Node* first = path_[depth_ - 1];
    if (first->base)
        enterSpan(first->first);
}

void TLines::Cursor::enterLast(const Node* node, bool rightward)
{
    descend(node, rightward, true);
    const Node* last = path_[depth_ - 1];
    if (!last->line)
        enterSpan(last->first + last->spanCount() - 1);
}

void TLines::Cursor::next()
{
    assert(!atEnd());
    ++index_;
    if (spanAt_ >= 0) {
        const Node* span = path_[spanAt_];
        if (baseIndex_ + 1 < span->first + span->spanCount()) {
            ++baseIndex_;
            stepForward();
            return;
        }
        depth_ = spanAt_ + 1;
        spanAt_ = -1;
        if (span->line)
            return;
    }
    const Node* node = path_[depth_ - 1];
    if (node->right) {
        enterFirst(node->right.get(), true);
        return;
    }
    // Climb until we leave a left child; its parent's piece is next. Off the root is the end.
    while (depth_ > 0 && rightward_[--depth_]) {
    }
    if (depth_ > 0 && path_[depth_ - 1]->base)
        enterSpan(path_[depth_ - 1]->first);
}

void TLines::Cursor::prev()
{
    assert(index_ > 0);
    --index_;
    if (atEnd()) {
        enterLast(lines_.root_.get(), false);
        return;
    }
    if (spanAt_ >= 0) {
        if (baseIndex_ > path_[spanAt_]->first) {
            --baseIndex_;
            stepBackward();
            return;
        }
        depth_ = spanAt_ + 1;
        spanAt_ = -1;
    } else if (path_[depth_ - 1]->base) {
        // From a node's line back into the span before it.
        const Node* node = path_[depth_ - 1];
        enterSpan(node->first + node->spanCount() - 1);
        return;
    }
    const Node* node = path_[depth_ - 1];
    if (node->left) {
        enterLast(node->left.get(), false);
        return;
    }
    // Climb until we leave a right child; its parent's piece ends with the previous line.
    while (depth_ > 0 && !rightward_[--depth_]) {
    }
    const Node* parent = path_[depth_ - 1];
    if (!parent->line)
        enterSpan(parent->first + parent->spanCount() - 1);
}

// Steps within a span's base, which holds the next (previous) line: the climb stays below the span.
void TLines::Cursor::stepForward()
{
    const Node* node = path_[depth_ - 1];
    if (node->right) {
        descend(node->right.get(), true, false);
        return;
    }
    while (rightward_[--depth_]) {
    }
}

void TLines::Cursor::stepBackward()
{
    const Node* node = path_[depth_ - 1];
    if (node->left) {
        descend(node->left.get(), false, true);
        return;
    }
    while (!rightward_[--depth_]) {
    }
}
