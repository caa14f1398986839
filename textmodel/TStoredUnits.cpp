#include "TStoredUnits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TStoredUnits {

namespace {

#if !defined(__SSE2__)
constexpr std::uint64_t kHighBits = 0x8080808080808080;
#endif

unsigned char byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Sixteen bytes at a time where the processor has SSE2, four blocks between checks; else eight.
std::size_t asciiRun(std::string_view bytes, std::size_t from, std::size_t most)
{
    const std::size_t end = from + std::min(most, bytes.size() - from);
    std::size_t at = from;
#if defined(__SSE2__)
    const auto block = [&](std::size_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + k)); };
    for (; at + 64 <= end; at += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(block(at), block(at + 16)), _mm_or_si128(block(at + 32), block(at + 48)));
        if (_mm_movemask_epi8(any) != 0)
            break;
    }
    for (; at + 16 <= end; at += 16) {
        if (const int high = _mm_movemask_epi8(block(at)); high != 0)
            return at + std::size_t(__builtin_ctz(unsigned(high))) - from;
    }
#else
    for (std::uint64_t eight; at + 8 <= end && (std::memcpy(&eight, bytes.data() + at, 8), (eight & kHighBits) == 0);)
        at += 8;
#endif
    while (at < end && byteAt(bytes, at) < 0x80)
        ++at;
    return at - from;
}

namespace {

// An encoded lone surrogate's three bytes: ED A0..AF for a high half, ED B0..BF for a low one.
bool isEncodedHalf(std::string_view bytes, std::size_t at, unsigned char second)
{
    return at + 2 < bytes.size() && byteAt(bytes, at) == 0xED && (byteAt(bytes, at + 1) & 0xF0) == second;
}
bool isEncodedHigh(std::string_view bytes, std::size_t at) { return isEncodedHalf(bytes, at, 0xA0); }
bool isEncodedLow(std::string_view bytes, std::size_t at) { return isEncodedHalf(bytes, at, 0xB0); }
// A high half and a low one each in three bytes: a pair Qt reads, which the store writes in four.
bool splitsPair(std::string_view bytes, std::size_t at) { return at >= 3 && isEncodedHigh(bytes, at - 3) && isEncodedLow(bytes, at); }

// The length of the non-ASCII sequence at `at` as the store writes it, or 0. The second byte's
// range rules out overlong forms and code points past U+10FFFF; ED A0..BF is a lone half.
std::size_t sequenceAt(std::string_view bytes, std::size_t at)
{
    const unsigned char lead = byteAt(bytes, at);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || at + length > bytes.size() || byteAt(bytes, at + 1) < low || byteAt(bytes, at + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!isContinuation(byteAt(bytes, at + k)))
            return 0;
    }
    return splitsPair(bytes, at) ? 0 : length;
}

#if defined(__SSE2__)
// Sixteen bytes of ASCII and two-byte sequences (the letters of every alphabet from Latin to
// Arabic; no lone half, no pair among them) counted and checked at once, where they are nothing
// else. `open` says that the block before ended in a sequence's first byte, and is then told
// whether this one does; none where the block holds other bytes or a sequence is broken.
std::optional<qsizetype> alphabetUnits(const char* sixteen, unsigned& open)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen));
    const unsigned high = unsigned(_mm_movemask_epi8(block));
    if (high == 0 && open == 0)
        return 16;
    const __m128i continuations = _mm_cmpeq_epi8(_mm_and_si128(block, _mm_set1_epi8(char(0xC0))), _mm_set1_epi8(char(0x80)));
    const unsigned continuation = unsigned(_mm_movemask_epi8(continuations));
    // C2..DF; C0 and C1 begin overlong forms.
    const __m128i overlong = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(char(0xC0))), _mm_cmpeq_epi8(block, _mm_set1_epi8(char(0xC1))));
    const unsigned lead = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(block, _mm_set1_epi8(char(0xE0))), _mm_set1_epi8(char(0xC0)))))
                          & ~unsigned(_mm_movemask_epi8(overlong));
    if ((lead | continuation) != high || (((lead << 1) | open) & 0xFFFF) != continuation)
        return std::nullopt;
    open = lead >> 15;
    // Counted as the sums of two halves' bytes: SSE2 has no bit count.
    const __m128i sums = _mm_sad_epu8(_mm_and_si128(continuations, _mm_set1_epi8(1)), _mm_setzero_si128());
    return 16 - (_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
}
#endif

}  // namespace

