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

int heightOf(const NodePtr& n) { return n ? n->height : 0; }
TCount sizeOf(const NodePtr& n) { return n ? n->lines() : 0; }
bool flatOf(const NodePtr& n) { return !n || n->flat; }
bool bytesKnownOf(const NodePtr& n) { return !n || n->bytesKnown; }

// Byte counts saturate: only a sequence of more than 2^128 - 1 bytes reaches the maximum, and
// below it every count is exact.
constexpr TCount kMaxBytes = absl::Uint128Max();

TCount bytesOf(const Node* n);
TCount bytesOf(const NodePtr& n) { return bytesOf(n.get()); }

// Bytes of lines [lo, hi) of the subtree at node. Precondition: lo <= hi <= size of node.
// Only the two paths to the ends are partly covered, so O(log n).
TCount rangeBytes(const Node* node, TCount lo, TCount hi)
{
    if (!node || lo >= hi)
        return 0;
    if (lo == 0 && hi == node->lines())
        return bytesOf(node);
    const auto parts = node->partsOf(lo, hi);
    const auto& span = parts[Node::kSpan];
    const auto& own = parts[Node::kOwn];
    TCount bytes = rangeBytes(node->left.get(), parts[Node::kLeft].from, parts[Node::kLeft].to);
    bytes = saturatingAdd(bytes, rangeBytes(node->base.get(), node->first + span.from, node->first + span.to));
    bytes = saturatingAdd(bytes, node->ownBytes(own.from, own.to));
    const auto& right = parts[Node::kRight];
    return saturatingAdd(bytes, rangeBytes(node->right.get(), right.from, right.to));
}

// The bytes of a subtree, counted now if an edit left them for later (see TLinesNode): its
// children's first, then its span's in the base, which is flat and so knows its own. The depth is
// bounded by the tree's height.
TCount bytesOf(const Node* n)
{
    if (!n)
        return 0;
    if (!n->bytesKnown) {
        TCount bytes = saturatingAdd(bytesOf(n->left), bytesOf(n->right));
        bytes = saturatingAdd(bytes, n->ownBytes(0, n->ownCount()));
        n->sum.bytes = saturatingAdd(bytes, rangeBytes(n->base.get(), n->first, n->first + n->spanCount()));
        n->bytesKnown = true;
    }
    return n->sum.bytes;
}

struct Content {
    NodePtr base;
    TCount first = 0;
    TCount count = 0;      // lines of the span
    TCount spanBytes = 0;  // of the span's lines, when known: so that moving the content needn't count them again
    bool spanBytesKnown = true;
    TBundlePtr bundle;
    std::uint16_t bundleFirst = 0;
    std::uint16_t bundleCount = 0;

    TCount size() const { return count + bundleCount; }
    TCount ownBytes() const { return bundleCount ? bundle->bytesIn(bundleFirst, bundleCount) : 0; }
    TCount bytes() const { return saturatingAdd(spanBytes, ownBytes()); }
    bool empty() const { return size() == 0; }
    // The same content with only own lines [from, from + n). Precondition: from + n <= bundleCount.
    Content ownPart(std::uint16_t from, std::uint16_t n) const
    {
        return n ? Content{{}, 0, 0, 0, true, bundle, std::uint16_t(bundleFirst + from), n} : Content{};
    }
    // This content's span followed by the own lines of `own`.
    Content spanWith(const Content& own) const
    {
        return Content{base, first, count, spanBytes, spanBytesKnown, own.bundle, own.bundleFirst, own.bundleCount};
    }
};

// A node's content; its span's bytes are known where the node's are and don't saturate.
Content contentOf(const NodePtr& n)
{
    Content content{n->base, n->first, n->spanCount(), 0, false, n->bundle, n->bundleFirst, n->bundleCount};
    if (!n->base || (n->bytesKnown && n->sum.bytes < kMaxBytes)) {
        content.spanBytes = n->base ? n->sum.bytes - bytesOf(n->left) - bytesOf(n->right) - content.ownBytes() : 0;
        content.spanBytesKnown = true;
    }
    return content;
}

// A flat node knows its bytes: only a split of a span leaves them for later.
Content wholeSpan(const NodePtr& node) { return Content{node, 0, node->lines(), node->sum.bytes, true, {}}; }

