#include "TTextMatch.h"

#include "MemoText.h"
#include "StoredUnits.h"

#include <algorithm>
#include <limits>

using MemoText::fromStore;
using MemoText::toStore;

namespace {

// Lines up to this long are seen to be ASCII before they are searched: each search then costs
// only the search.
constexpr std::size_t kShortLine = 256;

}  // namespace

TTextMatch::TTextMatch(const QString& text, Qt::CaseSensitivity caseSensitivity, int windowBytes)
    : text_(text), caseSensitivity_(caseSensitivity),
      windowBytes_(std::max<std::size_t>(std::size_t(std::max(windowBytes, 1)), std::size_t(text.size()) * 4 + 4))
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
    if (text.isEmpty())
        return;
    asciiText_ = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (caseSensitivity_ == Qt::CaseSensitive) {
        if (!text.front().isLowSurrogate() && !text.back().isHighSurrogate())
            bytes_.emplace(toStore(text), false);
    } else if (asciiText_) {
        const QString lower = text.toLower();
        bytes_.emplace(lower.toStdString(), true);
        if (lower.contains(u'k'))
            foldedToAscii_.push_back("\xE2\x84\xAA");
        if (lower.contains(u's'))
            foldedToAscii_.push_back("\xC5\xBF");
    }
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

// Found with the same matcher as going forward, so that both ways agree on what matches: Qt's
// lastIndexOf folds a pair's case otherwise than its matcher (U+10400 is no U+10428 to it), and
// reads a text without case at a tenth of the matcher's speed. The text searched is a window or
// a short line, so reading it from its start costs what reading it backward would.
qsizetype TTextMatch::lastIndexIn(const QString& line, qsizetype from) const
{
    qsizetype last = -1;
    for (qsizetype at = indexIn(line, 0); at >= 0 && at + text_.size() <= from; at = indexIn(line, at + 1))
        last = at;
    return last;
}

struct TTextMatch::TWindow {
    std::string_view bytes;
    qsizetype column;  // of its first byte
    qsizetype units;
    bool ascii;
    // The window as text, made when first asked for.
    mutable std::optional<QString> converted;

    const QString& text() const
    {
        if (!converted)
            converted = fromStore(bytes);
        return *converted;
    }
    // The units of bytes [from, to), between code points' starts.
    qsizetype unitsIn(std::size_t from, std::size_t to) const
    {
        return ascii ? qsizetype(to - from) : StoredUnits::unitsOf(bytes.substr(from, to - from));
    }
    qsizetype unitsBefore(std::size_t byte) const { return unitsIn(0, byte); }
    // The start of the code point holding unit `unit` (as StoredUnits::placeOf; the window has
    // been read, so it has one).
    StoredUnits::TPlace placeOf(qsizetype unit) const
    {
        if (unit >= units)
            return {bytes.size(), units};  // the end, where a search back starts: nothing to count
        if (ascii)
            return {std::size_t(unit), unit};
        return StoredUnits::placeOf(bytes, unit).value_or(StoredUnits::TPlace{bytes.size(), units});
    }
};

std::optional<TTextMatch::TWindow> TTextMatch::windowOf(std::string_view utf8Line, std::size_t begin, std::size_t end,
                                                        qsizetype column) const
{
    const std::string_view bytes = utf8Line.substr(begin, end - begin);
    const bool ascii = StoredUnits::isAscii(bytes);
    const qsizetype units = ascii ? qsizetype(bytes.size()) : StoredUnits::unitsOf(bytes);
    if (units < 0)
        return std::nullopt;
    return TWindow{bytes, column, units, ascii, std::nullopt};
}

// Each code point is at least one unit, so the search text's length in code points covers it.
std::size_t TTextMatch::overlapAfter(std::string_view utf8Line, std::size_t end) const
{
    return StoredUnits::codePointsBefore(utf8Line, end, text_.size() - 1);
}

std::size_t TTextMatch::overlapBefore(std::string_view utf8Line, std::size_t begin) const
{
    return StoredUnits::codePointsAfter(utf8Line, begin, text_.size() - 1);
}

