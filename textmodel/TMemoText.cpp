#include "TMemoText.h"

namespace {

constexpr unsigned char kSurrogateLead = 0xED;  // the first byte of an encoded U+D800..U+DFFF

bool isSurrogate(char16_t unit) { return (unit & 0xF800) == 0xD800; }

// Whether the text holds a surrogate that is not half of a pair; a loop without early exit,
// so that the common case (no surrogates at all) is one quick pass.
bool hasLoneSurrogate(QStringView text)
{
    bool any = false;
    for (const QChar c : text)
        any |= isSurrogate(c.unicode());
    if (!any)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

void appendEncodedSurrogate(std::string& out, char16_t unit)
{
    out += char(kSurrogateLead);
    out += char(0x80 | ((unit >> 6) & 0x3F));
    out += char(0x80 | (unit & 0x3F));
}

// Well-formed runs go through Qt's converter; each lone surrogate is encoded by hand.
std::string encodeWithLoneSurrogates(QStringView text)
{
    std::string out;
    qsizetype run = 0;
    const auto flush = [&](qsizetype stop) {
        const QByteArray utf8 = text.mid(run, stop - run).toUtf8();
        out.append(utf8.constData(), size_t(utf8.size()));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            flush(i);
            appendEncodedSurrogate(out, text[i].unicode());
            run = i + 1;
        }
    }
    flush(text.size());
    return out;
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

}  // namespace

namespace TMemoText {

QString fromStore(std::string_view stored)
{
    QString text;
    size_t run = 0;
    for (size_t at; (at = findEncodedSurrogate(stored, run)) != std::string_view::npos; run = at + 3) {
        text += QString::fromUtf8(stored.data() + run, qsizetype(at - run));
        const auto byte = [&](size_t k) { return char16_t(static_cast<unsigned char>(stored[at + k]) & 0x3F); };
        text += QChar(char16_t(0xD000 | byte(1) << 6 | byte(2)));
    }
    if (run == 0)
        return QString::fromUtf8(stored.data(), qsizetype(stored.size()));
    return text + QString::fromUtf8(stored.data() + run, qsizetype(stored.size() - run));
}

std::string toStore(QStringView text)
{
    if (hasLoneSurrogate(text))
        return encodeWithLoneSurrogates(text);
    const QByteArray utf8 = text.toUtf8();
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

QString withPlainBreaks(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

TLines linesOf(QStringView text)
{
    const QByteArray stored =
        hasLoneSurrogate(text) ? QByteArray::fromStdString(encodeWithLoneSurrogates(text)) : text.toUtf8();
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

TCount bytesBetween(const TLines& document, TMemoPos from, TMemoPos to)
{
    const TCount lines = to.line - from.line + 1;
    const TCount before = TCount(storedSize(QStringView(fromStore(document.at(from.line))).left(from.column)));
    const TCount after = TCount(storedSize(QStringView(fromStore(document.at(to.line))).mid(to.column)));
    return document.bytesIn(from.line, lines) - before - after + (lines - 1);
}

}  // namespace TMemoText
