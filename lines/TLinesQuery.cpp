#include "TLinesQuery.h"

#include "TLinesNode.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

using NodePtr = TLines::NodePtr;
using Node = TLinesNode;

TLinesQuery::TLinesQuery(Matcher matches) : matches_(std::move(matches)) {}
TLinesQuery::TLinesQuery(TLinesQuery&&) noexcept = default;
TLinesQuery& TLinesQuery::operator=(TLinesQuery&&) noexcept = default;
TLinesQuery::~TLinesQuery() = default;

TCount TLinesQuery::count(const TLines& lines) { return pruned(lines, total(lines.root_)); }

TCount TLinesQuery::countIn(const TLines& lines, TCount first, TCount count)
{
    const TCount size = lines.size();
    if (first >= size)
        return 0;
    return pruned(lines, matchesIn(lines.root_, first, count > size - first ? size : first + count));
}

std::optional<TCount> TLinesQuery::findForward(const TLines& lines, TCount from)
{
    return pruned(lines, findIn(lines.root_, from, lines.size(), true));
}

std::optional<TCount> TLinesQuery::findBackward(const TLines& lines, TCount before)
{
    return pruned(lines, findIn(lines.root_, 0, std::min(before, lines.size()), false));
}

TLinesQuery::Remembered TLinesQuery::remembered() const { return {counted_.size(), bundles_.size(), bundleLines_}; }

template <class Answer>
Answer TLinesQuery::pruned(const TLines& lines, Answer answer)
{
    if (counted_.size() >= pruneAt_ || bundles_.size() >= pruneAt_)
        keepOnly(lines);
    return answer;
}

// The entries of the nodes and bundles `lines` holds move to new maps, the others go with the old
// ones. A walk over the distinct nodes of the sequence, once what the query remembers has doubled:
// amortised O(1) an entry.
void TLinesQuery::keepOnly(const TLines& lines)
{
    std::unordered_map<const TLinesNode*, Counted> kept;
    std::unordered_map<const TLineBundle*, BundleMatches> keptBundles;
    std::unordered_set<const TLinesNode*> seen;
    std::vector<const TLinesNode*> open{lines.root_.get()};
    while (!open.empty()) {
        const TLinesNode* node = open.back();
        open.pop_back();
        if (!node || !seen.insert(node).second)
            continue;
        if (auto entry = counted_.extract(node))
            kept.insert(std::move(entry));
        if (auto entry = bundles_.extract(node->bundle.get()))
            keptBundles.insert(std::move(entry));
        open.insert(open.end(), {node->left.get(), node->right.get(), node->base.get()});
    }
    counted_ = std::move(kept);
    bundles_ = std::move(keptBundles);
    bundleLines_ = 0;
    for (const auto& [bundle, matches] : bundles_)
        bundleLines_ += matches.lines.size();
    pruneAt_ = std::max(kMinPruned, 2 * std::max(counted_.size(), bundles_.size()));
}

// Counting a node counts its subtrees first; the depth is bounded by the tree's height plus the
// height of a span's base.
const TLinesQuery::Counted& TLinesQuery::counted(const NodePtr& node)
{
    if (const Counted* known = knownOf(node.get()); known && known->whole)
        return *known;
    const TCount own = ownMatches(node, 0, node->ownCount());
    TCount sum = saturatingAdd(total(node->left), total(node->right));
    sum = saturatingAdd(sum, matchesIn(node->base, node->first, node->first + node->spanCount()));
    Counted& entry = counted_.try_emplace(node.get(), Counted{node, 0, own, false}).first->second;
    entry.total = saturatingAdd(sum, own);
    entry.whole = true;
    return entry;
}

TCount TLinesQuery::total(const NodePtr& node) { return node ? counted(node).total : 0; }

