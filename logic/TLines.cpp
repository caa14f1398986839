#include "TLines.h"
#include "TLinesNode.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <functional>
#include <limits>
#include <stdexcept>
#include <unordered_set>
#include <utility>

using NodePtr = TLines::NodePtr;
using Node = TLinesNode;

static_assert(TLines::kMaxHeight <= std::numeric_limits<decltype(Node::height)>::max(), "node heights are kept in a byte");

namespace {

// Set by tests only, on the one thread that builds; read wherever trees are built and split.
TLines::Capacities gCapacities;

int heightOf(const NodePtr& n) { return n ? n->height : 0; }
TCount sizeOf(const NodePtr& n) { return n ? n->size : 0; }
TCount bytesOf(const NodePtr& n) { return n ? n->bytes : 0; }
bool flatOf(const NodePtr& n) { return !n || n->flat; }

// Byte counts saturate: only a sequence of more than 2^128 - 1 bytes reaches the maximum, and
// below it every count is exact.
constexpr TCount kMaxBytes = absl::Uint128Max();

struct Piece {
    NodePtr base;
    TCount first = 0;
    TCount count = 0;  // lines of the span
    TCount spanBytes = 0;  // of the span's lines, so that moving a piece needn't count them again
    TRunPtr run;
    std::uint16_t runFirst = 0;
    std::uint16_t runCount = 0;