// In an ASCII window each byte is one unit, and ignoring case ASCII letters fold only to each
// other there; elsewhere ASCII bytes are whole characters, so only the two characters that fold
// to ASCII letters could match otherwise than their bytes do.
bool TTextMatch::bytesMatchIn(const TWindow& window) const
{
    if (!bytes_)
        return false;
    if (window.ascii)
        return true;
    return std::none_of(foldedToAscii_.begin(), foldedToAscii_.end(),
                        [&](const std::string& folding) { return window.bytes.find(folding) != std::string_view::npos; });
}

// A window begins at a code point, so a unit past its start is at most a pair's low half, where
// no byte match begins (a search text beginning with a low half is matched as text).
qsizetype TTextMatch::indexInWindow(const TWindow& window, qsizetype from) const
{
    if (!bytesMatchIn(window))
        return indexIn(window.text(), from);
    const std::size_t fromByte = window.placeOf(from).byte;
    std::size_t at = bytes_->find(window.bytes, fromByte).at;
    if (at != TByteMatch::npos && !window.ascii && window.unitsBefore(at) < from)
        at = bytes_->find(window.bytes, StoredUnits::codePointsAfter(window.bytes, at, 1)).at;
    return at == TByteMatch::npos ? -1 : window.unitsBefore(at);
}

// A unit `to` inside a pair ends no byte match: the match would end in a high half, which a
// search text matched on its bytes doesn't.
qsizetype TTextMatch::lastIndexInWindow(const TWindow& window, qsizetype to) const
{
    if (!bytesMatchIn(window))
        return lastIndexIn(window.text(), to);
    const std::size_t toByte = window.placeOf(to).byte;
    const std::size_t at = bytes_->rfind(window.bytes, toByte).at;
    return at == TByteMatch::npos ? -1 : window.unitsBefore(at);
}

// A search of the window's bytes from its start that met only ASCII on the way: then each byte
// read is a unit, and matching them is matching the text. None where it met other bytes, or
// `from` lies past the window's start (a pair's low half).
std::optional<TByteMatch::TFound> TTextMatch::asciiFind(std::string_view window, qsizetype from) const
{
    if (!bytes_ || from > 0)
        return std::nullopt;
    const TByteMatch::TFound found = bytes_->find(window, 0);
    return found.ascii ? std::optional(found) : std::nullopt;
}

// The same from the window's end back, where no match may end before it (`before` units).
std::optional<TByteMatch::TFound> TTextMatch::asciiFindBack(std::string_view window, qsizetype before) const
{
    if (!bytes_ || before > 0)
        return std::nullopt;
    const TByteMatch::TFound found = bytes_->rfind(window, window.size());
    return found.ascii ? std::optional(found) : std::nullopt;
}

// The matches in a window from unit `from` on, where the text and what is read after `from` are
// ASCII; the units before `from` (in the overlap with the window before) are counted on the way.
std::optional<TTextMatch::TAsciiCount> TTextMatch::asciiCount(std::string_view window, qsizetype from,
                                                                std::size_t overlap) const
{
    if (!bytes_ || !asciiText_)
        return std::nullopt;
    const std::optional<StoredUnits::TPlace> start = StoredUnits::placeOf(window, from);
    if (!start || start->column != from)
        return std::nullopt;
    TAsciiCount counted{0, from, 0};
    std::size_t byte = start->byte;
    for (;; ++counted.matches) {
        const TByteMatch::TFound found = bytes_->find(window, byte);
        if (!found.ascii)
            return std::nullopt;
        if (found.at == TByteMatch::npos)
            break;
        byte = found.at + bytes_->size();
    }
    counted.next = from + qsizetype(byte - start->byte);
    counted.unitsBeforeOverlap = overlap >= start->byte ? from + qsizetype(overlap - start->byte)
                                                        : StoredUnits::unitsOf(window.substr(0, overlap));
    return counted;
}

