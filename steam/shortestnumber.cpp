#include "shortestnumber.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

// The digits: of the decimals inside the double's rounding interval (the
// reals that read back to it), the one with fewest significant digits, and
// of those the closest, an exact tie going to the even one. Scaled by a
// power of ten 10^-k chosen so that the interval is between 1 and 10 wide,
// the interval holds at most one multiple of ten, and the shortest decimal
// is that multiple or one of the two whole numbers around the value. The
// scaled value and bounds are needed only as "rounded to odd" integers
// (floor, with the last bit set when a fraction was dropped): compared with
// an even number that keeps the comparison exact.

namespace steam {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// ---- Powers of ten with 128 significant bits, built by the compiler ----

// 10^e = (g + d) * 2^binaryExponent, g = high:low in [2^127, 2^128), d in [0, 1),
// d = 0 when exact.
struct PowerOfTen {
    u64 high;
    u64 low;
    int binaryExponent;
    bool exact;
};

// Binary exponents q of the doubles, value = c * 2^q with c below 2^53.
constexpr int kLeastBinaryExponent = -1074;
constexpr int kGreatestBinaryExponent = 971;

// The powers 10^-k that the doubles need.
constexpr int kLeastPower = -292;
constexpr int kGreatestPower = 324;

// 2^kDivisionScale / 10^292 still has more than 128 bits.
constexpr int kDivisionScale = 1216;

template <std::size_t Limbs>
struct BigInteger {
    std::array<u64, Limbs> limbs{};  // least significant first

    constexpr int BitLength() const
    {
        for (std::size_t i = Limbs; i-- > 0;)
            if (limbs[i] != 0)
                return static_cast<int>(64 * i) + std::bit_width(limbs[i]);
        return 0;
    }

    constexpr u64 Limb(int index) const
    {
        if (index < 0 || index >= static_cast<int>(Limbs))
            return 0;
        return limbs[static_cast<std::size_t>(index)];
    }

    // The 128 bits from bit `from` up; below bit 0 they are zero.
    constexpr u128 Bits128(int from) const
    {
        if (from < 0)
            return ((static_cast<u128>(Limb(1)) << 64) | Limb(0)) << -from;
        const int limb = from / 64, offset = from % 64;
        u128 bits = ((static_cast<u128>(Limb(limb + 1)) << 64) | Limb(limb)) >> offset;
        if (offset != 0)
            bits |= static_cast<u128>(Limb(limb + 2)) << (128 - offset);
        return bits;
    }

    constexpr bool AnyBitBelow(int index) const
    {
        for (int limb = 0; limb < index / 64; ++limb)
            if (Limb(limb) != 0)
                return true;
        return index > 0 && (Limb(index / 64) & ((u64{1} << (index % 64)) - 1)) != 0;
    }

    constexpr void SetBit(int index)
    {
        limbs[static_cast<std::size_t>(index / 64)] |= u64{1} << (index % 64);
    }

    constexpr void Multiply(u64 factor)
    {
        u64 carry = 0;
        for (u64& limb : limbs) {
            const u128 product = static_cast<u128>(limb) * factor + carry;
            limb = static_cast<u64>(product);
            carry = static_cast<u64>(product >> 64);
        }
    }

