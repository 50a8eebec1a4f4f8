// The shortest number text against std::to_chars, which it must match byte
// for byte: batch files written before and after it are compared with cmp.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "app/core/text/shortestnumber.h"
#include "steam/dtvp03.h"

namespace quorix {
namespace {

constexpr char kUntouched = '\x7f';

std::string Reference(double value)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The text, and whether the writer kept within its room.
struct Written {
    std::string text;
    bool withinRoom;
};

Written Write(double value)
{
    char buffer[kShortestNumberRoom + 16];
    std::memset(buffer, kUntouched, sizeof buffer);
    const char* end = WriteShortestNumber(buffer, value);
    bool withinRoom = end >= buffer && end <= buffer + kShortestNumberMaxChars;
    for (std::size_t i = kShortestNumberRoom; i < sizeof buffer; ++i)
        withinRoom = withinRoom && buffer[i] == kUntouched;
    return {std::string(static_cast<const char*>(buffer), end), withinRoom};
}

// Counts and reports (the first few) values whose text differs from std::to_chars.
class Comparison {
public:
    void Check(double value)
    {
        ++checked_;
        const Written written = Write(value);
        const std::string expected = Reference(value);
        if (written.text == expected && written.withinRoom)
            return;
        if (++mismatches_ <= 10)
            ADD_FAILURE() << std::hexfloat << value << ": to_chars writes \"" << expected
                          << "\", WriteShortestNumber \"" << written.text << "\""
                          << (written.withinRoom ? "" : " (beyond its room)");
    }
    int mismatches() const { return mismatches_; }
    long checked() const { return checked_; }

private:
    int mismatches_ = 0;
    long checked_ = 0;
};

double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST(ShortestNumber, LaysOutLikeToChars)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        std::string_view text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {inf, "inf"},
        {-inf, "-inf"},
        {nan, "nan"},
        {-nan, "-nan"},
        {574.0, "574"},
        {62.2, "62.2"},
        {-4.2895, "-4.2895"},
        {0.1, "0.1"},
        {0.001234, "0.001234"},         // fixed: one character shorter than 1.234e-03
        {0.0001, "1e-04"},              // scientific: one character shorter than 0.0001
        {0.00012, "0.00012"},           // a tie goes to fixed
        {100000.0, "1e+05"},
        {123456.0, "123456"},
        {1e21, "1e+21"},
        {1e22, "1e+22"},
        {1e23, "1e+23"},
        {std::ldexp(1.0, 60), "1152921504606846976"},        // a whole number in full,
        {1.2345678901234568e20, "123456789012345683968"},    // not its shortest digits and zeros
        {2.0 / 3.0, "0.6666666666666666"},
        {3217.385275608176, "3217.385275608176"},
        {5e-324, "5e-324"},
        {1e-323, "1e-323"},  // the closer one-digit candidate: ten
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {-1.7976931348623157e308, "-1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reference(c.value), c.text) << "the table itself";
        EXPECT_EQ(Write(c.value).text, c.text);
        EXPECT_EQ(ShortestNumber(c.value), c.text);
    }
}

TEST(ShortestNumber, RandomBitPatternsMatchToChars)
{
    std::mt19937_64 random(20240611);
    Comparison comparison;
    for (int i = 0; i < 1'000'000; ++i)
        comparison.Check(FromBits(random()));
    // Denormals, and the smallest normals beside them.
    for (int i = 0; i < 100'000; ++i) {
        const std::uint64_t fraction = random() >> 12;
        comparison.Check(FromBits(fraction >> (random() % 52)));
        comparison.Check(FromBits((std::uint64_t{1} << 52) + fraction));
    }
    EXPECT_EQ(comparison.mismatches(), 0) << "of " << comparison.checked();
}

TEST(ShortestNumber, ValuesAsCalculationsGiveThemMatchToChars)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> decade(-30.0, 30.0);
    std::uniform_int_distribution<int> digitCount(1, 17);
    std::uniform_int_distribution<int> digit(0, 9);
    Comparison comparison;
    for (int i = 0; i < 300'000; ++i) {
        // Anywhere from 1e-30 to 1e30, with all the digits a result carries.
        const double value = std::pow(10.0, decade(random));
        comparison.Check(value);
        comparison.Check(-value);
        // Units as the figures convert them: bar from MPa, m3/kg from cm3/g.
        comparison.Check(value * 10.0);
        comparison.Check(value / 1000.0);
        // A decimal as typed: few digits, which the double only approximates.
        std::string text;
        const int digits = digitCount(random);
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + digit(random));
        text += 'e';
        text += std::to_string(static_cast<int>(decade(random)));
        double typed = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), typed);
        comparison.Check(typed);
    }
    EXPECT_EQ(comparison.mismatches(), 0) << "of " << comparison.checked();
}

