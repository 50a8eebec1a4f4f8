/*
 * Tests the two text conversions of numbers. ReadNumber takes a text and the character used as the
 * decimal separator and returns the double. It throws NumberTextError when the text breaks the
 * grammar or lies beyond the extended range, and throws steam::FloatingPointFault when the value
 * overflows a double but stays within the extended range. FormatNumber writes a value as fifteen
 * characters of scientific notation with five significant digits. The round-trip tests join the
 * two: text written under either separator reads back to the rounded value and formats to the same
 * text again.
 */
#include "app/core/text/numbertext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "steam/fpfault.h"

namespace {

using quorix::FormatNumber;
using quorix::NumberTextError;
using quorix::ReadNumber;

// One accepted text, read with the given decimal separator; the zero cases also require a positive
// sign on the result.
struct ReadCase {
    const char* text;
    char separator;
    double expected;
};

// Compared exactly: the reading must give the correctly rounded double.
const ReadCase kAccepted[] = {
    {"80", '.', 80.0},
    {"   80   ", '.', 80.0},
    {"8e1", '.', 80.0},
    {"+80.", '.', 80.0},
    {"8.0E+001", '.', 80.0},
    {"-0.07", '.', -0.07},
    {"0.1", '.', 0.1},
    {".5", '.', 0.5},
    {".", '.', 0.0},
    {"-.", '.', 0.0},
    {".e7", '.', 0.0},
    {"1e", '.', 1.0},
    {"1E-", '.', 1.0},
    {"25e-3", '.', 0.025},
    {"1e0000000000000000002", '.', 100.0},  // leading exponent zeros keep it below 500
    {"0.0000000000000000000000000000001e31", '.', 1.0},
    {"123456789012345678901234567890", '.', 1.2345678901234568e29},
    // Halfway between 2^53 and 2^53 + 2: ties to even; any further digit decides.
    {"9007199254740993", '.', 9007199254740992.0},
    {"9007199254740993.000000000000000000001", '.', 9007199254740994.0},
    {"1.7976931348623158e308", '.', DBL_MAX},
    {"4.9e-324", '.', 4.9406564584124654e-324},
    {"1e-400", '.', 0.0},
    {"-1e-400", '.', 0.0},
    {"8,0", ',', 8.0},
    {" 0,07 ", ',', 0.07},
    {",", ',', 0.0},
    {"-1,5E+002", ',', -150.0},
};

class ReadNumberAccepts : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberAccepts, GivesTheCorrectlyRoundedValue)
{
    const ReadCase& c = GetParam();
    const double value = ReadNumber(c.text, c.separator);
    EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    // EXPECT_EQ treats -0.0 and +0.0 as equal, so only signbit can tell that texts such as "-." or
    // "-1e-400" read as +0.
    if (c.expected == 0.0) {
        EXPECT_FALSE(std::signbit(value)) << '"' << c.text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Grammar, ReadNumberAccepts, testing::ValuesIn(kAccepted));

// Short texts are read by one multiplication or division, long ones by the
// converter; both must give the double std::from_chars gives, on either
// side of the bounds of the short way (19 digits, 2^53, 10^22).
TEST(ReadNumberAccepts, GivesWhatFromCharsGivesForTypedTexts)
{
    // A fixed seed makes the 200000 generated texts, and any failure among them, reproducible.
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> digitCount(1, 21);
    std::uniform_int_distribution<int> digit(0, 9);
    // The point position ranges as far as the largest digit count, so whenever it is not below the
    // count no point is inserted and the text is a plain integer.
    std::uniform_int_distribution<int> pointAt(0, 21);
    std::uniform_int_distribution<int> exponent(-40, 40);
    int mismatches = 0;
    // The loop stops after ten mismatches so that a broken reader gives a short failure log.
    for (int n = 0; n < 200000 && mismatches < 10; ++n) {
        // Every third text is negative and every odd one has an exponent between -40 and 40. With
        // at most 21 digits, every generated value stays well inside the double range.
        std::string text = n % 3 == 0 ? "-" : "";
        const int digits = digitCount(random);
        const int point = pointAt(random);
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (n % 2) {
            text += 'e';
            text += std::to_string(exponent(random));
        }
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        // A negative zero from from_chars is replaced by +0, since the bitwise comparison below
        // would otherwise count it as a mismatch.
        if (expected == 0.0)
            expected = 0.0;  // ReadNumber reads any zero as +0
        const double value = ReadNumber(text, '.');
        // The comparison is bitwise rather than ==, so a result that differs only in the sign of a
        // zero is still caught.
        if (std::memcmp(&value, &expected, sizeof value) != 0) {
            ++mismatches;
            ADD_FAILURE() << '"' << text << "\" reads as " << value << ", from_chars gives " << expected;
        }
    }
    // Texts on each side of the fast path's bounds: 2^53 and 2^53 + 1, 10^22 and 10^23, 3e-22 and
    // 3e-23, and 19 against 20 significant digits.
    for (const char* text : {"9007199254740992", "9007199254740993", "9007199254740993e-5",
                             "1e22", "1e23", "3e-22", "3e-23", "1234567890123456789e-3",
                             "12345678901234567890e-3", "0.000000000000000000000000000012345"}) {
        double expected = 0.0;
        std::from_chars(text, text + std::strlen(text), expected);
        EXPECT_EQ(ReadNumber(text, '.'), expected) << text;
    }
}

struct RefusedCase {
    const char* text;
    char separator;
    // The message shows control characters escaped, so a tab in "\t1" appears as the two
    // characters backslash and t.
    const char* shown = nullptr;  // in the message, when not the text itself
};

const RefusedCase kRefused[] = {
    {"", '.'},         {"   ", '.'},     {"+", '.'},        {"-", '.'},
    {"e5", '.'},       {"+e5", '.'},     {"8,0", '.'},      {"1,000", '.'},
    {"0.07", ','},     {"190.0", ','},   {"\t1", '.', "\\t1"}, {"1\t", '.', "1\\t"},
    {"1 e5", '.'},     {"1 000", '.'},   {"1.2.3", '.'},    {"--1", '.'},
    {"+-1", '.'},      {"1e++1", '.'},   {"1e1.5", '.'},    {"0x10", '.'},
    {"inf", '.'},      {"nan", '.'},     {"1d5", '.'},      {"abc", '.'},
    // The digit that takes the exponent to 500 is the last one read.
    {"1e5000", '.'},   {"1e-5000", '.'}, {"1e05000", '.'},
    // Beyond the extended range (about 1.19e4932).
    {"1e4933", '.'},   {"-1e4933", '.'}, {"1.2e4932", '.'}, {"1e4999", '.'},
    {"0.001e4936", '.'},
};

class ReadNumberRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(ReadNumberRefuses, WithTheTextInTheMessage)
{
    const RefusedCase& c = GetParam();
    try {
        ReadNumber(c.text, c.separator);
        ADD_FAILURE() << '"' << c.text << "\" was accepted";
    } catch (const NumberTextError& e) {
        // The message quotes the text in single quotes, for example "'1,000' is not a valid
        // floating point value" when the separator is '.'.
        EXPECT_EQ(e.what(), "'" + std::string(c.shown ? c.shown : c.text) +
                                "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Grammar, ReadNumberRefuses, testing::ValuesIn(kRefused));

// Each parameter is a text read with '.' as the separator.
class ReadNumberOverflows : public testing::TestWithParam<const char*> {};

TEST_P(ReadNumberOverflows, BeyondTheDoubleRangeWithinTheExtendedOne)
{
    try {
        ReadNumber(GetParam(), '.');
        ADD_FAILURE() << '"' << GetParam() << "\" was accepted";
    } catch (const steam::FloatingPointFault& e) {
        EXPECT_EQ(e.kind(), steam::FpFaultKind::Overflow);
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

INSTANTIATE_TEST_SUITE_P(Range, ReadNumberOverflows,
                         testing::Values("1e400", "-1e400", "1e0500", "1e309",
                                         "1.7976931348623159e308", "1e4932",
                                         "1.18973149535723176e4932", "100000e4927"));

struct FormatCase {
    double value;
    char separator;
    const char* expected;
};

// The layout is right-aligned: sign (blank for positive and for -0.0), one digit, separator, four
// digits, 'E', exponent sign, three exponent digits. For example, 80 gives "    8.0000E+001".
const FormatCase kFormatted[] = {
    {80.0, '.', "    8.0000E+001"},
    {480.0, '.', "    4.8000E+002"},
    {0.07, '.', "    7.0000E-002"},
    {1.0, '.', "    1.0000E+000"},
    {-1.0, '.', "   -1.0000E+000"},
    {0.0, '.', "    0.0000E+000"},
    {-0.0, '.', "    0.0000E+000"},
    {123456.0, '.', "    1.2346E+005"},
    {1.23444, '.', "    1.2344E+000"},
    // A sixth digit of 5 rounds up in magnitude, carrying into the exponent.
    {9.99995, '.', "    1.0000E+001"},
    {-9.99995, '.', "   -1.0000E+001"},
    {99999.5, '.', "    1.0000E+005"},
    {0.000125, '.', "    1.2500E-004"},
    {0.00012345, '.', "    1.2345E-004"},
    // 1.10185 is stored as 1.1018499999999999961: its eighteen-digit text
    // 1.10185000000000000 already ends in 5.
    {1.10185, '.', "    1.1019E+000"},
    {1e100, '.', "    1.0000E+100"},
    {-2.5e-300, '.', "   -2.5000E-300"},
    {DBL_MAX, '.', "    1.7977E+308"},
    {4.9406564584124654e-324, '.', "    4.9407E-324"},
    {80.0, ',', "    8,0000E+001"},
    {-9.99995, ',', "   -1,0000E+001"},
    {0.0, ',', "    0,0000E+000"},
};

class FormatNumberWrites : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberWrites, FifteenCharacterText)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.separator), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Format, FormatNumberWrites, testing::ValuesIn(kFormatted));

struct RoundTripCase {
    double value;
    double fiveDigits;
};

const RoundTripCase kRoundTrips[] = {
    {1234.5678, 1234.6},  {0.070000001, 0.07},   {-9.99995, -10.0},
    {1.10185, 1.1019},    {6.02214076e23, 6.0221e23}, {-3.33333333e-7, -3.3333e-7},
};

TEST(NumberTextRoundTrip, ReadsBackTheFiveDigitValueUnderEitherSeparator)
{
    for (const char separator : {'.', ','})
        for (const RoundTripCase& c : kRoundTrips)
            EXPECT_EQ(ReadNumber(FormatNumber(c.value, separator), separator), c.fiveDigits)
                << c.value << " with '" << separator << "'";
}

// Over many magnitudes: what is read back stays within half a unit of the
// fifth digit and formats to the same text again.
TEST(NumberTextRoundTrip, IsAFixedPointOfFormatting)
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int n = 0; n < 20000; ++n) {
        // ldexp scales a mantissa in (-10, 10) by a power of two between 2^-300 and 2^300,
        // spanning magnitudes of roughly 1e-90 to 1e91.
        const double value = std::ldexp(mantissa(random), exponent(random));
        const char separator = n % 2 ? ',' : '.';
        const std::string text = FormatNumber(value, separator);
        ASSERT_EQ(text.size(), 15u) << value;
        const double back = ReadNumber(text, separator);
        // The formatted mantissa has a leading digit of at least 1, so half a unit in its fourth
        // decimal is at most 5e-5 of the value. The extra 1e-12 leaves room for the rounding of
        // the subtraction.
        EXPECT_LE(std::fabs(back - value), 5.0000001e-5 * std::fabs(back)) << value << " " << text;
        // Formatting must be idempotent: the value read back already has five significant digits,
        // so no further rounding changes its text.
        EXPECT_EQ(FormatNumber(back, separator), text) << value;
    }
}

}  // namespace