// Lines [first, first + count) of a flat base as a span of the smallest subtree that holds them:
// the span keeps only that subtree alive, and what is asked of the span starts there. Its bytes are
// known where it shows a whole subtree, else left for later. Precondition: 0 < count and
// first + count <= lines of base. O(levels passed).
Content spanOf(const NodePtr& base, TCount first, TCount count)
{
    const NodePtr* at = &base;
    for (;;) {
        const Node& node = **at;
        const TCount beforeRight = node.leftSize + node.ownCount();
        if (first + count <= node.leftSize) {
            at = &node.left;
        } else if (first >= beforeRight && node.right) {
            first -= beforeRight;
            at = &node.right;
        } else {
            break;
        }
    }
    const bool whole = first == 0 && count == (*at)->lines();
    return Content{*at, first, count, whole ? (*at)->sum.bytes : 0, whole, {}};
}

// The span of a node's content split after k of its lines; the second is empty when k is all of them. Only
// the parts wanted (head, tail) are made, the others left empty, and their bytes are left for
// later, so a split costs no descent of the base for them. Precondition: 0 < k <= content.count.
std::pair<Content, Content> splitSpan(const Content& content, TCount k, bool head, bool tail)
{
    if (k == content.count)
        return {Content{content.base, content.first, k, content.spanBytes, content.spanBytesKnown, {}}, Content{}};
    return {head ? spanOf(content.base, content.first, k) : Content{},
            tail ? spanOf(content.base, content.first + k, content.count - k) : Content{}};
}

void throwIfTooLong(TCount a, TCount b)
{
    if (a > absl::Uint128Max() - b)
        throw std::length_error("line sequence would exceed 2^128 - 1 lines");
}

// Precondition: the heights of left and right differ by at most one; the content is not empty.
NodePtr makeNode(NodePtr left, Content content, NodePtr right)
{
    assert(!content.empty() && std::abs(heightOf(left) - heightOf(right)) <= 1);
    throwIfTooLong(sizeOf(left), sizeOf(right));
    throwIfTooLong(sizeOf(left) + sizeOf(right), content.size());
    const auto height = std::uint8_t(1 + std::max(heightOf(left), heightOf(right)));
    const bool flat = !content.base && flatOf(left) && flatOf(right);
    const bool bytesKnown = content.spanBytesKnown && bytesKnownOf(left) && bytesKnownOf(right);
    TLinesSummary sum{content.size(), content.bytes()};
    for (const NodePtr* side : {&left, &right})
        if (*side)
            sum = sum + (*side)->sum;
    const TCount leftSize = sizeOf(left);
    return NodePtr::make(leftSize, std::move(left), std::move(right), std::move(content.bundle), std::move(content.base),
                         content.bundleFirst, content.bundleCount, height, flat, bytesKnown, content.first, sum);
}

Content bundleContent(TBundlePtr bundle)
{
    const auto count = std::uint16_t(bundle->count());
    return Content{{}, 0, 0, 0, true, std::move(bundle), 0, count};
}

Content lineContent(std::string line) { return bundleContent(TBundlePtr::make(std::move(line))); }

// A node over children whose heights differ by up to two, rebalanced by the usual AVL rotations.
// The double rotations are built in one step: their intermediate trees need not be balanced.
NodePtr balance(const NodePtr& left, const Content& content, const NodePtr& right)
{
    const int hl = heightOf(left);
    const int hr = heightOf(right);
    if (hr > hl + 1) {
        const NodePtr& rl = right->left;
        if (heightOf(rl) > heightOf(right->right))
            return makeNode(makeNode(left, content, rl->left), contentOf(rl),
                            makeNode(rl->right, contentOf(right), right->right));
        return makeNode(makeNode(left, content, rl), contentOf(right), right->right);
    }
    if (hl > hr + 1) {
        const NodePtr& lr = left->right;
        if (heightOf(lr) > heightOf(left->left))
            return makeNode(makeNode(left->left, contentOf(left), lr->left), contentOf(lr),
                            makeNode(lr->right, content, right));
        return makeNode(left->left, contentOf(left), makeNode(lr, content, right));
    }
    return makeNode(left, content, right);
}

// Join descends the spine of the taller tree to where the shorter one fits, then rebalances on the
// way up; every level changes height by at most one, so balance() always suffices.
NodePtr joinNodes(const NodePtr& left, const Content& content, const NodePtr& right)
{
    const int hl = heightOf(left);
    const int hr = heightOf(right);
    if (hl > hr + 1)
        return balance(left->left, contentOf(left), joinNodes(left->right, content, right));
    if (hr > hl + 1)
        return balance(joinNodes(left, content, right->left), contentOf(right), right->right);
    return makeNode(left, content, right);
}

// Splits and joins of one tree, with the capacities it was built with.
class TSplitter {
public:
    explicit TSplitter(const TLines::Capacities& capacities) : minSpanHeight_(capacities.minSpanHeight) {}

