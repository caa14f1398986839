#include "TTextMatch.h"

#include "TMemoText.h"

#include <algorithm>

using TMemoText::fromStore;

TTextMatch::TTextMatch(const QString& text, Qt::CaseSensitivity caseSensitivity)
    : text_(text), caseSensitivity_(caseSensitivity), matcher_(text, caseSensitivity)
{
}

bool TTextMatch::empty() const { return text_.isEmpty(); }

std::uint64_t TTextMatch::matchesIn(std::string_view utf8Line) const
{
    if (empty())
        return 0;
    const QString line = fromStore(utf8Line);
    std::uint64_t count = 0;
    for (qsizetype at = matcher_.indexIn(line); at >= 0; at = matcher_.indexIn(line, at + text_.size()))
        ++count;
    return count;
}

bool TTextMatch::occursIn(std::string_view utf8Line) const
{
    return !empty() && matcher_.indexIn(fromStore(utf8Line)) >= 0;
}

std::optional<TColumnRange> TTextMatch::findIn(std::string_view utf8Line, std::int64_t fromColumn, bool forward) const
{
    if (empty())
        return std::nullopt;
    const QString line = fromStore(utf8Line);
    const qsizetype from = qsizetype(std::clamp<std::int64_t>(fromColumn, 0, line.size()));
    qsizetype at = -1;
    if (forward)
        at = matcher_.indexIn(line, from);
    else if (from >= text_.size())
        at = line.lastIndexOf(text_, from - text_.size(), caseSensitivity_);
    if (at < 0)
        return std::nullopt;
    return TColumnRange{at, at + text_.size()};
}

TLineMatcher TTextMatch::lineMatcher() const
{
    return {[match = *this](std::string_view line) { return match.matchesIn(line); },
            [match = *this](std::string_view line, std::int64_t fromColumn, bool forward) {
                return match.findIn(line, fromColumn, forward);
            }};
}