    constexpr void DivideFloor(u64 divisor)
    {
        u64 remainder = 0;
        for (std::size_t i = Limbs; i-- > 0;) {
            const u128 dividend = (static_cast<u128>(remainder) << 64) | limbs[i];
            limbs[i] = static_cast<u64>(dividend / divisor);
            remainder = static_cast<u64>(dividend % divisor);
        }
    }
};

// n * 2^scale as a PowerOfTen; exactNumber says whether n itself is exact.
template <std::size_t Limbs>
constexpr PowerOfTen Normalise(const BigInteger<Limbs>& n, int scale, bool exactNumber)
{
    const int from = n.BitLength() - 128;
    const u128 g = n.Bits128(from);
    return {static_cast<u64>(g >> 64), static_cast<u64>(g), from + scale,
            exactNumber && !n.AnyBitBelow(from)};
}

constexpr auto MakePowersOfTen()
{
    std::array<PowerOfTen, kGreatestPower - kLeastPower + 1> table{};
    BigInteger<18> up;  // 10^325 < 2^1080
    up.limbs[0] = 1;
    for (int e = 0; e <= kGreatestPower; ++e) {
        table[static_cast<std::size_t>(e - kLeastPower)] = Normalise(up, 0, true);
        up.Multiply(10);
    }
    // floor(2^S / 10^e) by repeated flooring division: floor(floor(a) / 10) = floor(a / 10).
    BigInteger<kDivisionScale / 64 + 1> down;
    down.SetBit(kDivisionScale);
    for (int e = 1; e <= -kLeastPower; ++e) {
        down.DivideFloor(10);
        table[static_cast<std::size_t>(-e - kLeastPower)] = Normalise(down, -kDivisionScale, false);
    }
    return table;
}

constexpr auto kPowersOfTen = MakePowersOfTen();

// floor(log10(2^q)) and floor(log10(3/4 * 2^q)); CheckScales proves them
// over the doubles.
constexpr int FloorLog10Pow2(int q)
{
    return static_cast<int>((std::int64_t{q} * 661971961083) >> 41);
}

constexpr int FloorLog10ThreeQuartersPow2(int q)
{
    return static_cast<int>((std::int64_t{q} * 661971961083 - 274743187321) >> 41);
}

// The scaled value is (c << lift) * g / 2^128, with lift = 128 + q + binaryExponent
// in this range: the shifted c stays below 2^59.
constexpr int kGreatestLift = 4;

// top * 2^128 + low: enough for the checks below.
struct Wide {
    u64 top;
    u128 low;
};

constexpr Wide Add(Wide a, u128 b)
{
    a.low += b;
    a.top += a.low < b;
    return a;
}

constexpr Wide Times(u128 n, u64 factor)
{
    Wide product{0, 0};
    for (u64 i = 0; i < factor; ++i)
        product = Add(product, n);
    return product;
}

constexpr Wide TimesPowerOf2(u64 factor, int exponent)
{
    if (exponent >= 128)
        return Wide{factor << (exponent - 128), 0};
    return Times(u128{1} << exponent, factor);
}

constexpr bool Below(Wide a, Wide b) { return a.top != b.top ? a.top < b.top : a.low < b.low; }

// multiplier * (g + d) * 2^y lies in [1, 10) for every d in [0, 1).
constexpr bool WidthFits(u64 multiplier, int y, const PowerOfTen& power)
{
    if (y >= 0 || y < -160)
        return false;
    const u128 g = (static_cast<u128>(power.high) << 64) | power.low;
    const Wide least = Times(g, multiplier);
    const Wide most = Add(least, multiplier);
    return !Below(least, TimesPowerOf2(1, -y)) && !Below(TimesPowerOf2(10, -y), most);
}

// For every finite double the chosen power exists, puts the width of the
// rounding interval in [1, 10), and leaves the lift in range.
constexpr bool CheckScales()
{
    for (int q = kLeastBinaryExponent; q <= kGreatestBinaryExponent; ++q) {
        for (const bool irregular : {false, true}) {
            if (irregular && q == kLeastBinaryExponent)
                continue;  // the first binade's lower neighbour is a denormal at the same spacing
            const int k = irregular ? FloorLog10ThreeQuartersPow2(q) : FloorLog10Pow2(q);
            if (-k < kLeastPower || -k > kGreatestPower)
                return false;
            const PowerOfTen& power = kPowersOfTen[static_cast<std::size_t>(-k - kLeastPower)];
            const int x = q + power.binaryExponent;
            if (128 + x < 0 || 128 + x > kGreatestLift)
                return false;
            // Interval width: 2^q * 10^-k, or 3/4 of it below a power of two.
            if (!(irregular ? WidthFits(3, x - 2, power) : WidthFits(1, x, power)))
                return false;
        }
    }
    return true;
}

static_assert(CheckScales());

// ---- The shortest decimal ----

struct Scaled {
    u64 roundedToOdd;  // the floor alone when unsure
    bool unsure;       // an inexact power left the floor undecided
};

// c * (g + d) / 2^128 rounded to odd, the power being (g + d) * 2^binaryExponent,
// for c below 2^59.
inline Scaled ScaleToOdd(u64 c, const PowerOfTen& power)
{
    if (power.exact && power.low == 0) {
        // 10^0 ... 10^27, for values from about 7e-12 to 7e16: one product
        // of 64 bits by 64.
        const u128 product = static_cast<u128>(c) * power.high;
        return {static_cast<u64>(product >> 64) | static_cast<u64>(static_cast<u64>(product) != 0),
                false};
    }
    const u128 low = static_cast<u128>(c) * power.low;
    const u128 high = static_cast<u128>(c) * power.high + (low >> 64);
    const auto whole = static_cast<u64>(high >> 64);
    const auto middle = static_cast<u64>(high);
    const auto lowest = static_cast<u64>(low);
    if (power.exact)
        return {whole | static_cast<u64>((middle | lowest) != 0), false};
    // The true product lies in (product, product + c): a fraction for sure,
    // unless that range reaches the next whole number.
    const bool unsure = middle == ~u64{0} && lowest + c < lowest;
    return {unsure ? whole : whole | 1, unsure};
}

// An unsure scaled value is either the whole number just above the floor or
// a fraction within 2^-69 of it. The first is met: c * 2^q / 10^k with
// k > 0 (q > k) is whole exactly when 5^k divides c, as for 1e20 or 3e22.
// The second would leave the decimal to std::to_chars.
bool SettleWhole(Scaled& scaled, u64 c, int k)
{
    if (!scaled.unsure)
        return true;
    constexpr int kGreatestPowerOf5 = 27;  // 5^27 < 2^64
    if (k <= 0 || k > kGreatestPowerOf5)
        return false;
    u64 power = 1;
    for (int i = 0; i < k; ++i)
        power *= 5;
    if (c % power != 0)
        return false;
    scaled = {scaled.roundedToOdd + 1, false};
    return true;
}

struct Decimal {
    u64 digits;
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

void TrimZeros(Decimal& d)
{
    if (d.digits % 10 != 0)
        return;
    while (d.digits % kPowersOf10[8] == 0) {
        d.digits /= kPowersOf10[8];
        d.exponent += 8;
    }
    for (const int step : {4, 2, 1}) {
        if (d.digits % kPowersOf10[step] == 0) {
            d.digits /= kPowersOf10[step];
            d.exponent += step;
        }
    }
}

// The shortest decimal of c * 2^q; false when an inexact power leaves it open.
bool ShortestDecimal(u64 c, int q, bool irregular, Decimal& result)
{
    const int k = irregular ? FloorLog10ThreeQuartersPow2(q) : FloorLog10Pow2(q);
    const PowerOfTen& power = kPowersOfTen[static_cast<std::size_t>(-k - kLeastPower)];
    const int lift = 128 + q + power.binaryExponent;
    // In quarters of 2^q: the value and the midpoints to its neighbours.
    const u64 quarters = c << 2;
    const u64 lowerQuarters = quarters - (irregular ? 1 : 2);
    const u64 upperQuarters = quarters + 2;
    Scaled value = ScaleToOdd(quarters << lift, power);
    Scaled lower = ScaleToOdd(lowerQuarters << lift, power);
    Scaled upper = ScaleToOdd(upperQuarters << lift, power);
    if (value.unsure || lower.unsure || upper.unsure) {
        if (!SettleWhole(value, quarters, k) || !SettleWhole(lower, lowerQuarters, k) ||
            !SettleWhole(upper, upperQuarters, k))
            return false;
    }
    // Whether a whole number at or below the value, or one above it, lies
    // inside the interval (the other bound it clears anyway). A midpoint
    // reads as the double with the even significand: then the bounds are
    // inside.
    const u64 excluded = c & 1;
    const auto insideBelow = [&](u64 candidate) {
        return lower.roundedToOdd + excluded <= candidate << 2;
    };
    const auto insideAbove = [&](u64 candidate) {
        return (candidate << 2) + excluded <= upper.roundedToOdd;
    };

    const u64 below = value.roundedToOdd >> 2;
    if (below >= 10) {
        const u64 tens = below / 10;
        const bool downIn = insideBelow(tens * 10);
        if (downIn != insideAbove(tens * 10 + 10)) {
            result = {tens + !downIn, k + 1};
            TrimZeros(result);
            return true;
        }
    }
    const u64 above = below + 1;
    const bool belowIn = insideBelow(below);
    if (belowIn != insideAbove(above)) {
        result = {belowIn ? below : above, k};
    } else {
        const u64 middle = (below + above) << 1;
        const bool takeBelow = value.roundedToOdd < middle ||
                               (value.roundedToOdd == middle && (below & 1) == 0);
        result = {takeBelow ? below : above, k};
    }
    TrimZeros(result);  // ten among the denormals' one-digit candidates
    return true;
}

// ---- Layout ----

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
    bool irregular = false;
    if (biasedExponent != 0) {
        c |= u64{1} << kFractionBits;
        q = biasedExponent - kExponentBias;
        // The neighbour below lies in the binade below, at half the spacing.
        irregular = fraction == 0 && biasedExponent > 1;
    } else if (fraction == 0) {
        *at = '0';
        return at + 1;
    }
    Decimal d;
    if (!ShortestDecimal(c, q, irregular, d))
        return std::to_chars(first, first + kShortestNumberRoom, value).ptr;  // not met
    return LayOut(at, d, c, q);
}

std::string ShortestNumber(double value)
{
    char text[kShortestNumberRoom];
    return std::string(text, WriteShortestNumber(text, value));
}

}  // namespace steam