TEST(ShortestNumber, StatesTheLibraryCalculatesMatchToChars)
{
    // Every figure of states across the admitted pressures and up to
    // 1300 °C, and by quality in the wet region, as the batch writes them:
    // the record in MPa and cm3/g, pressure in bar, volume in m3/kg.
    Comparison comparison;
    int states = 0;
    const auto checkState = [&](int mode, double p, double value) {
        steam::TSteamState state = steam::GivenState(mode, p, value);
        int region = 0;
        try {
            steam::CalcState(mode, region, state);
        } catch (const std::exception&) {
            return;  // refused: no figures to write
        }
        ++states;
        for (const double figure : state)
            comparison.Check(figure);
        comparison.Check(state.p() * 10.0);
        comparison.Check(state.v() / 1000.0);
    };
    for (double p = 0.0007; p <= 19.0; p *= 1.13) {
        for (double t = 1.0; t <= 1300.0; t += 7.7)
            checkState(steam::kModeTemperature, p, t);
        for (double x = 0.0; x <= 1.0; x += 0.0625)
            checkState(steam::kModeQuality, p, x);
    }
    EXPECT_GT(states, 5000);
    EXPECT_EQ(comparison.mismatches(), 0) << "of " << comparison.checked();
}

TEST(ShortestNumber, WholeNumbersPowersAndBinadeEdgesMatchToChars)
{
    Comparison comparison;
    // Whole numbers, including those past 2^53 that std::to_chars writes in full.
    std::mt19937_64 random(11);
    for (int i = 0; i < 200'000; ++i) {
        comparison.Check(static_cast<double>(random() >> (random() % 64)));
        comparison.Check(static_cast<double>(random() % 100'000) * std::pow(10.0, static_cast<int>(random() % 30)));
    }
    // Powers of ten and their neighbours, a few steps either side.
    for (int e = -325; e <= 309; ++e) {
        const double power = std::pow(10.0, e);
        for (int step = -4; step <= 4; ++step)
            comparison.Check(FromBits(Bits(power) + static_cast<std::uint64_t>(step)));
    }
    // Every binade's first value, whose lower neighbour lies closer, and
    // its neighbours; and the last value of each binade.
    for (std::uint64_t exponent = 1; exponent < 2047; ++exponent) {
        const std::uint64_t first = exponent << 52;
        for (const std::uint64_t bits : {first - 1, first, first + 1})
            comparison.Check(FromBits(bits));
    }
    EXPECT_EQ(comparison.mismatches(), 0) << "of " << comparison.checked();
}

TEST(ShortestNumber, ExactTiesBetweenTwoShortestCandidatesMatchToChars)
{
    // Odd multiples of 1/4 in [2^50, 2^51) lie halfway between two
    // shortest candidates one unit of their last digit apart.
    std::mt19937_64 random(3);
    Comparison comparison;
    for (int i = 0; i < 100'000; ++i) {
        const std::uint64_t c = (std::uint64_t{1} << 52) | (random() >> 12) | 1;
        comparison.Check(std::ldexp(static_cast<double>(c), -2));
    }
    EXPECT_EQ(comparison.mismatches(), 0) << "of " << comparison.checked();
}

}  // namespace
}  // namespace quorix