    NodePtr concat(const NodePtr& left, const NodePtr& right) const
    {
        if (!left)
            return right;
        if (!right)
            return left;
        throwIfTooLong(sizeOf(left), sizeOf(right));
        auto [rest, last] = splitLast(left);
        // Lone lines after a span join the span's content: a line typed into one then leaves one node
        // more where it was in a span, not two.
        if (!last.bundleCount && !right->left && !right->right && !right->base)
            return joinNodes(rest, last.spanWith(contentOf(right)), nullptr);
        return joinNodes(rest, last, right);
    }

    // Which sides of a split are wanted: the others are not built.
    enum class Keep { Both, Head, Tail };

    // Splits off the first `count` lines: (first count lines, the rest); a side not kept is null.
    std::pair<NodePtr, NodePtr> splitAt(const NodePtr& node, TCount count, Keep keep = Keep::Both) const
    {
        if (!node || count == 0)
            return {nullptr, node};
        if (count >= node->lines())
            return {node, nullptr};
        const bool head = keep != Keep::Tail;
        const bool tail = keep != Keep::Head;
        if (splitsAsSpan(node)) {
            const auto [a, b] = splitSpan(wholeSpan(node), count, head, tail);
            return {nodeOf(a), nodeOf(b)};
        }
        const TCount l = node->leftSize;
        const Content content = contentOf(node);
        if (count <= l) {
            auto [a, b] = splitAt(node->left, count, keep);
            return {std::move(a), tail ? joinNodes(b, content, node->right) : nullptr};
        }
        if (count < l + content.size()) {
            auto [a, b] = splitContent(content, count - l, keep);
            return {head ? joinOrConcat(node->left, a, nullptr) : nullptr, tail ? joinOrConcat(nullptr, b, node->right) : nullptr};
        }
        auto [a, b] = splitAt(node->right, count - l - content.size(), keep);
        return {head ? joinNodes(node->left, content, a) : nullptr, std::move(b)};
    }

private:
    bool splitsAsSpan(const NodePtr& node) const { return node->flat && node->height >= minSpanHeight_; }

    // (everything but the last content, the last content). Precondition: node is not empty.
    std::pair<NodePtr, Content> splitLast(const NodePtr& node) const
    {
        if (splitsAsSpan(node))
            return {nullptr, wholeSpan(node)};
        if (!node->right)
            return {node->left, contentOf(node)};
        auto [rest, last] = splitLast(node->right);
        return {joinNodes(node->left, contentOf(node), rest), std::move(last)};
    }

    NodePtr joinOrConcat(const NodePtr& left, const Content& content, const NodePtr& right) const
    {
        return content.empty() ? concat(left, right) : joinNodes(left, content, right);
    }

    // A node's content split after `count` of its lines: inside its span, or inside its own lines, which
    // then both show the same bundle. Precondition: 0 < count < content.size().
    static std::pair<Content, Content> splitContent(const Content& content, TCount count, Keep keep)
    {
        if (count > content.count) {
            const auto ownHead = std::uint16_t(count - content.count);
            return {content.spanWith(content.ownPart(0, ownHead)), content.ownPart(ownHead, std::uint16_t(content.bundleCount - ownHead))};
        }
        auto [head, tail] = splitSpan(content, count, keep != Keep::Tail, keep != Keep::Head);
        return {std::move(head), tail.spanWith(content)};
    }

    static NodePtr nodeOf(const Content& content) { return content.empty() ? nullptr : makeNode(nullptr, content, nullptr); }

    int minSpanHeight_;
};

TLines::Capacities sanitized(TLines::Capacities capacities)
{
    capacities.minSpanHeight = std::max(capacities.minSpanHeight, 1);
    capacities.bundleLines = std::max(capacities.bundleLines, std::uint16_t(1));
    return capacities;
}

