#include "TLines.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <unordered_set>
#include <utility>

using NodePtr = TLines::NodePtr;
using Text = TShared<std::string>;

struct TLines::Node {
    NodePtr left;
    NodePtr right;
    Text line;  // shared, so path copies don't copy text
    TCount size;
    int height;
};

namespace {

int heightOf(const NodePtr& n) { return n ? n->height : 0; }
TCount sizeOf(const NodePtr& n) { return n ? n->size : 0; }

// Precondition: the heights of left and right differ by at most one.
NodePtr makeNode(NodePtr left, Text line, NodePtr right)
{
    const TCount l = sizeOf(left);
    const TCount r = sizeOf(right);
    if (l >= absl::Uint128Max() - r)
        throw std::length_error("line sequence would exceed 2^128 - 1 lines");
    const int height = 1 + std::max(heightOf(left), heightOf(right));
    assert(std::abs(heightOf(left) - heightOf(right)) <= 1);
    return NodePtr::make(std::move(left), std::move(right), std::move(line), l + r + 1, height);
}

// A node over children whose heights differ by up to two, rebalanced by the usual AVL rotations.
// The double rotations are built in one step: their intermediate trees need not be balanced.
NodePtr balance(const NodePtr& left, const Text& line, const NodePtr& right)
{
    const int hl = heightOf(left);
    const int hr = heightOf(right);
    if (hr > hl + 1) {
        const NodePtr& rl = right->left;
        if (heightOf(rl) > heightOf(right->right))
            return makeNode(makeNode(left, line, rl->left), rl->line,
                            makeNode(rl->right, right->line, right->right));
        return makeNode(makeNode(left, line, rl), right->line, right->right);
    }
    if (hl > hr + 1) {
        const NodePtr& lr = left->right;
        if (heightOf(lr) > heightOf(left->left))
            return makeNode(makeNode(left->left, left->line, lr->left), lr->line,
                            makeNode(lr->right, line, right));
        return makeNode(left->left, left->line, makeNode(lr, line, right));
    }
    return makeNode(left, line, right);
}

// Join descends the spine of the taller tree to where the shorter one fits, then rebalances on the
// way up; every level changes height by at most one, so balance() always suffices.
NodePtr joinNodes(const NodePtr& left, const Text& line, const NodePtr& right)
{
    const int hl = heightOf(left);
    const int hr = heightOf(right);
    if (hl > hr + 1)
        return balance(left->left, left->line, joinNodes(left->right, line, right));
    if (hr > hl + 1)
        return balance(joinNodes(left, line, right->left), right->line, right->right);
    return makeNode(left, line, right);
}

// Splits off the first `count` lines: (first count lines, the rest).
std::pair<NodePtr, NodePtr> splitAt(const NodePtr& node, TCount count)
{
    if (!node)
        return {};
    const TCount l = sizeOf(node->left);
    if (count <= l) {
        if (count == l)
            return {node->left, joinNodes(nullptr, node->line, node->right)};
        auto [a, b] = splitAt(node->left, count);
        return {std::move(a), joinNodes(b, node->line, node->right)};
    }
    auto [a, b] = splitAt(node->right, count - l - 1);
    return {joinNodes(node->left, node->line, a), std::move(b)};
}

// (everything but the last line, the last line). Precondition: node is not empty.
std::pair<NodePtr, Text> splitLast(const NodePtr& node)
{
    if (!node->right)
        return {node->left, node->line};
    auto [rest, last] = splitLast(node->right);
    return {joinNodes(node->left, node->line, rest), std::move(last)};
}

NodePtr concatNodes(const NodePtr& left, const NodePtr& right)
{
    if (!left)
        return right;
    if (!right)
        return left;
    if (sizeOf(left) >= absl::Uint128Max() - sizeOf(right))
        throw std::length_error("line sequence would exceed 2^128 - 1 lines");
    auto [rest, last] = splitLast(left);
    return joinNodes(rest, last, right);
}

NodePtr buildBalanced(const std::vector<std::string>& lines, size_t first, size_t last)
{
    if (first == last)
        return nullptr;
    const size_t middle = first + (last - first) / 2;
    return makeNode(buildBalanced(lines, first, middle),
                    Text::make(lines[middle]),
                    buildBalanced(lines, middle + 1, last));
}

// Copies the path to the line; sizes and heights along it stay as they were.
NodePtr replaceLine(const NodePtr& node, TCount index, const Text& line)
{
    const TCount l = sizeOf(node->left);
    if (index == l)
        return NodePtr::make(node->left, node->right, line, node->size, node->height);
    if (index < l)
        return NodePtr::make(replaceLine(node->left, index, line), node->right, node->line, node->size, node->height);
    return NodePtr::make(node->left, replaceLine(node->right, index - l - 1, line), node->line, node->size,
                         node->height);
}

}  // namespace

