#include "TByteMatch.h"

#include "StoredUnits.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isUpper(unsigned char byte) { return unsigned(byte - 'A') < 26u; }
unsigned char folded(unsigned char byte) { return isUpper(byte) ? byte | 0x20 : byte; }

// A guess at how common a byte is in text, higher for more common: the space, then lower-case
// letters in the order of their frequency in German, the first bytes of longer sequences,
// upper-case letters, digits, other bytes.
int commonness(unsigned char byte)
{
    static constexpr std::string_view kLetters = "enisratdhulcgmobwfkzpvjyxq";
    if (byte == ' ')
        return 100;
    if (const std::size_t rank = kLetters.find(char(byte)); rank != std::string_view::npos)
        return 90 - int(rank);
    if (isUpper(byte))
        return 40;
    // A sequence's first byte is shared by a whole alphabet's letters (C3 by every umlaut); the
    // bytes after it tell the letters apart.
    if (byte >= 0xC0)
        return 45;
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

// The places of the 16 * Blocks from `block` on where both probes agree, a bit each; the bytes
// compared with the first probe are added to `seen`. The first probe, the rarer byte, is compared
// first: where it agrees nowhere, as in most blocks, that is all.
template <int Blocks>
std::uint64_t candidates(const char* block, const TProbe& first, std::size_t firstAt, const TProbe& second,
                         std::size_t secondAt, __m128i& seen)
{
    __m128i hits[Blocks];
    __m128i read = _mm_setzero_si128();
    __m128i any = _mm_setzero_si128();
    for (int k = 0; k < Blocks; ++k) {
        const __m128i sixteen = sixteenAt(block + firstAt + 16 * k);
        read = _mm_or_si128(read, sixteen);
        hits[k] = first.matches(sixteen);
        any = _mm_or_si128(any, hits[k]);
    }
    seen = _mm_or_si128(seen, read);
    if (_mm_movemask_epi8(any) == 0)
        return 0;
    std::uint64_t places = 0;
    for (int k = 0; k < Blocks; ++k) {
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
    probeCaseBit_ = fold_ && bytes_[first_] >= 'a' && bytes_[first_] <= 'z' ? 0x20 : 0;
}

std::size_t TByteMatch::size() const { return bytes_.size(); }

TByteMatch::TScalarProbe TByteMatch::scalarProbe() const
{
    return {first_, probeCaseBit_, static_cast<unsigned char>(bytes_[first_])};
}

inline bool TByteMatch::matchesAt(const char* at) const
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
// they cover every byte read but those before the first of them and after the last, which are
// looked at apart, sixteen at a time.
TByteMatch::TFound TByteMatch::find(std::string_view bytes, std::size_t from, bool seeAscii) const
{
    const auto asciiIn = [&](std::size_t begin, std::size_t end) {
        return seeAscii && (begin >= end || StoredUnits::asciiRun(bytes, begin, end - begin) == end - begin);
    };
    std::size_t at = from;
    bool high = false;
    std::size_t found = npos;
    if (bytes.size() >= bytes_.size() && from <= bytes.size() - bytes_.size()) {
        const std::size_t last = bytes.size() - bytes_.size();  // the last place a match may begin
#if defined(__SSE2__)
        const TProbe first(bytes_[first_], fold_);
        const TProbe second(bytes_[second_], fold_);
        __m128i seen = _mm_setzero_si128();
        // 64 places a step, then 16 (a short line), then one by one.
        const auto blocks = [&](auto width, std::size_t step) -> std::size_t {
            for (; at + step - 1 <= last; at += step) {
                for (std::uint64_t both = candidates<decltype(width)::value>(bytes.data() + at, first, first_, second, second_, seen);
                     both != 0; both &= both - 1) {
                    const std::size_t start = at + std::size_t(__builtin_ctzll(both));
                    if (matchesAt(bytes.data() + start))
                        return start;
                }
            }
            return npos;
        };
        std::size_t start = blocks(std::integral_constant<int, 4>(), 64);
        if (start == npos)
            start = blocks(std::integral_constant<int, 1>(), 16);
        if (start != npos)
            return {start, !anyHigh(seen) && asciiIn(from, std::min(from + first_, start))};
        high = anyHigh(seen);
#endif
    }
    const std::size_t blocksEnd = at + first_;  // the blocks covered [from + first_, blocksEnd)
    if (bytes.size() >= bytes_.size()) {
        const std::size_t last = bytes.size() - bytes_.size();
        const TScalarProbe probe = scalarProbe();
        for (; at <= last; ++at) {
            if (probe.at(bytes.data() + at) && matchesAt(bytes.data() + at)) {
                found = at;
                break;
            }
        }
    }
    const std::size_t end = found == npos ? bytes.size() : found;
    return {found, !high && asciiIn(from, std::min(from + first_, end)) && asciiIn(std::max(blocksEnd, from), end)};
}

// Going back, the blocks cover from the lowest of them plus the first probe's distance up to the
// last place a match may begin plus that distance; the bytes after that place are looked at first.
TByteMatch::TFound TByteMatch::rfind(std::string_view bytes, std::size_t to) const
{
    const auto asciiIn = [&](std::size_t begin, std::size_t end) {
        return begin >= end || StoredUnits::asciiRun(bytes, begin, end - begin) == end - begin;
    };
    if (to < bytes_.size())
        return {npos, asciiIn(0, to)};
    const std::size_t after = to - bytes_.size() + 1;  // one past the last place a match may begin
    std::size_t end = after;
    bool high = false;
#if defined(__SSE2__)
    const TProbe first(bytes_[first_], fold_);
    const TProbe second(bytes_[second_], fold_);
    __m128i seen = _mm_setzero_si128();
    const auto blocks = [&](auto width, std::size_t step) -> std::size_t {
        for (; end >= step; end -= step) {
            for (std::uint64_t both = candidates<decltype(width)::value>(bytes.data() + end - step, first, first_, second, second_, seen);
                 both != 0; both &= ~(std::uint64_t(1) << (63 - __builtin_clzll(both)))) {
                const std::size_t start = end - step + std::size_t(63 - __builtin_clzll(both));
                if (matchesAt(bytes.data() + start))
                    return start;
            }
        }
        return npos;
    };
    std::size_t start = blocks(std::integral_constant<int, 4>(), 64);
    std::size_t step = 64;
    if (start == npos) {
        start = blocks(std::integral_constant<int, 1>(), 16);
        step = 16;
    }
    if (start != npos)
        return {start, !anyHigh(seen) && asciiIn(start, std::min(end - step + first_, to)) && asciiIn(after, to)};
    high = anyHigh(seen);
#endif
    const std::size_t blocksBegin = std::min(end + first_, to);  // the blocks covered from here on
    std::size_t found = npos;
    const TScalarProbe probe = scalarProbe();
    for (; end > 0; --end) {
        if (probe.at(bytes.data() + end - 1) && matchesAt(bytes.data() + end - 1)) {
            found = end - 1;
            break;
        }
    }
    return {found, !high && asciiIn(found == npos ? 0 : found, blocksBegin) && asciiIn(after, to)};
}
