#include "TLinesSearch.h"

#include "TLinesNode.h"

#include <utility>

using NodePtr = TLines::NodePtr;
using Node = TLinesNode;

TLinesQuery::TLinesQuery(Matcher matches) : matches_(std::move(matches)) {}
TLinesQuery::TLinesQuery(TLinesQuery&&) noexcept = default;
TLinesQuery& TLinesQuery::operator=(TLinesQuery&&) noexcept = default;
TLinesQuery::~TLinesQuery() = default;

TCount TLinesQuery::count(const TLines& lines) { return total(lines.root_); }

TCount TLinesQuery::countIn(const TLines& lines, TCount first, TCount count)
{
    const TCount size = lines.size();
    if (first >= size)
        return 0;
    return matchesIn(lines.root_, first, count > size - first ? size : first + count);
}

std::optional<TCount> TLinesQuery::findForward(const TLines& lines, TCount from)
{
    return findIn(lines.root_, from, lines.size(), true);
}

std::optional<TCount> TLinesQuery::findBackward(const TLines& lines, TCount before)
{
    return findIn(lines.root_, 0, std::min(before, lines.size()), false);
}

// Counting a node counts its subtrees first; the depth is bounded by the tree's height plus the
// height of a span's base.
const TLinesQuery::Counted& TLinesQuery::counted(const NodePtr& node)
{
    if (auto it = memo_.find(node.get()); it != memo_.end())
        return it->second;
    const TCount own = ownMatches(node, 0, node->ownCount());
    TCount sum = saturatingAdd(total(node->left), total(node->right));
    sum = saturatingAdd(sum, matchesIn(node->base, node->first, node->first + node->spanCount()));
    return memo_.emplace(node.get(), Counted{node, saturatingAdd(sum, own), own}).first->second;
}

TCount TLinesQuery::total(const NodePtr& node) { return node ? counted(node).total : 0; }

// Own lines are matched one by one unless all are asked for of a node counted already: a range
// that covers a node only in part needn't count the whole subtree for them.
TCount TLinesQuery::ownMatches(const NodePtr& node, TCount from, TCount to)
{
    if (from == 0 && to == node->ownCount())
        if (auto it = memo_.find(node.get()); it != memo_.end())
            return it->second.own;
    TCount sum = 0;
    for (TCount i = from; i < to; ++i)
        sum = saturatingAdd(sum, matches_(node->ownLine(i)));
    return sum;
}

// Only the paths to the two ends of [lo, hi) are partly covered; whole subtrees answer from the memo.
TCount TLinesQuery::matchesIn(const NodePtr& node, TCount lo, TCount hi)
{
    if (!node || lo >= hi)
        return 0;
    if (lo == 0 && hi == node->lines())
        return total(node);
    const auto parts = node->partsOf(lo, hi);
    const Node::Part& span = parts[Node::kSpan];
    const Node::Part& own = parts[Node::kOwn];
    TCount sum = matchesIn(node->left, parts[Node::kLeft].from, parts[Node::kLeft].to);
    sum = saturatingAdd(sum, matchesIn(node->base, node->first + span.from, node->first + span.to));
    sum = saturatingAdd(sum, ownMatches(node, own.from, own.to));
    return saturatingAdd(sum, matchesIn(node->right, parts[Node::kRight].from, parts[Node::kRight].to));
}

// A subtree without matches is passed over at once, so apart from the paths to the ends of
// [lo, hi), the search descends straight to the match.
std::optional<TCount> TLinesQuery::findIn(const NodePtr& node, TCount lo, TCount hi, bool forward)
{
    if (!node || lo >= hi || total(node) == 0)
        return std::nullopt;
    const auto parts = node->partsOf(lo, hi);
    for (int k = 0; k < 4; ++k) {
        const int part = forward ? k : 3 - k;
        const Node::Part& lines = parts[size_t(part)];
        if (auto found = findInPart(node, part, lines.from, lines.to, forward))
            return *found + lines.start;
    }
    return std::nullopt;
}

std::optional<TCount> TLinesQuery::findInPart(const NodePtr& node, int part, TCount from, TCount to, bool forward)
{
    switch (part) {
    case Node::kLeft:
        return findIn(node->left, from, to, forward);
    case Node::kSpan: {
        const auto found = findIn(node->base, node->first + from, node->first + to, forward);
        return found ? std::optional<TCount>(*found - node->first) : std::nullopt;
    }
    case Node::kOwn:
        if (from >= to || counted(node).own == 0)
            return std::nullopt;
        for (TCount k = 0; k < to - from; ++k) {
            const TCount i = forward ? from + k : to - 1 - k;
            if (matches_(node->ownLine(i)) > 0)
                return i;
        }
        return std::nullopt;
    default:
        return findIn(node->right, from, to, forward);
    }
}
