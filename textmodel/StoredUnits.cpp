#include "StoredUnits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace StoredUnits {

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

// A run of whole blocks of sixteen bytes from `from` on, at most `most` bytes, that hold ASCII and
// two-byte sequences only (the letters of every alphabet from Latin to Arabic; no lone half and
// no pair among them): its bytes and its UTF-16 units, both counted up to the start of a code
// point. Read a block at a time with SSE2, where the processor has it; else the run is empty.
struct TAlphabetRun {
    std::size_t bytes;
    std::size_t units;
};
TAlphabetRun alphabetRun(std::string_view bytes, std::size_t from, std::size_t most)
{
#if defined(__SSE2__)
    const char* data = bytes.data() + from;
    const std::size_t blocks = std::min(most, bytes.size() - from) / 16 * 16;
    const auto same = [](__m128i a, int b) { return _mm_cmpeq_epi8(a, _mm_set1_epi8(char(b))); };
    const auto masked = [](__m128i a, int mask) { return _mm_and_si128(a, _mm_set1_epi8(char(mask))); };
    __m128i continuations = _mm_setzero_si128();  // counted in the two halves' sums
    unsigned unfinished = 0;  // the block before ended in a sequence's first byte
    std::size_t at = 0;
    for (; at < blocks; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const unsigned high = unsigned(_mm_movemask_epi8(block));
        if (high == 0 && unfinished == 0)
            continue;
        const __m128i second = same(masked(block, 0xC0), 0x80);
        const unsigned follows = unsigned(_mm_movemask_epi8(second));
        // C2..DF; C0 and C1 would begin overlong forms.
        const unsigned leads = unsigned(_mm_movemask_epi8(_mm_andnot_si128(same(masked(block, 0xFE), 0xC0), same(masked(block, 0xE0), 0xC0))));
        if ((leads | follows) != high || (((leads << 1) | unfinished) & 0xFFFF) != follows)
            break;
        unfinished = leads >> 15;
        continuations = _mm_add_epi64(continuations, _mm_sad_epu8(masked(second, 1), _mm_setzero_si128()));
    }
    // A sequence begun in the last block taken is left to be read from its first byte.
    const std::size_t taken = at - unfinished;
    std::uint64_t sums[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums), continuations);
    return {taken, taken - std::size_t(sums[0] + sums[1])};
#else
    Q_UNUSED(bytes);
    Q_UNUSED(from);
    Q_UNUSED(most);
    return {0, 0};
#endif
}

}  // namespace

// Blocks of sixteen bytes where they are ASCII or two-byte sequences; any other sequence, and
// the rest of its block, one code point at a time.
qsizetype unitsOf(std::string_view bytes)
{
    qsizetype units = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const TAlphabetRun run = alphabetRun(bytes, at, bytes.size() - at);
        at += run.bytes;
        units += qsizetype(run.units);
        // Then one code point at a time, to the end of the block that ended the run.
        for (const std::size_t stop = std::min(bytes.size(), at + 16); at < stop;) {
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
    // Whole blocks while the column lies past them: as a unit is at least a byte, a run of no
    // more bytes than units are left doesn't pass it, and takes at least half of what is left.
    for (;;) {
        const std::size_t most = std::size_t(std::max<qsizetype>(0, column - place.column));
        const TAlphabetRun run = alphabetRun(bytes, place.byte, most);
        if (run.bytes == 0)
            break;
        place.byte += run.bytes;
        place.column += qsizetype(run.units);
    }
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

}  // namespace StoredUnits
