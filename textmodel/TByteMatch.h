#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A search text's bytes found in a line's stored bytes, ASCII letters' case kept or ignored. Two
// of its bytes, the rarest by a fixed guess at how common bytes are in text, are compared at 64
// places at once where the processor has SSE2, and only where both agree is the rest compared:
// a text of listed moves, where every byte of a search text recurs every few dozen, is read at
// the speed of memory. (A Boyer-Moore-Horspool search, std's included, skips only a few bytes a
// step there; std's with a folding predicate keeps its table in a hash map, and memmem has no
// case folding and is not everywhere.)
class TByteMatch {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    // Precondition: `bytes` is not empty; ignoring case, it holds no upper-case ASCII letter.
    TByteMatch(std::string bytes, bool ignoreAsciiCase);

    // Where a match begins (npos for none), and whether the bytes read on the way are ASCII:
    // those between the start of the search and the match, or all where there is none. It may
    // be false where only bytes past the match are not.
    struct TFound {
        std::size_t at;
        bool ascii;
    };

    std::size_t size() const;
    // The first match lying in bytes[from, size); bytes [from, size) are read. Without
    // `seeAscii` (bytes known to be ASCII), `ascii` is false and a short search costs less.
    TFound find(std::string_view bytes, std::size_t from, bool seeAscii = true) const;
    // The last match lying in bytes[0, to); bytes [0, to) are read. Precondition: to <= size.
    TFound rfind(std::string_view bytes, std::size_t to) const;

private:
    // The first probe, compared one place at a time: the one byte compared first there.
    struct TScalarProbe {
        std::size_t offset;
        unsigned char caseBit;
        unsigned char byte;

        bool at(const char* place) const { return (static_cast<unsigned char>(place[offset]) | caseBit) == byte; }
    };
    TScalarProbe scalarProbe() const;
    bool matchesAt(const char* at) const;

    std::string bytes_;
    bool fold_;
    // The places in bytes_ of the two bytes compared first.
    std::size_t first_ = 0;
    std::size_t second_ = 0;
    unsigned char probeCaseBit_ = 0;  // bit 5 where case is ignored and the first probe is a letter
};
