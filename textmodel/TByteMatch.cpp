#include "TByteMatch.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isUpper(unsigned char byte) { return unsigned(byte - 'A') < 26u; }
unsigned char folded(unsigned char byte) { return isUpper(byte) ? byte | 0x20 : byte; }

// A guess at how common a byte is in text, higher for more common: the space, then lower-case
// letters in the order of their frequency in German, upper-case letters, digits, other bytes.
int commonness(unsigned char byte)
{
    static constexpr std::string_view kLetters = "enisratdhulcgmobwfkzpvjyxq";
    if (byte == ' ')
        return 100;
    if (const std::size_t rank = kLetters.find(char(byte)); rank != std::string_view::npos)
        return 90 - int(rank);
    if (isUpper(byte))
        return 40;
    return unsigned(byte - '0') < 10u ? 30 : 20;
}

#if defined(__SSE2__)
// Compares sixteen bytes with a search text's byte (in lower case where case is ignored): a
// letter ignoring case is compared with bit 5 set, which makes its upper case its lower case and
// changes no other byte into a letter.
struct TProbe {
    __m128i byte;
    __m128i caseBit;

    TProbe(char probe, bool ignoreCase)
        : byte(_mm_set1_epi8(probe)), caseBit(_mm_set1_epi8(ignoreCase && probe >= 'a' && probe <= 'z' ? 0x20 : 0))
    {
    }
    __m128i matches(__m128i sixteen) const { return _mm_cmpeq_epi8(_mm_or_si128(sixteen, caseBit), byte); }
};

__m128i sixteenAt(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
bool anyHigh(__m128i bytes) { return _mm_movemask_epi8(bytes) != 0; }

// The places of the 64 from `block` on where both probes agree, a bit each; the bytes compared
// with the first probe are added to `seen`. The first probe, the rarer byte, is compared first:
// where it agrees nowhere, as in most blocks, that is all.
std::uint64_t candidates(const char* block, const TProbe& first, std::size_t firstAt, const TProbe& second,
                         std::size_t secondAt, __m128i& seen)
{
    __m128i hits[4];
    __m128i read = _mm_setzero_si128();
    __m128i any = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const __m128i sixteen = sixteenAt(block + firstAt + 16 * k);
        read = _mm_or_si128(read, sixteen);
        hits[k] = first.matches(sixteen);
        any = _mm_or_si128(any, hits[k]);
    }
    seen = _mm_or_si128(seen, read);
    if (_mm_movemask_epi8(any) == 0)
        return 0;
    std::uint64_t places = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i both = _mm_and_si128(hits[k], second.matches(sixteenAt(block + secondAt + 16 * k)));
        places |= std::uint64_t(unsigned(_mm_movemask_epi8(both))) << (16 * k);
    }
    return places;
}
#endif

}  // namespace

TByteMatch::TByteMatch(std::string bytes, bool ignoreAsciiCase) : bytes_(std::move(bytes)), fold_(ignoreAsciiCase)
{
    assert(!bytes_.empty());
    const auto rarer = [this](std::size_t a, std::size_t b) {
        return commonness(static_cast<unsigned char>(bytes_[a])) < commonness(static_cast<unsigned char>(bytes_[b]));
    };
    for (std::size_t k = 1; k < bytes_.size(); ++k) {
        if (rarer(k, first_))
            first_ = k;
    }
    second_ = first_ == 0 ? bytes_.size() - 1 : 0;
    for (std::size_t k = 0; k < bytes_.size(); ++k) {
        if (k != first_ && rarer(k, second_))
            second_ = k;
    }
}

std::size_t TByteMatch::size() const { return bytes_.size(); }

bool TByteMatch::matchesAt(const char* at) const
{
    if (!fold_)
        return std::memcmp(at, bytes_.data(), bytes_.size()) == 0;
    for (std::size_t k = 0; k < bytes_.size(); ++k) {
        if (folded(static_cast<unsigned char>(at[k])) != static_cast<unsigned char>(bytes_[k]))
            return false;
    }
    return true;
}

// The bytes read are seen to be ASCII as they are searched, in the same pass (reading a long line
// twice would cost a third more): the blocks compared with the first probe follow each other, so
// with the bytes before the first of them they cover every byte read.
TByteMatch::TFound TByteMatch::find(std::string_view bytes, std::size_t from) const
{
    unsigned high = 0;
    std::size_t at = from;
    if (bytes.size() >= bytes_.size() && from <= bytes.size() - bytes_.size()) {
        const std::size_t last = bytes.size() - bytes_.size();  // the last place a match may begin
        for (std::size_t k = from; k < from + first_; ++k)
            high |= static_cast<unsigned char>(bytes[k]);
#if defined(__SSE2__)
        const TProbe first(bytes_[first_], fold_);
        const TProbe second(bytes_[second_], fold_);
        __m128i seen = _mm_setzero_si128();
        for (; at + 63 <= last; at += 64) {
            for (std::uint64_t both = candidates(bytes.data() + at, first, first_, second, second_, seen); both != 0;
                 both &= both - 1) {
                const std::size_t start = at + std::size_t(__builtin_ctzll(both));
                if (matchesAt(bytes.data() + start))
                    return {start, high < 0x80 && !anyHigh(seen)};
            }
        }
        high |= anyHigh(seen) ? 0x80 : 0;
#endif
        for (; at <= last; ++at) {
            high |= static_cast<unsigned char>(bytes[at]);
            if (matchesAt(bytes.data() + at))
                return {at, high < 0x80};
        }
    }
    for (; at < bytes.size(); ++at)
        high |= static_cast<unsigned char>(bytes[at]);
    return {npos, high < 0x80};
}

// Going back, the blocks leave the first probe's distance below the lowest of them: read apart.
TByteMatch::TFound TByteMatch::rfind(std::string_view bytes, std::size_t to) const
{
    unsigned high = 0;
    const auto read = [&](std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k)
            high |= static_cast<unsigned char>(bytes[k]);
    };
    if (to < bytes_.size()) {
        read(0, to);
        return {npos, high < 0x80};
    }
    // One past the last place a match may begin, counted down; the bytes after it are read first.
    std::size_t end = to - bytes_.size() + 1;
    read(end, to);
#if defined(__SSE2__)
    const TProbe first(bytes_[first_], fold_);
    const TProbe second(bytes_[second_], fold_);
    __m128i seen = _mm_setzero_si128();
    for (; end >= 64; end -= 64) {
        for (std::uint64_t both = candidates(bytes.data() + end - 64, first, first_, second, second_, seen); both != 0;
             both &= ~(std::uint64_t(1) << (63 - __builtin_clzll(both)))) {
            const std::size_t start = end - 64 + std::size_t(63 - __builtin_clzll(both));
            if (matchesAt(bytes.data() + start)) {
                read(start, std::min(end - 64 + first_, to));
                return {start, high < 0x80 && !anyHigh(seen)};
            }
        }
    }
    high |= anyHigh(seen) ? 0x80 : 0;
    read(end, std::min(end + first_, to));
#endif
    for (; end > 0; --end) {
        high |= static_cast<unsigned char>(bytes[end - 1]);
        if (matchesAt(bytes.data() + end - 1))
            return {end - 1, high < 0x80};
    }
    return {npos, high < 0x80};
}
