/*
 * Checks how TLineNumber::parse reads typed line numbers and which German message goes with each
 * fault. Rows of text, line count and expected result feed one test body for numbers counted from
 * 1 and another for numbers counted from 0; a third table pairs faults with messages. A parse is
 * expected to give either a fault or a line, so both parse tests settle the fault first and read
 * the line only when there is none.
 */
#include "TLineNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Fault = TLineNumber::Fault;

const TCount kMax = absl::Uint128Max();
// The number of moves for 100 discs, 2^100 - 1, which has 31 digits. The shift is done in TCount
// because a plain int is too narrow for it.
const TCount kDiscs100 = (TCount(1) << 100) - 1;

// One text with the line count it is read against. Rows that expect a fault put 0 in line, which
// is then not compared; the same struct serves the tests from 1 and from 0.
struct ParseCase {
    const char* name;
    std::string text;
    TCount lineCount;
    Fault fault;
    TCount line;  // when fault is None
};

class LineNumberCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LineNumberCases, ReadsTheTextAgainstTheLineCount)
{
    const ParseCase& c = GetParam();
    const TLineNumber number = TLineNumber::parse(c.text, c.lineCount);
    // Stops this case when the faults differ, so that line() is read only after parse has reported
    // None as expected. The text is quoted in the failure message to make blanks at its ends
    // visible.
    ASSERT_EQ(int(number.fault()), int(c.fault)) << '"' << c.text << '"';
    if (c.fault == Fault::None) {
        EXPECT_EQ(number.line(), c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineNumberCases,
    ::testing::Values(
        ParseCase{"one", "1", 15, Fault::None, 1},
        ParseCase{"last_line", "15", 15, Fault::None, 15},
        ParseCase{"leading_zeros", "007", 15, Fault::None, 7},
        ParseCase{"blanks_and_tabs_around", " \t 12 \t", 15, Fault::None, 12},
        ParseCase{"middle_of_100_discs", "633825300114114700748351602688", kDiscs100, Fault::None,
                  TCount(1) << 99},
        ParseCase{"largest_decimal", "340282366920938463463374607431768211455", kMax, Fault::None, kMax},
        ParseCase{"power", "2^99", kDiscs100, Fault::None, TCount(1) << 99},
        ParseCase{"power_zero", "2^0", 15, Fault::None, 1},
        ParseCase{"power_plus", "2^99+1", kDiscs100, Fault::None, (TCount(1) << 99) + 1},
        ParseCase{"power_minus", "2^100-1", kDiscs100, Fault::None, kDiscs100},
        ParseCase{"power_unicode_minus", "2^3\u22122", 15, Fault::None, 6},
        ParseCase{"power_with_blanks", "  2 ^ 3 + 4  ", 15, Fault::None, 12},
        ParseCase{"power_exponent_leading_zeros", "2^003", 15, Fault::None, 8},
        ParseCase{"power_128_minus", "2^128-1", kMax, Fault::None, kMax},
        ParseCase{"power_128_minus_most", "2^128-340282366920938463463374607431768211455", kMax, Fault::None, 1},
        ParseCase{"empty", "", 15, Fault::Empty, 0},
        ParseCase{"only_blanks", " \t ", 15, Fault::Empty, 0},
        ParseCase{"letters", "abc", 15, Fault::NotANumber, 0},
        ParseCase{"digits_then_letters", "12a", 15, Fault::NotANumber, 0},
        ParseCase{"blank_inside_digits", "1 2", 15, Fault::NotANumber, 0},
        ParseCase{"grouped_by_dots", "1.000", 5000, Fault::None, 1000},
        ParseCase{"grouped_as_the_balloon_writes", "1.267.650.600.228.229.401.496.703.205.375", kDiscs100,
                  Fault::None, kDiscs100},
        ParseCase{"grouped_by_no_break_spaces", "12\u00A0345\u202F678", TCount(1) << 30, Fault::None, 12345678},
        ParseCase{"no_break_spaces_around", "\u00A07\u202F", 15, Fault::None, 7},
        ParseCase{"grouped_offset", "2^20+1.000", TCount(1) << 30, Fault::None, (TCount(1) << 20) + 1000},
        ParseCase{"decimal_point", "1.5", 15, Fault::NotANumber, 0},
        ParseCase{"group_too_short", "1.00", 5000, Fault::NotANumber, 0},
        ParseCase{"group_too_long", "1.0000", 50000, Fault::NotANumber, 0},
        ParseCase{"first_group_too_long", "1000.000", 5000000, Fault::NotANumber, 0},
        ParseCase{"trailing_dot", "100.", 500, Fault::NotANumber, 0},
        ParseCase{"leading_dot", ".100", 500, Fault::NotANumber, 0},
        ParseCase{"grouped_forty_digits", "1.000.000.000.000.000.000.000.000.000.000.000.000.000", kMax, Fault::TooLong, 0},
        ParseCase{"negative", "-3", 15, Fault::NotANumber, 0},
        ParseCase{"plus_sign_first", "+3", 15, Fault::NotANumber, 0},
        ParseCase{"other_base", "3^2", 15, Fault::NotANumber, 0},
        ParseCase{"caret_without_exponent", "2^", 15, Fault::NotANumber, 0},
        ParseCase{"sign_without_offset", "2^3+", 15, Fault::NotANumber, 0},
        ParseCase{"two_offsets", "2^3+1+1", 15, Fault::NotANumber, 0},
        ParseCase{"offset_without_sign", "2^3 1", 15, Fault::NotANumber, 0},
        ParseCase{"en_dash_as_minus", "2^3 \u2013 1", 15, Fault::None, 7},
        ParseCase{"broken_utf8", "2^3\xe2\x88", 15, Fault::NotANumber, 0},
        ParseCase{"zero", "0", 15, Fault::BelowFirst, 0},
        ParseCase{"zeros", "0000", 15, Fault::BelowFirst, 0},
        ParseCase{"power_minus_itself", "2^3-8", 15, Fault::BelowFirst, 0},
        ParseCase{"power_minus_more", "2^3-9", 15, Fault::BelowFirst, 0},
        ParseCase{"power_minus_past_128_bits", "2^3-999999999999999999999999999999999999999", 15,
                  Fault::BelowFirst, 0},
        ParseCase{"past_the_end", "16", 15, Fault::PastLast, 0},
        ParseCase{"any_line_of_no_lines", "1", 0, Fault::PastLast, 0},
        ParseCase{"power_past_the_end", "2^4", 15, Fault::PastLast, 0},
        ParseCase{"decimal_2_to_128", "340282366920938463463374607431768211456", kMax, Fault::PastLast, 0},
        ParseCase{"largest_39_digits", "999999999999999999999999999999999999999", kMax, Fault::PastLast, 0},
        ParseCase{"power_128", "2^128", kMax, Fault::PastLast, 0},
        ParseCase{"power_128_minus_0", "2^128-0", kMax, Fault::PastLast, 0},
        ParseCase{"power_127_plus_overflow", "2^127+170141183460469231731687303715884105728", kMax,
                  Fault::PastLast, 0},
        ParseCase{"power_huge_exponent", "2^99999999999999999999", kMax, Fault::PastLast, 0},
        ParseCase{"power_plus_past_128_bits", "2^3+999999999999999999999999999999999999999", kMax,
                  Fault::PastLast, 0},
        ParseCase{"forty_digits", "1000000000000000000000000000000000000000", kMax, Fault::TooLong, 0},
        ParseCase{"forty_zeros", "0000000000000000000000000000000000000001", kMax, Fault::TooLong, 0},
        ParseCase{"power_offset_forty_digits", "2^100-1000000000000000000000000000000000000000", kMax,
                  Fault::TooLong, 0},
        ParseCase{"garbage_beats_length", "1000000000000000000000000000000000000000x", kMax,
                  Fault::NotANumber, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Counted from 0, as a run's moves are: 0 is taken, in each form that names it, and below
// it only what is less than nothing.
class FromZeroCases : public ::testing::TestWithParam<ParseCase> {};

// Passes 0 as the lowest number to accept. Left out, as in the test above, the lowest is 1, which
// is why the text 0 is BelowFirst there.
TEST_P(FromZeroCases, ReadsTheTextFromZero)
{
    const ParseCase& c = GetParam();
    const TLineNumber number = TLineNumber::parse(c.text, c.lineCount, 0);
    ASSERT_EQ(int(number.fault()), int(c.fault)) << '"' << c.text << '"';
    if (c.fault == Fault::None) {
        EXPECT_EQ(number.line(), c.line);
    }
}

// Only the lower end moves: with a line count of 15 the accepted numbers run from 0 to 15, sixteen
// in all. So 2^4-16 gives 0 and 2^4-17 is BelowFirst, while 2^4 is still PastLast.
INSTANTIATE_TEST_SUITE_P(Texts, FromZeroCases,
                         ::testing::Values(ParseCase{"zero", "0", 15, Fault::None, 0},
                                           ParseCase{"zeros", "000", 15, Fault::None, 0},
                                           ParseCase{"power_minus_itself", "2^4-16", 15, Fault::None, 0},
                                           ParseCase{"power_minus_more", "2^4-17", 15, Fault::BelowFirst, 0},
                                           ParseCase{"last", "15", 15, Fault::None, 15},
                                           ParseCase{"past_the_end", "2^4", 15, Fault::PastLast, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fault with the line count its message may need; of the expected texts, only those for PastLast
// depend on the count.
struct MessageCase {
    const char* name;
    Fault fault;
    TCount lineCount;
    std::string message;
};

class LineNumberMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(LineNumberMessages, SayWhatIsWrongInGerman)
{
    const MessageCase& c = GetParam();
    EXPECT_EQ(TLineNumber::message(c.fault, c.lineCount), c.message);
}

// The last line is written with dots, in a form parse itself accepts, so the number shown can be
// typed back. With no lines there is no last line to name, hence a sentence of its own for a count
// of 0. None gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Faults, LineNumberMessages,
    ::testing::Values(
        MessageCase{"none", Fault::None, 15, ""},
        MessageCase{"empty", Fault::Empty, 15, "Bitte geben Sie eine Zeilennummer ein."},
        MessageCase{"not_a_number", Fault::NotANumber, 15,
                    "Das ist keine Zeilennummer. Erlaubt sind Ziffern sowie 2^k, 2^k+m und 2^k\u2212m."},
        MessageCase{"too_long", Fault::TooLong, 15,
                    "Die Zahl ist zu lang. Eine Zeilennummer hat höchstens 39 Ziffern."},
        MessageCase{"below_first", Fault::BelowFirst, 15, "Die Zeilennummer ist zu klein. Die erste Zeile ist 1."},
        MessageCase{"past_last_in_full_digits", Fault::PastLast, kDiscs100,
                    "Die Zeilennummer ist zu groß. Die letzte Zeile ist 1.267.650.600.228.229.401.496.703.205.375."},
        MessageCase{"past_last_of_no_lines", Fault::PastLast, 0, "Der Text hat keine Zeilen."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
