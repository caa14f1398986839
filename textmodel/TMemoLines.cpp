/*
 * Serves whole lines from a store slice, with ropes in held_ overriding its entries at the ends.
 */
#include "TMemoLines.h"

#include "MemoText.h"

#include <algorithm>
#include <cassert>

TMemoLines::TMemoLines(TLines stored) : stored_(std::move(stored)) {}

TCount TMemoLines::size() const { return stored_.size(); }
const TLines& TMemoLines::stored() const { return stored_; }
const std::vector<std::pair<TCount, TMemoLine>>& TMemoLines::held() const { return held_; }

TMemoLine TMemoLines::line(TCount k) const
{
    assert(k < size());
    // Held lines are looked up first, since the slice has only an empty entry in their places.
    for (const auto& [at, line] : held_) {
        if (at == k)
            return line;
    }
    return TMemoLine(MemoText::fromStore(stored_.at(k)));
}

TMemoLines TMemoLines::withLine(TCount k, const TMemoLine& line) const
{
    assert(k < size());
    TMemoLines lines = *this;
    // Any rope held for line k goes first; left there, line() would find it before the new one.
    std::erase_if(lines.held_, [k](const auto& held) { return held.first == k; });
    const bool atEnd = k == 0 || k + 1 == size();
    if (line.isRope() && atEnd) {
        lines.stored_ = stored_.withLine(k, std::string());
        lines.held_.emplace_back(k, line);
    } else {
        lines.stored_ = stored_.withLine(k, line.stored());
    }
    return lines;
}
