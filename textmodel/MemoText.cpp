#include "MemoText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr unsigned char kSurrogateLead = 0xED;  // the first byte of an encoded U+D800..U+DFFF

void appendEncodedSurrogate(std::string& out, char16_t unit)
{
    out += char(kSurrogateLead);
    out += char(0x80 | ((unit >> 6) & 0x3F));
    out += char(0x80 | (unit & 0x3F));
}

// Well-formed stretches go through Qt's converter; each lone surrogate is encoded by hand.
std::string encodeWithLoneSurrogates(QStringView text)
{
    std::string out;
    qsizetype start = 0;
    const auto flush = [&](qsizetype stop) {
        const QByteArray utf8 = text.mid(start, stop - start).toUtf8();
        out.append(utf8.constData(), size_t(utf8.size()));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            flush(i);
            appendEncodedSurrogate(out, text[i].unicode());
            start = i + 1;
        }
    }
    flush(text.size());
    return out;
}

// The stored bytes of a text, in one conversion when it is well-formed: Qt's encoder says
// whether it met a lone surrogate (which it would write as U+FFFD), and only then the text is
// encoded again with each lone half kept.
QByteArray encoded(QStringView text)
{
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray utf8 = encoder.encode(text);
    if (!encoder.hasError())
        return utf8;
    const std::string stored = encodeWithLoneSurrogates(text);
    return QByteArray(stored.data(), qsizetype(stored.size()));
}

// "\r\n" and a lone '\r' as '\n', in place. Most texts have no '\r': then one search of the
// bytes, half the size of their UTF-16, is all it costs.
void normaliseBreaks(QByteArray& bytes)
{
    const char* first = static_cast<const char*>(std::memchr(bytes.constData(), '\r', size_t(bytes.size())));
    if (!first)
        return;
    char* data = bytes.data();
    const char* end = data + bytes.size();
    char* out = data + (first - bytes.constData());
    for (const char* in = out; in < end; ++in) {
        const bool crlf = in[0] == '\r' && in + 1 < end && in[1] == '\n';
        *out++ = in[0] == '\r' ? '\n' : in[0];
        in += crlf;
    }
    bytes.truncate(out - data);
}

// Where the next encoded surrogate starts at or after `from`, or npos.
size_t findEncodedSurrogate(std::string_view stored, size_t from)
{
    for (size_t at = stored.find(char(kSurrogateLead), from); at != std::string_view::npos;
         at = stored.find(char(kSurrogateLead), at + 1)) {
        if (at + 2 < stored.size() && (static_cast<unsigned char>(stored[at + 1]) & 0xE0) == 0xA0)
            return at;
    }
    return std::string_view::npos;
}

// Each lone half in the bytes as U+FFFD, which takes its three bytes: what other programs read as
// UTF-8 is well-formed.
void replaceEncodedSurrogates(QByteArray& bytes)
{
    const std::string_view view(bytes.constData(), size_t(bytes.size()));
    for (size_t at = findEncodedSurrogate(view, 0); at != std::string_view::npos; at = findEncodedSurrogate(view, at + 3))
        std::memcpy(bytes.data() + at, "\xEF\xBF\xBD", 3);
}

// Well-formed UTF-8 as text, a leading U+FEFF kept: it is a character of the line, not a mark
// of the encoding (QString::fromUtf8 drops it).
QString fromUtf8(std::string_view bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// Copies pieces into a buffer sized beforehand; a piece that would run past its end is cut there,
// so that a miscount can only shorten the text, never write outside the buffer.
class TBytesWriter {
public:
    explicit TBytesWriter(QByteArray& out) : at_(out.data()), end_(out.data() + out.size()) {}
    void put(std::string_view bytes)
    {
        assert(bytes.size() <= size_t(end_ - at_));
        const size_t n = std::min(bytes.size(), size_t(end_ - at_));
        std::memcpy(at_, bytes.data(), n);
        at_ += n;
    }
    void putBreak() { put("\n"); }
    bool full() const { return at_ == end_; }

private:
    char* at_;
    char* end_;
};

}  // namespace

namespace MemoText {

QString fromStore(std::string_view stored)
{
    QString text;
    size_t start = 0;
    for (size_t at; (at = findEncodedSurrogate(stored, start)) != std::string_view::npos; start = at + 3) {
        text += fromUtf8(stored.substr(start, at - start));
        const auto byte = [&](size_t k) { return char16_t(static_cast<unsigned char>(stored[at + k]) & 0x3F); };
        text += QChar(char16_t(0xD000 | byte(1) << 6 | byte(2)));
    }
    if (start == 0)
        return fromUtf8(stored);
    return text + fromUtf8(stored.substr(start));
}

std::string toStore(QStringView text)
{
    const QByteArray utf8 = encoded(text);
    return std::string(utf8.constData(), size_t(utf8.size()));
}

qsizetype storedSize(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        }
    }
    return bytes;
}

TLines linesOf(QStringView text)
{
    QByteArray stored = encoded(text);
    normaliseBreaks(stored);
    // Packed straight from the one buffer: no string a line on the way.
    return TLines::fromText(std::string_view(stored.constData(), size_t(stored.size())));
}

QString between(const TLines& document, TMemoPos from, TMemoPos to)
{
    const QString first = fromStore(document.at(from.line));
    if (from.line == to.line)
        return first.mid(from.column, to.column - from.column);
    // The whole lines in between go as stored bytes, converted once with the ends.
    std::string bytes = toStore(QStringView(first).mid(from.column));
    for (TLines::Cursor c(document, from.line + 1); c.index() < to.line; c.next())
        bytes.append(1, '\n').append(c.line());
    bytes += '\n';
    bytes += toStore(QStringView(fromStore(document.at(to.line))).left(to.column));
    return fromStore(bytes);
}

QByteArray utf8Between(const TLines& document, TMemoPos from, TMemoPos to)
{
    QByteArray out(qsizetype(bytesBetween(document, from, to)), Qt::Uninitialized);
    TBytesWriter writer(out);
    const QString first = fromStore(document.at(from.line));
    if (from.line == to.line) {
        writer.put(toStore(QStringView(first).mid(from.column, to.column - from.column)));
    } else {
        writer.put(toStore(QStringView(first).mid(from.column)));
        for (TLines::Cursor c(document, from.line + 1); c.index() < to.line; c.next()) {
            writer.putBreak();
            writer.put(c.line());
        }
        writer.putBreak();
        writer.put(toStore(QStringView(fromStore(document.at(to.line))).left(to.column)));
    }
    assert(writer.full());
    replaceEncodedSurrogates(out);
    return out;
}

TCount bytesBetween(const TLines& document, TMemoPos from, TMemoPos to)
{
    // Each end is counted as the text between() gives: a pair cut by an end leaves a lone half of
    // three bytes, so the range's count is not the lines' less what lies outside.
    const QString first = fromStore(document.at(from.line));
    if (from.line == to.line)
        return TCount(storedSize(QStringView(first).mid(from.column, to.column - from.column)));
    const TCount inner = to.line - from.line - 1;
    const TCount head = TCount(storedSize(QStringView(first).mid(from.column)));
    const TCount tail = TCount(storedSize(QStringView(fromStore(document.at(to.line))).left(to.column)));
    return head + document.bytesIn(from.line + 1, inner) + tail + inner + 1;
}

}  // namespace MemoText
