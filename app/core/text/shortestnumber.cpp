#include "shortestnumber.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include <dragonbox/dragonbox.h>

// The digits are Dragonbox's: of the decimals that read back to the double,
// the one with fewest significant digits, and of those the closest, an exact
// tie going to the even one. The layout below is std::to_chars's.

namespace quorix {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// Binary exponent of the denormals, value = c * 2^q with c below 2^52.
constexpr int kLeastBinaryExponent = -1074;

struct Decimal {
    u64 digits;    // no trailing zeros
    int exponent;  // of the last digit
};

constexpr auto kPowersOf10 = [] {
    std::array<u64, 19> powers{};
    u64 power = 1;
    for (u64& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void WritePair(char* at, std::uint32_t pair) { std::memcpy(at, kDigitPairs + 2 * pair, 2); }

int DigitCount(u64 digits)
{
    const int guess = (std::bit_width(digits) * 1233) >> 12;  // floor(bits * log10(2))
    return guess + (digits >= kPowersOf10[guess]);
}

// Eight digits, leading zeros included.
inline void WriteEight(char* at, std::uint32_t eight)
{
    const std::uint32_t high = eight / 10000, low = eight % 10000;
    WritePair(at, high / 100);
    WritePair(at + 2, high % 100);
    WritePair(at + 4, low / 100);
    WritePair(at + 6, low % 100);
}

// The digits of a decimal, right-aligned in 17 places (no decimal has more);
// only the places from kDigitPlaces - count on are written.
constexpr int kDigitPlaces = 17;

struct DigitBlock {
    char places[kDigitPlaces + 32];  // blocks of 16 or 24 are copied from any digit
    const char* first;
};

inline void FillBlock(DigitBlock& block, u64 digits, int count)
{
    u64 low = digits;
    if (digits >= kPowersOf10[8]) {
        const u64 high = digits / kPowersOf10[8];
        low = digits - high * kPowersOf10[8];
        block.places[0] = static_cast<char>('0' + high / kPowersOf10[8]);
        WriteEight(block.places + 1, static_cast<std::uint32_t>(high % kPowersOf10[8]));
    }
    WriteEight(block.places + 9, static_cast<std::uint32_t>(low));
    block.first = block.places + kDigitPlaces - count;
}

// A whole number below 10^32.
char* WriteWhole(char* at, u128 whole)
{
    char places[32];
    for (int i = 32; i > 0; i -= 8) {
        WriteEight(places + i - 8, static_cast<std::uint32_t>(whole % kPowersOf10[8]));
        whole /= kPowersOf10[8];
    }
    const char* first = places;
    while (*first == '0' && first < places + 31)
        ++first;
    const auto count = static_cast<std::size_t>(places + 32 - first);
    std::memcpy(at, first, count);
    return at + count;
}

// Lays out the decimal as std::to_chars does: fixed unless scientific is
// shorter. The double is c * 2^q.
char* LayOut(char* at, Decimal d, u64 c, int q)
{
    const int count = DigitCount(d.digits);
    DigitBlock block;
    FillBlock(block, d.digits, count);
    const int whole = count + d.exponent;  // digits before the point in fixed notation
    if (d.exponent < 0 && whole > 0) {
        // The point among the digits, always shorter than scientific: at
        // most 16 digits on either side.
        std::memcpy(at, block.first, 16);
        at[whole] = '.';
        std::memcpy(at + whole + 1, block.first + whole, 16);
        return at + count + 1;
    }
    const int scientificExponent = whole - 1;
    const int scientificLength = count + (count > 1) + 2 +
                                 (scientificExponent <= -100 || scientificExponent >= 100 ? 3 : 2);
    if (d.exponent >= 0) {
        if (whole <= scientificLength) {
            // A whole number, which std::to_chars writes in full: past 2^53
            // its digits may differ from the shortest ones followed by zeros.
            if (q > 0)
                return WriteWhole(at, static_cast<u128>(c) << q);
            std::memcpy(at, block.first, 24);
            std::memcpy(at + count, "00000000", 8);  // at most 5 are needed
            return at + whole;
        }
    } else if (2 - d.exponent <= scientificLength) {
        // "0.", at most three zeros, the digits.
        const int zeros = -whole;
        std::memcpy(at, "0.000000", 8);
        std::memcpy(at + 2 + zeros, block.first, 24);
        return at + 2 + zeros + count;
    }
    at[0] = block.first[0];
    if (count > 1) {
        at[1] = '.';
        std::memcpy(at + 2, block.first + 1, 16);
        at += count + 1;
    } else {
        at += 1;
    }
    at[0] = 'e';
    at[1] = scientificExponent < 0 ? '-' : '+';
    auto magnitude = static_cast<std::uint32_t>(scientificExponent < 0 ? -scientificExponent
                                                                       : scientificExponent);
    at += 2;
    if (magnitude >= 100) {
        *at++ = static_cast<char>('0' + magnitude / 100);
        magnitude %= 100;
    }
    WritePair(at, magnitude);
    return at + 2;
}

}  // namespace

char* WriteShortestNumber(char* first, double value)
{
    constexpr int kFractionBits = 52;
    constexpr u64 kFractionMask = (u64{1} << kFractionBits) - 1;
    constexpr int kExponentAll = 0x7FF;
    constexpr int kExponentBias = 1075;  // and the fraction's scale

    const auto bits = std::bit_cast<u64>(value);
    const u64 fraction = bits & kFractionMask;
    const int biasedExponent = static_cast<int>(bits >> kFractionBits) & kExponentAll;
    char* at = first;
    if (bits >> 63)
        *at++ = '-';
    if (biasedExponent == kExponentAll) {
        std::memcpy(at, fraction != 0 ? "nan" : "inf", 3);
        return at + 3;
    }
    u64 c = fraction;
    int q = kLeastBinaryExponent;
    if (biasedExponent != 0) {
        c |= u64{1} << kFractionBits;
        q = biasedExponent - kExponentBias;
    } else if (fraction == 0) {
        *at = '0';
        return at + 1;
    }
    const auto decimal = jkj::dragonbox::to_decimal(value, jkj::dragonbox::policy::sign::ignore);
    return LayOut(at, Decimal{decimal.significand, decimal.exponent}, c, q);
}

std::string ShortestNumber(double value)
{
    char text[kShortestNumberRoom];
    return std::string(text, WriteShortestNumber(text, value));
}

}  // namespace quorix