std::optional<std::optional<qsizetype>> TTextMatch::forwardIn(std::string_view utf8Line, qsizetype from,
                                                              StoredUnits::TPlace known) const
{
    const std::optional<StoredUnits::TPlace> start = StoredUnits::placeOf(utf8Line, from, known);
    if (!start)
        return std::nullopt;
    std::size_t begin = start->byte;
    qsizetype column = start->column;
    // Most windows are ASCII: searched, and seen to be, in one pass. After one that isn't, the
    // next is likely not to be either, and is read as a window at once.
    bool likelyAscii = true;
    for (;;) {
        const std::size_t end = StoredUnits::cutAfter(utf8Line, begin, windowBytes_);
        const std::optional<TByteMatch::TFound> found =
            likelyAscii ? asciiFind(utf8Line.substr(begin, end - begin), from - column) : std::nullopt;
        if (found) {
            if (found->at != TByteMatch::npos)
                return std::optional<qsizetype>(column + qsizetype(found->at));
            if (end == utf8Line.size())
                return std::optional<qsizetype>();
            const std::size_t next = overlapAfter(utf8Line, end);
            column += qsizetype(next - begin);
            begin = next;
            continue;
        }
        const std::optional<TWindow> window = windowOf(utf8Line, begin, end, column);
        if (!window)
            return std::nullopt;
        likelyAscii = window->ascii;
        if (const qsizetype at = indexInWindow(*window, std::max<qsizetype>(0, from - column)); at >= 0)
            return std::optional<qsizetype>(column + at);
        if (end == utf8Line.size())
            return std::optional<qsizetype>();
        // The units up to the overlap, from those of the overlap: it is the shorter part to count.
        const std::size_t next = overlapAfter(utf8Line, end);
        column += window->units - window->unitsIn(next - begin, window->bytes.size());
        begin = next;
    }
}

std::optional<std::optional<qsizetype>> TTextMatch::backwardIn(std::string_view utf8Line, qsizetype to,
                                                               StoredUnits::TPlace known) const
{
    std::optional<StoredUnits::TPlace> last = StoredUnits::placeOf(utf8Line, to, known);
    if (!last)
        return std::nullopt;
    // A column inside a pair: the window takes the pair whole.
    if (last->column < to && last->byte < utf8Line.size())
        *last = {StoredUnits::codePointsAfter(utf8Line, last->byte, 1), last->column + 2};
    to = std::min(to, last->column);
    std::size_t end = last->byte;
    qsizetype endColumn = last->column;
    bool likelyAscii = true;  // as going forward
    for (;;) {
        const std::size_t begin = StoredUnits::cutBefore(utf8Line, end, windowBytes_);
        const std::string_view bytes = utf8Line.substr(begin, end - begin);
        const std::optional<TByteMatch::TFound> found = likelyAscii ? asciiFindBack(bytes, endColumn - to) : std::nullopt;
        if (found) {
            if (found->at != TByteMatch::npos)
                return std::optional<qsizetype>(endColumn - qsizetype(bytes.size() - found->at));
            if (begin == 0)
                return std::optional<qsizetype>();
            end = overlapBefore(utf8Line, begin);
            endColumn -= qsizetype(bytes.size() - (end - begin));
            to = endColumn;
            continue;
        }
        std::optional<TWindow> window = windowOf(utf8Line, begin, end, 0);
        if (!window)
            return std::nullopt;
        likelyAscii = window->ascii;
        window->column = endColumn - window->units;
        if (const qsizetype at = lastIndexInWindow(*window, to - window->column); at >= 0)
            return std::optional<qsizetype>(window->column + at);
        if (begin == 0)
            return std::optional<qsizetype>();
        end = overlapBefore(utf8Line, begin);
        endColumn = window->column + window->unitsBefore(end - begin);
        to = std::min(to, endColumn);
    }
}