NodePtr buildBalanced(const std::vector<TBundlePtr>& bundles, size_t first, size_t last)
{
    if (first == last)
        return nullptr;
    const size_t middle = first + (last - first) / 2;
    return makeNode(buildBalanced(bundles, first, middle), bundleContent(bundles[middle]), buildBalanced(bundles, middle + 1, last));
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

TLines::Capacities TLines::capacities() const { return capacities_; }

TLines::TLines() = default;
TLines::TLines(const TLines&) = default;
TLines::TLines(TLines&&) noexcept = default;
TLines& TLines::operator=(const TLines&) = default;
TLines& TLines::operator=(TLines&&) noexcept = default;
TLines::~TLines() = default;

TLines::TLines(std::string line) : root_(makeNode(nullptr, lineContent(std::move(line)), nullptr)) {}

TLines::TLines(NodePtr root, Capacities capacities) : root_(std::move(root)), capacities_(sanitized(capacities)) {}

TLines TLines::fromVector(const std::vector<std::string>& lines, Capacities capacities)
{
    Builder builder(capacities);
    for (const std::string& line : lines)
        builder.add(line);
    return builder.finish();
}

TLines TLines::fromText(std::string_view text, Capacities capacities)
{
    Builder builder(capacities);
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
    const TLinesLeaf leaf = seekLine(root_.get(), index, [](const Node*, int, TCount) {});
    return leaf.node->ownLine(leaf.own);
}

std::string_view TLines::back() const
{
    assert(!empty());
    return at(size() - 1);
}

TLines TLines::join(const TLines& left, std::string middle, const TLines& right)
{
    const Capacities& capacities = left.empty() ? right.capacities_ : left.capacities_;
    return TLines(joinNodes(left.root_, lineContent(std::move(middle)), right.root_), capacities);
}

TLines TLines::concat(const TLines& tail) const
{
    return TLines(TSplitter(capacities_).concat(root_, tail.root_), capacities_);
}

TLines TLines::pushBack(std::string line) const { return join(*this, std::move(line), TLines()); }

TLines TLines::slice(TCount first, TCount count) const
{
    const TSplitter splitter(capacities_);
    auto rest = splitter.splitAt(root_, first, TSplitter::Keep::Tail).second;
    return TLines(splitter.splitAt(rest, count, TSplitter::Keep::Head).first, capacities_);
}

TLines TLines::replaced(TCount first, TCount count, const TLines& with) const
{
    assert(first <= size());
    // Each side is split off the whole tree, so that no middle part is built only to be split again.
    const TSplitter splitter(capacities_);
    const TCount end = count > size() - first ? size() : first + count;
    auto head = splitter.splitAt(root_, first, TSplitter::Keep::Head).first;
    auto tail = splitter.splitAt(root_, end, TSplitter::Keep::Tail).second;
    return TLines(splitter.concat(splitter.concat(head, with.root_), tail), capacities_);
}

TLines TLines::withLine(TCount index, std::string line) const
{
    assert(index < size());
    return replaced(index, 1, TLines(std::move(line)));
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
    if (!node.bundle)
        return node.bundleCount == 0 && !node.flat;
    return node.bundleCount > 0 && std::size_t(node.bundleFirst) + node.bundleCount <= node.bundle->count();
}

bool spanValid(const Node& node)
{
    const TCount spanned = node.spanCount();
    if (!node.base)
        return spanned == 0;
    return spanned > 0 && node.base->flat && node.first < node.base->lines() && spanned <= node.base->lines() - node.first;
}

// Bytes are checked where a node knows them; those left for later are counted when asked for.
bool bytesValid(const Node& node)
{
    if (!node.bytesKnown)
        return !node.flat;
    if (!bytesKnownOf(node.left) || !bytesKnownOf(node.right))
        return false;
    const TCount spanBytes = rangeBytes(node.base.get(), node.first, node.first + node.spanCount());
    const TCount contentBytes = saturatingAdd(spanBytes, node.ownBytes(0, node.ownCount()));
    return node.sum.bytes == saturatingAdd(saturatingAdd(bytesOf(node.left), bytesOf(node.right)), contentBytes);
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
        if (node->leftSize != sizeOf(node->left) || node->lines() <= sides || std::abs(hl - hr) > 1
            || node->height != 1 + std::max(hl, hr) || node->height > kMaxHeight
            || node->flat != (!node->base && flatOf(node->left) && flatOf(node->right)))
            return false;
        if (!runValid(*node) || !spanValid(*node) || !valid(node->base) || !bytesValid(*node))
            return false;
        return valid(node->left) && valid(node->right);
    };
    return valid(root_);
}

// Builder: lines gather in one buffer until the bundle is full; each full bundle is copied out at
// its exact size, so a bundle takes two heap blocks however many lines it holds.

TLines::Builder::Builder(Capacities capacities) : capacities_(sanitized(capacities)) {}
TLines::Builder::Builder(Builder&&) noexcept = default;
TLines::Builder& TLines::Builder::operator=(Builder&&) noexcept = default;
TLines::Builder::~Builder() = default;

void TLines::Builder::add(std::string_view line)
{
    if (lines_ > 0 && (lines_ == capacities_.bundleLines || text_.size() + line.size() > capacities_.bundleBytes))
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
    // A bundle of one line may be of any length: it takes the buffer as it is.
    bundles_.push_back(lines_ == 1 ? TBundlePtr::make(std::move(text_)) : TBundlePtr::make(text_, starts_));
    text_.clear();
    starts_.clear();
    lines_ = 0;
}

TLines TLines::Builder::finish()
{
    closeRun();
    NodePtr root = buildBalanced(bundles_, 0, bundles_.size());
    bundles_.clear();
    return TLines(std::move(root), capacities_);
}