    TCount size() const { return count + runCount; }
    TCount ownBytes() const { return runCount ? run->bytesIn(runFirst, runCount) : 0; }
    TCount bytes() const { return saturatingAdd(spanBytes, ownBytes()); }
    bool empty() const { return size() == 0; }
    // The same piece with only own lines [from, from + n). Precondition: from + n <= runCount.
    Piece ownPart(std::uint16_t from, std::uint16_t n) const
    {
        return n ? Piece{{}, 0, 0, 0, run, std::uint16_t(runFirst + from), n} : Piece{};
    }
    // This piece's span followed by the own lines of `own`.
    Piece spanWith(const Piece& own) const
    {
        return Piece{base, first, count, spanBytes, own.run, own.runFirst, own.runCount};
    }
};

TCount rangeBytes(const Node* node, TCount lo, TCount hi);

TCount spanBytesOf(const Node& n)
{
    if (n.bytes < kMaxBytes)
        return n.bytes - bytesOf(n.left) - bytesOf(n.right) - n.ownBytes(0, n.ownCount());
    return rangeBytes(n.base.get(), n.first, n.first + n.spanCount());
}

Piece pieceOf(const NodePtr& n) { return {n->base, n->first, n->spanCount(), spanBytesOf(*n), n->run, n->runFirst, n->runCount}; }

// Bytes of lines [lo, hi) of the subtree at node. Precondition: lo <= hi <= size of node.
// Only the two paths to the ends are partly covered, so O(log n).
TCount rangeBytes(const Node* node, TCount lo, TCount hi)
{
    if (!node || lo >= hi)
        return 0;
    if (lo == 0 && hi == node->size)
        return node->bytes;
    const auto parts = node->partsOf(lo, hi);
    const auto& span = parts[Node::kSpan];
    const auto& own = parts[Node::kOwn];
    const bool wholeSpan = span.from == 0 && span.to == node->spanCount();
    TCount bytes = rangeBytes(node->left.get(), parts[Node::kLeft].from, parts[Node::kLeft].to);
    if (!span.empty())
        bytes = saturatingAdd(bytes, wholeSpan ? spanBytesOf(*node)
                                               : rangeBytes(node->base.get(), node->first + span.from, node->first + span.to));
    bytes = saturatingAdd(bytes, node->ownBytes(own.from, own.to));
    const auto& right = parts[Node::kRight];
    return saturatingAdd(bytes, rangeBytes(node->right.get(), right.from, right.to));
}

// Bytes of lines [0, index) of a flat subtree that holds fewer than kMaxBytes: one path down,
// so a split of a span costs a descent or two, not the two of rangeBytes() for each part.
TCount flatBytesBefore(const Node* node, TCount index)
{
    TCount bytes = 0;
    while (index > 0) {
        if (index >= node->size)
            return bytes + node->bytes;
        const TCount l = node->leftSize;
        if (index <= l) {
            node = node->left.get();
            continue;
        }
        const TCount own = node->ownCount();
        if (index - l <= own)
            return bytes + bytesOf(node->left) + node->ownBytes(0, index - l);
        // Past the own lines there is a right subtree; its count is read on the way down anyway.
        bytes += node->bytes - node->right->bytes;
        index -= l + own;
        node = node->right.get();
    }
    return bytes;
}

// (bytes of the first k lines, bytes of the rest) of lines [first, first + count) of a flat base,
// which hold `bytes`. Precondition: 0 < k <= count.
std::pair<TCount, TCount> splitSpanBytes(const Node* base, TCount first, TCount count, TCount bytes, TCount k)
{
    if (k == count)
        return {bytes, 0};
    if (base->bytes == kMaxBytes)
        return {rangeBytes(base, first, first + k), rangeBytes(base, first + k, first + count)};
    const TCount atSplit = flatBytesBefore(base, first + k);
    if (first + count == base->size) {
        const TCount tail = base->bytes - atSplit;
        return {bytes - tail, tail};
    }
    const TCount head = atSplit - flatBytesBefore(base, first);
    return {head, bytes - head};
}

Piece wholeSpan(const NodePtr& node) { return Piece{node, 0, node->size, node->bytes, {}}; }

// The span of a piece split after k of its lines; the second is empty when k is all of them.
// Precondition: 0 < k <= piece.count.
std::pair<Piece, Piece> splitSpan(const Piece& piece, TCount k)
{
    const auto [headBytes, tailBytes] = splitSpanBytes(piece.base.get(), piece.first, piece.count, piece.spanBytes, k);
    Piece head{piece.base, piece.first, k, headBytes, {}};
    if (k == piece.count)
        return {std::move(head), Piece{}};
    return {std::move(head), Piece{piece.base, piece.first + k, piece.count - k, tailBytes, {}}};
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
    const auto height = std::uint8_t(1 + std::max(heightOf(left), heightOf(right)));
    const bool flat = !piece.base && flatOf(left) && flatOf(right);
    const TCount size = sides + piece.size();
    const TCount leftSize = sizeOf(left);
    const TCount bytes = saturatingAdd(saturatingAdd(bytesOf(left), bytesOf(right)), piece.bytes());
    return NodePtr::make(std::move(left), std::move(right), std::move(piece.base), std::move(piece.run), piece.first,
                         size, leftSize, bytes, piece.runFirst, piece.runCount, height, flat);
}

Piece runPiece(TRunPtr run)
{
    const auto count = std::uint16_t(run->count());
    return Piece{{}, 0, 0, 0, std::move(run), 0, count};
}

Piece linePiece(std::string line) { return runPiece(TRunPtr::make(std::move(line))); }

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

bool splitsAsSpan(const NodePtr& node) { return node->flat && node->height >= gCapacities.minSpanHeight; }

// (everything but the last piece, the last piece). Precondition: node is not empty.
std::pair<NodePtr, Piece> splitLast(const NodePtr& node)
{
    if (splitsAsSpan(node))
        return {nullptr, wholeSpan(node)};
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
    // Lone lines after a span join the span's piece: a line typed into one then leaves one node
    // more where it was in a span, not two.
    if (!last.runCount && !right->left && !right->right && !right->base)
        return joinNodes(rest, last.spanWith(pieceOf(right)), nullptr);
    return joinNodes(rest, last, right);
}

NodePtr joinOrConcat(const NodePtr& left, const Piece& piece, const NodePtr& right)
{
    return piece.empty() ? concatNodes(left, right) : joinNodes(left, piece, right);
}

// A piece split after `count` of its lines: inside its span, or inside its own lines, which
// then both show the same run. Precondition: 0 < count < piece.size().
std::pair<Piece, Piece> splitPiece(const Piece& piece, TCount count)
{
    if (count > piece.count) {
        const auto ownHead = std::uint16_t(count - piece.count);
        return {piece.spanWith(piece.ownPart(0, ownHead)), piece.ownPart(ownHead, std::uint16_t(piece.runCount - ownHead))};
    }
    auto [head, tail] = splitSpan(piece, count);
    return {std::move(head), tail.spanWith(piece)};
}

NodePtr nodeOf(const Piece& piece) { return piece.empty() ? nullptr : makeNode(nullptr, piece, nullptr); }

// Splits off the first `count` lines: (first count lines, the rest).
std::pair<NodePtr, NodePtr> splitAt(const NodePtr& node, TCount count)
{
    if (!node || count == 0)
        return {nullptr, node};
    if (count >= node->size)
        return {node, nullptr};
    if (splitsAsSpan(node)) {
        const auto [head, tail] = splitSpan(wholeSpan(node), count);
        return {nodeOf(head), nodeOf(tail)};
    }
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

NodePtr buildBalanced(const std::vector<TRunPtr>& runs, size_t first, size_t last)
{
    if (first == last)
        return nullptr;
    const size_t middle = first + (last - first) / 2;
    return makeNode(buildBalanced(runs, first, middle), runPiece(runs[middle]), buildBalanced(runs, middle + 1, last));
}

std::string contentOf(const Node& node)
{
    std::string out;
    if (node.base)
        out.append("<").append(toDecimal(node.first)).append("+").append(toDecimal(node.spanCount())).append(">");
    for (TCount i = 0; i < node.ownCount(); ++i)
        out.append(i == 0 ? (node.base ? " " : "") : "|").append(node.ownLine(i));
    return out;
}

}  // namespace

TLines::Capacities TLines::capacities() { return gCapacities; }

void TLines::setCapacities(Capacities capacities)
{
    capacities.minSpanHeight = std::max(capacities.minSpanHeight, 1);
    capacities.runLines = std::max(capacities.runLines, std::uint16_t(1));
    gCapacities = capacities;
}

TLines::TLines() = default;
TLines::TLines(const TLines&) = default;
TLines::TLines(TLines&&) noexcept = default;
TLines& TLines::operator=(const TLines&) = default;
TLines& TLines::operator=(TLines&&) noexcept = default;
TLines::~TLines() = default;

TLines::TLines(std::string line) : root_(makeNode(nullptr, linePiece(std::move(line)), nullptr)) {}

TLines::TLines(NodePtr root) : root_(std::move(root)) {}

TLines TLines::fromVector(const std::vector<std::string>& lines)
{
    Builder builder;
    for (const std::string& line : lines)
        builder.add(line);
    return builder.finish();
}

TLines TLines::fromText(std::string_view text)
{
    Builder builder;
    for (size_t stop; (stop = text.find('\n')) != std::string_view::npos; text.remove_prefix(stop + 1))
        builder.add(text.substr(0, stop));
    builder.add(text);
    return builder.finish();
}

TCount TLines::size() const { return sizeOf(root_); }
bool TLines::empty() const { return !root_; }
int TLines::height() const { return heightOf(root_); }
TCount TLines::byteSize() const { return bytesOf(root_); }

TCount TLines::bytesIn(TCount first, TCount count) const
{
    if (first >= size())
        return 0;
    return rangeBytes(root_.get(), first, count > size() - first ? size() : first + count);
}

std::string_view TLines::at(TCount index) const
{
    assert(index < size());
    const Node* node = root_.get();
    for (;;) {
        const TCount l = node->leftSize;
        if (index < l) {
            node = node->left.get();
            continue;
        }
        index -= l;
        // A flat node has no span: its count needn't read the right child.
        const TCount spanned = node->flat ? 0 : node->spanCount();
        if (index < spanned) {
            index += node->first;
            node = node->base.get();
            continue;
        }
        index -= spanned;
        if (index < node->ownCount())
            return node->ownLine(index);
        index -= node->ownCount();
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

std::size_t TLines::nodeCount() const
{
    std::unordered_set<const Node*> seen;
    std::vector<const Node*> open{root_.get()};
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        if (node && seen.insert(node).second)
            open.insert(open.end(), {node->left.get(), node->right.get(), node->base.get()});
    }
    return seen.size();
}

namespace {

bool runValid(const Node& node)
{
    if (!node.run)
        return node.runCount == 0 && !node.flat;
    return node.runCount > 0 && std::size_t(node.runFirst) + node.runCount <= node.run->count();
}

bool spanValid(const Node& node)
{
    const TCount spanned = node.spanCount();
    if (!node.base)
        return spanned == 0;
    return spanned > 0 && node.base->flat && node.first < node.base->size && spanned <= node.base->size - node.first;
}

}  // namespace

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
        if (!runValid(*node) || !spanValid(*node) || !valid(node->base))
            return false;
        const TCount spanBytes = rangeBytes(node->base.get(), node->first, node->first + node->spanCount());
        const TCount pieceBytes = saturatingAdd(spanBytes, node->ownBytes(0, node->ownCount()));
        const TCount bytes = saturatingAdd(saturatingAdd(bytesOf(node->left), bytesOf(node->right)), pieceBytes);
        return node->bytes == bytes && valid(node->left) && valid(node->right);
    };
    return valid(root_);
}

// Builder: lines gather in one buffer until the run is full; each full run is copied out at its
// exact size, so a run takes two heap blocks however many lines it holds.

TLines::Builder::Builder() = default;
TLines::Builder::Builder(Builder&&) noexcept = default;
TLines::Builder& TLines::Builder::operator=(Builder&&) noexcept = default;
TLines::Builder::~Builder() = default;

void TLines::Builder::add(std::string_view line)
{
    if (lines_ > 0 && (lines_ == gCapacities.runLines || text_.size() + line.size() > gCapacities.runBytes))
        closeRun();
    if (lines_ > 0)
        starts_.push_back(std::uint32_t(text_.size()));
    text_.append(line);
    ++lines_;
}

void TLines::Builder::closeRun()
{
    if (lines_ == 0)
        return;
    // A run of one line may be of any length: it takes the buffer as it is.
    runs_.push_back(lines_ == 1 ? TRunPtr::make(std::move(text_)) : TRunPtr::make(text_, starts_));
    text_.clear();
    starts_.clear();
    lines_ = 0;
}

TLines TLines::Builder::finish()
{
    closeRun();
    NodePtr root = buildBalanced(runs_, 0, runs_.size());
    runs_.clear();
    return TLines(std::move(root));
}
