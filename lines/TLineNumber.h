#pragma once

#include "TCount.h"

#include <string>
#include <string_view>

// The go-to-line field's text read as a line number from 1: decimal of up to 39 digits, or 2^k,
// optionally followed by +m or -m, with blanks and tabs allowed around each part. It takes what
// the program itself shows: digits grouped by threes with "." or a no-break space (U+00A0,
// U+202F), those spaces as blanks, and U+2212 and the en dash U+2013 as minus (all in UTF-8).
// 2^k is there because the lines worth reaching in a list built of halves sit at powers of two:
// 2^99 is the middle line of 2^100 - 1.
class TLineNumber {
public:
    // Why a text is no line of the box, in the order they are checked.
    enum class Fault {
        None,
        Empty,       // nothing but blanks
        NotANumber,  // neither form
        TooLong,     // a number of more than kMaxDigits digits
        BelowFirst,  // below first: 0 where that is 1, or 2^k - m with m > 2^k
        PastLast,    // beyond last, 2^128 and more included
    };

    static constexpr int kMaxDigits = 39;  // 2^128 - 1 has 39 digits

    // Reads text (UTF-8) as a number from `first` up to `last`: a box's line, 1..lineCount, or
    // anything else counted the same way from 0 or 1. Precondition: first <= 1. O(length of text).
    static TLineNumber parse(std::string_view text, TCount last, TCount first = 1);

    bool ok() const { return fault_ == Fault::None; }
    Fault fault() const { return fault_; }
    // The number, first..last. Precondition: ok().
    TCount line() const;

    // The German message for the dialog (UTF-8), e.g. "Die Zeilennummer ist zu groß. Die letzte
    // Zeile ist 15."; empty for Fault::None.
    static std::string message(Fault fault, TCount lineCount);

private:
    TLineNumber(Fault fault, TCount line) : fault_(fault), line_(line) {}

    Fault fault_;
    TCount line_;
};
