#include "TTextMatch.h"

#include "TMemoText.h"

#include <algorithm>

using TMemoText::fromStore;

TTextMatch::TTextMatch(const QString& text, Qt::CaseSensitivity caseSensitivity)
    : text_(text), caseSensitivity_(caseSensitivity)
{
    if (caseSensitivity == Qt::CaseInsensitive && !text.isEmpty()) {
        lead_ = text.front().isLowSurrogate() ? 1 : 0;
        trail_ = text.size() > lead_ && text.back().isHighSurrogate() ? 1 : 0;
    }
    core_ = text.mid(lead_, text.size() - lead_ - trail_);
    // Halves alone have no case to ignore.
    if (core_.isEmpty()) {
        lead_ = trail_ = 0;
        core_ = text;
        caseSensitivity_ = Qt::CaseSensitive;
    }
    matcher_ = QStringMatcher(core_, caseSensitivity_);
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        ascii_ = (caseSensitivity_ == Qt::CaseInsensitive ? text.toLower() : text).toStdString();
}

bool TTextMatch::empty() const { return text_.isEmpty(); }

bool TTextMatch::edgesMatch(const QString& line, qsizetype start) const
{
    const qsizetype end = start + text_.size();
    return start >= 0 && end <= line.size() && (!lead_ || line[start] == text_.front())
        && (!trail_ || line[end - 1] == text_.back());
}

qsizetype TTextMatch::indexIn(const QString& line, qsizetype from) const
{
    for (qsizetype at = matcher_.indexIn(line, from + lead_); at >= 0; at = matcher_.indexIn(line, at + 1)) {
        if (edgesMatch(line, at - lead_))
            return at - lead_;
    }
    return -1;
}

qsizetype TTextMatch::lastIndexIn(const QString& line, qsizetype from) const
{
    // Searched from the latest place the core may begin; lastIndexOf reads a negative start as
    // counted from the end, so the loop stops before one.
    for (qsizetype at = from - text_.size() + lead_; at >= lead_; --at) {
        at = line.lastIndexOf(core_, at, caseSensitivity_);
        if (at < 0)
            return -1;
        if (edgesMatch(line, at - lead_))
            return at - lead_;
    }
    return -1;
}

// In an ASCII line each byte is one UTF-16 unit, and without case ASCII letters fold only to
// each other there (the characters that fold to ASCII, such as the Kelvin sign, are not ASCII), so
// the bytes match exactly as the converted line would.
std::optional<std::uint64_t> TTextMatch::asciiMatchesIn(std::string_view utf8Line) const
{
    if (ascii_.empty() || !std::all_of(utf8Line.begin(), utf8Line.end(), [](char c) { return (unsigned char)c < 0x80; }))
        return std::nullopt;
    const auto folded = [this](char c) {
        return caseSensitivity_ == Qt::CaseInsensitive && c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    };
    const auto same = [&](char a, char b) { return folded(a) == b; };
    std::uint64_t count = 0;
    for (auto at = utf8Line.begin();; at += ascii_.size(), ++count) {
        at = std::search(at, utf8Line.end(), ascii_.begin(), ascii_.end(), same);
        if (at == utf8Line.end())
            return count;
    }
}

std::uint64_t TTextMatch::matchesIn(std::string_view utf8Line) const
{
    if (empty())
        return 0;
    if (const auto matches = asciiMatchesIn(utf8Line))
        return *matches;
    const QString line = fromStore(utf8Line);
    std::uint64_t count = 0;
    for (qsizetype at = indexIn(line, 0); at >= 0; at = indexIn(line, at + text_.size()))
        ++count;
    return count;
}

bool TTextMatch::occursIn(std::string_view utf8Line) const
{
    return !empty() && indexIn(fromStore(utf8Line), 0) >= 0;
}

std::optional<TColumnRange> TTextMatch::findIn(std::string_view utf8Line, std::int64_t fromColumn, bool forward) const
{
    if (empty())
        return std::nullopt;
    const QString line = fromStore(utf8Line);
    const qsizetype from = qsizetype(std::clamp<std::int64_t>(fromColumn, 0, line.size()));
    const qsizetype at = forward ? indexIn(line, from) : lastIndexIn(line, from);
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
