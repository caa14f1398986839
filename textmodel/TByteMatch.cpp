#include "TByteMatch.h"

#include <cassert>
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
// Where sixteen bytes from `at` are the byte `probe` (a search text's byte, lower case where case
// is ignored): a letter ignoring case is compared with bit 5 set, which makes its upper case its
// lower case and changes no byte into another letter.
struct TProbe {
    __m128i byte;
    __m128i caseBit;

    TProbe(char probe, bool ignoreCase)
        : byte(_mm_set1_epi8(probe)),
          caseBit(_mm_set1_epi8(ignoreCase && probe >= 'a' && probe <= 'z' ? 0x20 : 0))
    {
    }
    __m128i at(const char* bytes) const
    {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        return _mm_cmpeq_epi8(_mm_or_si128(sixteen, caseBit), byte);
    }
};

// The places of 32 from `block` on where both probes agree, one bit each.
unsigned candidates(const char* block, const TProbe& first, std::size_t firstAt, const TProbe& second, std::size_t secondAt)
{
    const auto half = [&](const char* from) {
        return unsigned(_mm_movemask_epi8(_mm_and_si128(first.at(from + firstAt), second.at(from + secondAt))));
    };
    return half(block) | half(block + 16) << 16;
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

std::size_t TByteMatch::find(std::string_view bytes, std::size_t from) const
{
    if (bytes.size() < bytes_.size())
        return npos;
    const std::size_t last = bytes.size() - bytes_.size();  // the last place a match may begin
    std::size_t at = from;
#if defined(__SSE2__)
    const TProbe first(bytes_[first_], fold_);
    const TProbe second(bytes_[second_], fold_);
    for (; at + 31 <= last; at += 32) {
        for (unsigned both = candidates(bytes.data() + at, first, first_, second, second_); both != 0; both &= both - 1) {
            const std::size_t start = at + std::size_t(__builtin_ctz(both));
            if (matchesAt(bytes.data() + start))
                return start;
        }
    }
#endif
    for (; at <= last; ++at) {
        if (matchesAt(bytes.data() + at))
            return at;
    }
    return npos;
}

std::size_t TByteMatch::rfind(std::string_view bytes, std::size_t to) const
{
    if (to > bytes.size() || to < bytes_.size())
        return npos;
    // One past the last place a match may begin, counted down.
    std::size_t end = to - bytes_.size() + 1;
#if defined(__SSE2__)
    const TProbe first(bytes_[first_], fold_);
    const TProbe second(bytes_[second_], fold_);
    for (; end >= 32; end -= 32) {
        const std::size_t at = end - 32;
        for (unsigned both = candidates(bytes.data() + at, first, first_, second, second_); both != 0;
             both &= ~(1u << (31 - __builtin_clz(both)))) {
            const std::size_t start = at + std::size_t(31 - __builtin_clz(both));
            if (matchesAt(bytes.data() + start))
                return start;
        }
    }
#endif
    for (; end > 0; --end) {
        if (matchesAt(bytes.data() + end - 1))
            return end - 1;
    }
    return npos;
}