// Blocks of sixteen bytes where they are ASCII or two-byte sequences; any other sequence, and
// the rest of its block, one code point at a time.
qsizetype unitsOf(std::string_view bytes)
{
    qsizetype units = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t stop = bytes.size();
#if defined(__SSE2__)
        unsigned open = 0;
        for (; at + 16 <= bytes.size(); at += 16) {
            const std::optional<qsizetype> block = alphabetUnits(bytes.data() + at, open);
            if (!block)
                break;
            units += *block;
        }
        // A sequence begun in the last block taken is read again from its first byte.
        at -= open;
        units -= open;
        stop = std::min(bytes.size(), at + 16);
#endif
        while (at < stop) {
            if (byteAt(bytes, at) < 0x80) {
                ++units;
                ++at;
                continue;
            }
            const std::size_t length = sequenceAt(bytes, at);
            if (length == 0)
                return -1;
            units += length == 4 ? 2 : 1;
            at += length;
        }
    }
    return units;
}

bool isAscii(std::string_view bytes) { return asciiRun(bytes, 0, bytes.size()) == bytes.size(); }

std::size_t cutAfter(std::string_view bytes, std::size_t from, std::size_t size)
{
    std::size_t at = std::min(bytes.size(), from + std::max<std::size_t>(size, 1));
    while (at < bytes.size() && isContinuation(byteAt(bytes, at)))
        ++at;
    return splitsPair(bytes, at) ? at + 3 : at;
}

std::size_t cutBefore(std::string_view bytes, std::size_t to, std::size_t size)
{
    std::size_t at = to > size ? to - size : 0;
    while (at > 0 && isContinuation(byteAt(bytes, at)))
        --at;
    return splitsPair(bytes, at) ? at - 3 : at;
}

std::size_t codePointsAfter(std::string_view bytes, std::size_t at, qsizetype count)
{
    for (; count > 0 && at < bytes.size(); --count) {
        ++at;
        while (at < bytes.size() && isContinuation(byteAt(bytes, at)))
            ++at;
    }
    return at;
}

std::size_t codePointsBefore(std::string_view bytes, std::size_t at, qsizetype count)
{
    for (; count > 0 && at > 0; --count) {
        --at;
        while (at > 0 && isContinuation(byteAt(bytes, at)))
            --at;
    }
    return at;
}

std::optional<TPlace> placeOf(std::string_view bytes, qsizetype column, TPlace known)
{
    TPlace place = known.byte <= bytes.size() && known.column <= column ? known : TPlace{0, 0};
#if defined(__SSE2__)
    // Whole blocks while the column lies past them, as unitsOf takes them.
    for (unsigned open = 0;;) {
        unsigned next = open;
        const std::optional<qsizetype> block =
            place.byte + 16 <= bytes.size() ? alphabetUnits(bytes.data() + place.byte, next) : std::nullopt;
        if (!block || place.column + *block > column) {
            place.byte -= open;
            place.column -= open;
            break;
        }
        place.byte += 16;
        place.column += *block;
        open = next;
    }
#endif
    while (place.column < column && place.byte < bytes.size()) {
        const std::size_t ascii = asciiRun(bytes, place.byte, std::size_t(column - place.column));
        place.byte += ascii;
        place.column += qsizetype(ascii);
        if (place.column == column || place.byte == bytes.size())
            break;
        const std::size_t length = sequenceAt(bytes, place.byte);
        if (length == 0)
            return std::nullopt;
        const qsizetype width = length == 4 ? 2 : 1;
        if (place.column + width > column)
            break;  // the column is a pair's low half
        place.byte += length;
        place.column += width;
    }
    // A place between two halves in three bytes each would split what Qt reads as a pair.
    if (splitsPair(bytes, place.byte))
        return std::nullopt;
    return place;
}

}  // namespace TStoredUnits