// Matches are taken from the start on, each before looking on after its end: the column where
// the next may begin is carried into the next window.
std::optional<TTextMatch::TRun> TTextMatch::windowedMatchesIn(std::string_view utf8Line, qsizetype start) const
{
    std::uint64_t count = 0;
    // A short ASCII line, a line of the listing: seen to be ASCII, then searched as it is.
    if (utf8Line.size() <= kShortLine && asciiText_ && bytes_ && StoredUnits::isAscii(utf8Line)) {
        std::size_t next = std::min(size_t(start), utf8Line.size());
        for (std::size_t at; (at = bytes_->find(utf8Line, next, false).at) != TByteMatch::npos; ++count)
            next = at + bytes_->size();
        return TRun{count, qsizetype(next)};
    }
    qsizetype next = start;
    std::size_t begin = 0;
    qsizetype column = 0;
    for (;;) {
        const std::size_t end = StoredUnits::cutAfter(utf8Line, begin, windowBytes_);
        const std::string_view bytes = utf8Line.substr(begin, end - begin);
        qsizetype from = std::max<qsizetype>(0, next - column);
        const std::size_t overlap = end == utf8Line.size() ? end : overlapAfter(utf8Line, end);
        if (const std::optional<TAsciiCount> counted = asciiCount(bytes, from, overlap - begin)) {
            count += counted->matches;
            next = column + counted->next;
            if (end == utf8Line.size())
                return TRun{count, next};
            begin = overlap;
            column += counted->unitsBeforeOverlap;
            continue;
        }
        const std::optional<TWindow> window = windowOf(utf8Line, begin, end, column);
        if (!window)
            return std::nullopt;
        if (bytesMatchIn(*window)) {
            // A byte and its column, moved on from match to match, so that each column costs
            // only the bytes since the last. `from` is no pair's low half: a window begins at a
            // code point, and a match ends inside a pair only where its text ends in a high half,
            // which no text matched on its bytes does.
            StoredUnits::TPlace place = window->placeOf(from);
            for (std::size_t at; (at = bytes_->find(window->bytes, place.byte).at) != TByteMatch::npos; ++count)
                place = {at + bytes_->size(), place.column + window->unitsIn(place.byte, at) + text_.size()};
            from = place.column;
        } else {
            const QString& text = window->text();
            for (qsizetype at = indexIn(text, from); at >= 0; at = indexIn(text, from), ++count)
                from = at + text_.size();
        }
        next = column + from;
        if (end == utf8Line.size())
            return TRun{count, next};
        column += window->unitsIn(0, overlap - begin);
        begin = overlap;
    }
}

std::uint64_t TTextMatch::matchesIn(std::string_view utf8Line) const
{
    if (empty())
        return 0;
    if (const std::optional<TRun> run = windowedMatchesIn(utf8Line, 0))
        return run->matches;
    const QString line = fromStore(utf8Line);
    std::uint64_t count = 0;
    for (qsizetype at = indexIn(line, 0); at >= 0; at = indexIn(line, at + text_.size()))
        ++count;
    return count;
}

std::optional<TTextMatch::TRun> TTextMatch::matchesFrom(std::string_view utf8Bytes, qsizetype from) const
{
    if (empty())
        return TRun{0, from};
    return windowedMatchesIn(utf8Bytes, from);
}

qsizetype TTextMatch::length() const { return text_.size(); }

std::optional<TColumnRange> TTextMatch::findIn(std::string_view utf8Line, std::int64_t fromColumn, bool forward,
                                               StoredUnits::TPlace known) const
{
    if (empty())
        return std::nullopt;
    const qsizetype from = qsizetype(std::clamp<std::int64_t>(fromColumn, 0, std::numeric_limits<qsizetype>::max()));
    std::optional<std::optional<qsizetype>> found = forward ? forwardIn(utf8Line, from, known) : backwardIn(utf8Line, from, known);
    if (!found) {
        const QString line = fromStore(utf8Line);
        const qsizetype clamped = std::min(from, line.size());
        found = forward ? indexIn(line, clamped) : lastIndexIn(line, clamped);
        if (**found < 0)
            found->reset();
    }
    if (!*found)
        return std::nullopt;
    return TColumnRange{**found, **found + text_.size()};
}