// All of a node's own lines are matched once and remembered, even where the subtree is not counted,
// as where a range or a find covers the node only in part; fewer are matched one by one.
TCount TLinesQuery::ownMatches(const NodePtr& node, TCount from, TCount to)
{
    const bool all = from == 0 && to == node->ownCount();
    if (all)
        if (const Counted* known = knownOf(node.get()))
            return known->own;
    TCount sum = 0;
    if (node->bundle && node->bundle->count() > 1) {
        const std::vector<std::uint64_t>& lines = bundleMatches(node->bundle);
        for (TCount i = from; i < to; ++i)
            sum = saturatingAdd(sum, lines[node->bundleFirst + std::size_t(i)]);
    } else {
        for (TCount i = from; i < to; ++i)
            sum = saturatingAdd(sum, matches_(node->ownLine(i)));
    }
    if (all && to > 0)
        counted_.emplace(node.get(), Counted{node, 0, sum, false});
    return sum;
}

// Only the paths to the two ends of [lo, hi) are partly covered; whole subtrees answer from their
// remembered counts.
TCount TLinesQuery::matchesIn(const NodePtr& node, TCount lo, TCount hi)
{
    if (!node || lo >= hi)
        return 0;
    if (lo == 0 && hi == node->lines())
        return total(node);
    // A subtree known to hold no match answers at once, so a span's range costs a descent only
    // where the span shows a subtree with matches.
    if (const Counted* known = knownOf(node.get()); known && known->whole && known->total == 0)
        return 0;
    const auto parts = node->partsOf(lo, hi);
    const Node::Part& span = parts[Node::kSpan];
    const Node::Part& own = parts[Node::kOwn];
    TCount sum = matchesIn(node->left, parts[Node::kLeft].from, parts[Node::kLeft].to);
    sum = saturatingAdd(sum, matchesIn(node->base, node->first + span.from, node->first + span.to));
    sum = saturatingAdd(sum, ownMatches(node, own.from, own.to));
    return saturatingAdd(sum, matchesIn(node->right, parts[Node::kRight].from, parts[Node::kRight].to));
}

// A search counts nothing it needn't: it goes through the parts of [lo, hi) in order, passes over
// every subtree known to hold no match, and stops at the first match, so it reads only the lines
// before the match that no earlier question has read. A whole subtree it read without a match is
// remembered as holding none.
std::optional<TCount> TLinesQuery::findIn(const NodePtr& node, TCount lo, TCount hi, bool forward)
{
    if (!node || lo >= hi)
        return std::nullopt;
    if (const Counted* known = knownOf(node.get()); known && known->whole && known->total == 0)
        return std::nullopt;
    const auto parts = node->partsOf(lo, hi);
    for (int k = 0; k < 4; ++k) {
        const int part = forward ? k : 3 - k;
        const Node::Part& lines = parts[size_t(part)];
        if (auto found = findInPart(node, part, lines.from, lines.to, forward))
            return *found + lines.start;
    }
    if (lo == 0 && hi == node->lines()) {
        Counted& entry = counted_.try_emplace(node.get(), Counted{node, 0, 0, true}).first->second;
        entry.whole = true;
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
    case Node::kOwn: {
        if (from >= to || ownMatches(node, 0, node->ownCount()) == 0)
            return std::nullopt;
        const std::vector<std::uint64_t>* bundled = node->bundle->count() > 1 ? &bundleMatches(node->bundle) : nullptr;
        for (TCount k = 0; k < to - from; ++k) {
            const TCount i = forward ? from + k : to - 1 - k;
            if ((bundled ? (*bundled)[node->bundleFirst + std::size_t(i)] : matches_(node->ownLine(i))) > 0)
                return i;
        }
        return std::nullopt;
    }
    default:
        return findIn(node->right, from, to, forward);
    }
}

const std::vector<std::uint64_t>& TLinesQuery::bundleMatches(const TShared<TLineBundle>& bundle)
{
    auto [it, added] = bundles_.try_emplace(bundle.get(), BundleMatches{bundle, {}});
    if (added) {
        it->second.lines.reserve(bundle->count());
        for (std::size_t i = 0; i < bundle->count(); ++i)
            it->second.lines.push_back(matches_(bundle->line(i)));
        bundleLines_ += bundle->count();
    }
    return it->second.lines;
}

const TLinesQuery::Counted* TLinesQuery::knownOf(const TLinesNode* node) const
{
    const auto it = counted_.find(node);
    return it == counted_.end() ? nullptr : &it->second;
}
