#include "TLineNumber.h"

#include <cassert>
#include <optional>
#include <string>

namespace {

using Fault = TLineNumber::Fault;

// The separators of digit groups: the dot German texts write and the program's balloons show,
// and the no-break spaces (plain and narrow) of typeset numbers; the two spaces are also blanks.
constexpr std::string_view kGroupSeparators[] = {".", "\u00A0", "\u202F"};
constexpr std::string_view kWideBlanks[] = {"\u00A0", "\u202F"};
constexpr size_t kGroupDigits = 3;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text from left to right; every read either takes what it names or takes nothing.
class TScanner {
public:
    explicit TScanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }

    void skipBlanks()
    {
        while (pos_ < text_.size()) {
            if (text_[pos_] == ' ' || text_[pos_] == '\t')
                ++pos_;
            else if (!takeAny(kWideBlanks))
                return;
        }
    }

    bool take(std::string_view token)
    {
        if (!text_.substr(pos_).starts_with(token))
            return false;
        pos_ += token.size();
        return true;
    }

    // The digits here, grouped or not, then the blanks after them. Groups count only as a
    // whole: a first group of one to three digits, then groups of exactly three, each after a
    // separator ("1.267.650"); a separator that starts no such group is left unread.
    std::string digits()
    {
        std::string run(runOfDigits());
        if (!run.empty() && run.size() <= kGroupDigits) {
            for (size_t before = pos_; takeAny(kGroupSeparators); before = pos_) {
                const std::string_view group = runOfDigits();
                if (group.size() != kGroupDigits) {
                    pos_ = before;
                    break;
                }
                run += group;
            }
        }
        skipBlanks();
        return run;
    }

private:
    template <size_t N> bool takeAny(const std::string_view (&tokens)[N])
    {
        for (std::string_view token : tokens) {
            if (take(token))
                return true;
        }
        return false;
    }

    std::string_view runOfDigits()
    {
        const size_t start = pos_;
        while (pos_ < text_.size() && isDigit(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// The value of a digit run, none when it passes 2^128 - 1.
std::optional<TCount> decimal(std::string_view digits)
{
    const TCount max = absl::Uint128Max();
    TCount value = 0;
    for (char c : digits) {
        const unsigned digit = unsigned(c - '0');
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

struct TValue {
    Fault fault;
    TCount value;
};

// 2^k + sign * m, where no sum fits 128 bits for k > 128 and only 2^128 - m does for k == 128.
TValue power(std::string_view exponent, int sign, std::string_view offset)
{
    const std::optional<TCount> k = decimal(exponent);
    const std::optional<TCount> m = decimal(offset);
    if (!k || *k > 128 || (!m && sign > 0))
        return {Fault::PastLast, 0};
    if (!m)
        return {Fault::BelowFirst, 0};
    if (*k == 128)
        return sign < 0 && *m != 0 ? TValue{Fault::None, TCount(0) - *m} : TValue{Fault::PastLast, 0};
    const TCount base = TCount(1) << int(*k);
    if (sign >= 0)
        return *m > absl::Uint128Max() - base ? TValue{Fault::PastLast, 0} : TValue{Fault::None, base + *m};
    return *m > base ? TValue{Fault::BelowFirst, 0} : TValue{Fault::None, base - *m};
}

// The text's value before it is held against the line count.
TValue evaluate(TScanner& scan)
{
    const std::string first = scan.digits();
    if (first.empty())
        return {Fault::NotANumber, 0};
    if (scan.atEnd()) {
        if (first.size() > TLineNumber::kMaxDigits)
            return {Fault::TooLong, 0};
        const std::optional<TCount> value = decimal(first);
        return value ? TValue{Fault::None, *value} : TValue{Fault::PastLast, 0};
    }
    if (first != "2" || !scan.take("^"))
        return {Fault::NotANumber, 0};
    scan.skipBlanks();
    const std::string exponent = scan.digits();
    const int sign = scan.take("+") ? 1 : (scan.take("-") || scan.take("\u2212") || scan.take("\u2013")) ? -1 : 0;
    scan.skipBlanks();
    const std::string offset = sign != 0 ? scan.digits() : std::string("0");
    if (exponent.empty() || offset.empty() || !scan.atEnd())
        return {Fault::NotANumber, 0};
    if (exponent.size() > TLineNumber::kMaxDigits || offset.size() > TLineNumber::kMaxDigits)
        return {Fault::TooLong, 0};
    return power(exponent, sign, offset);
}

}  // namespace

TLineNumber TLineNumber::parse(std::string_view text, TCount last, TCount first)
{
    assert(first <= 1);
    TScanner scan(text);
    scan.skipBlanks();
    if (scan.atEnd())
        return {Fault::Empty, 0};
    const TValue value = evaluate(scan);
    if (value.fault != Fault::None)
        return {value.fault, 0};
    if (value.value < first)
        return {Fault::BelowFirst, 0};
    if (value.value > last)
        return {Fault::PastLast, 0};
    return {Fault::None, value.value};
}

TCount TLineNumber::line() const
{
    assert(ok());
    return line_;
}

std::string TLineNumber::message(Fault fault, TCount lineCount)
{
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::Empty:
        return "Bitte geben Sie eine Zeilennummer ein.";
    case Fault::NotANumber:
        return "Das ist keine Zeilennummer. Erlaubt sind Ziffern sowie 2^k, 2^k+m und 2^k\u2212m.";
    case Fault::TooLong:
        return "Die Zahl ist zu lang. Eine Zeilennummer hat höchstens " + std::to_string(kMaxDigits) + " Ziffern.";
    case Fault::BelowFirst:
        return "Die Zeilennummer ist zu klein. Die erste Zeile ist 1.";
    case Fault::PastLast:
        break;
    }
    if (lineCount == 0)
        return "Der Text hat keine Zeilen.";
    return "Die Zeilennummer ist zu groß. Die letzte Zeile ist " + countText(lineCount) + ".";
}