TLines::TLines() = default;
TLines::TLines(const TLines&) = default;
TLines::TLines(TLines&&) noexcept = default;
TLines& TLines::operator=(const TLines&) = default;
TLines& TLines::operator=(TLines&&) noexcept = default;
TLines::~TLines() = default;

TLines::TLines(std::string line)
    : root_(makeNode(nullptr, Text::make(std::move(line)), nullptr))
{
}

TLines::TLines(NodePtr root) : root_(std::move(root)) {}

TLines TLines::fromVector(const std::vector<std::string>& lines)
{
    return TLines(buildBalanced(lines, 0, lines.size()));
}

TCount TLines::size() const { return sizeOf(root_); }
bool TLines::empty() const { return !root_; }
int TLines::height() const { return heightOf(root_); }

const std::string& TLines::at(TCount index) const
{
    assert(index < size());
    const Node* node = root_.get();
    for (;;) {
        const TCount l = sizeOf(node->left);
        if (index == l)
            return *node->line;
        if (index < l) {
            node = node->left.get();
        } else {
            index -= l + 1;
            node = node->right.get();
        }
    }
}

const std::string& TLines::back() const
{
    assert(!empty());
    const Node* node = root_.get();
    while (node->right)
        node = node->right.get();
    return *node->line;
}

TLines TLines::join(const TLines& left, std::string middle, const TLines& right)
{
    return TLines(joinNodes(left.root_, Text::make(std::move(middle)), right.root_));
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
    return TLines(replaceLine(root_, index, Text::make(std::move(line))));
}

std::vector<std::string> TLines::toVector() const
{
    std::vector<std::string> lines;
    for (Cursor c(*this, 0); !c.atEnd(); c.next())
        lines.push_back(c.line());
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
        out += ' ' + *node->line + ' ';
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
    std::function<bool(const Node*)> valid = [&](const Node* node) {
        if (!node || !checked.insert(node).second)
            return true;
        const int hl = heightOf(node->left);
        const int hr = heightOf(node->right);
        return node->line && std::abs(hl - hr) <= 1 && node->height == 1 + std::max(hl, hr)
            && node->size == sizeOf(node->left) + sizeOf(node->right) + 1
            && node->height <= kMaxHeight && valid(node->left.get()) && valid(node->right.get());
    };
    return valid(root_.get());
}

// Cursor: path_[0..depth_) runs from the root to the current node; depth_ == 0 at the end.
// rightward_[i] tells whether path_[i] is the right child of path_[i - 1]: a node may have the
// same subtree on both sides, so the pointers alone can't tell which way the path went.

TLines::Cursor::Cursor(const TLines& lines, TCount index) : lines_(lines), index_(index)
{
    assert(index <= lines.size());
    const Node* node = lines_.root_.get();
    if (index == lines_.size())
        return;
    bool rightward = false;
    for (;;) {
        push(node, rightward);
        const TCount l = sizeOf(node->left);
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

void TLines::Cursor::push(const Node* node, bool rightward)
{
    assert(depth_ < kMaxHeight);
    path_[depth_] = node;
    rightward_[depth_] = rightward;
    ++depth_;
}

bool TLines::Cursor::atEnd() const { return depth_ == 0; }
TCount TLines::Cursor::index() const { return index_; }

const std::string& TLines::Cursor::line() const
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

void TLines::Cursor::next()
{
    assert(!atEnd());
    ++index_;
    const Node* node = path_[depth_ - 1];
    if (node->right) {
        descend(node->right.get(), true, false);
        return;
    }
    // Climb until we leave a left child; its parent is next. Climbing off the root is the end.
    while (depth_ > 0 && rightward_[--depth_]) {
    }
}

void TLines::Cursor::prev()
{
    assert(index_ > 0);
    --index_;
    if (atEnd()) {
        descend(lines_.root_.get(), false, true);
        return;
    }
    const Node* node = path_[depth_ - 1];
    if (node->left) {
        descend(node->left.get(), false, true);
        return;
    }
    // Climb until we leave a right child; its parent is the previous line.
    while (depth_ > 0 && !rightward_[--depth_]) {
    }
}
