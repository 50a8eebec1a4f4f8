#include "numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "app/core/text/inputexcerpt.h"
#include "app/core/text/texts.h"
#include "steam/fpfault.h"

namespace quorix {

namespace {

constexpr char kBlank = ' ';  // tabs are not blanks

// Exponent digits are read only while the exponent stays below this.
constexpr int kExponentReadLimit = 500;

// Decimal exponents beyond these lie far outside the extended range
// (about 3.6e-4951 to 1.19e4932): no need to hand them to the converter.
constexpr std::int64_t kExponentFarAbove = 99999;
constexpr std::int64_t kExponentFarBelow = -99999;

// "%15.5e": the value is first written with this many significant digits,
// then rounded half up to kShownDigits.
constexpr int kIntermediateDigits = 18;
constexpr int kShownDigits = 5;
constexpr int kExponentWidth = 3;
constexpr std::size_t kFieldWidth = 15;

// The parts of an accepted text.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text against the grammar; nothing when it is refused.
std::optional<NumberParts> SplitNumberText(std::string_view text, char decimalSeparator)
{
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    const auto digitRun = [&] {
        const std::size_t start = i;
        while (IsDigit(at(i)))
            ++i;
        return text.substr(start, i - start);
    };

    NumberParts parts;
    while (at(i) == kBlank)
        ++i;
    if (at(i) == '+' || at(i) == '-')
        parts.negative = text[i++] == '-';
    parts.integerDigits = digitRun();
    bool hasSeparator = false;
    if (i < text.size() && text[i] == decimalSeparator) {
        hasSeparator = true;
        ++i;
        parts.fractionDigits = digitRun();
    }
    if (parts.integerDigits.empty() && !hasSeparator)
        return std::nullopt;

    if (at(i) == 'E' || at(i) == 'e') {
        ++i;
        bool negativeExponent = false;
        if (at(i) == '+' || at(i) == '-')
            negativeExponent = text[i++] == '-';
        while (IsDigit(at(i)) && parts.exponent < kExponentReadLimit)
            parts.exponent = parts.exponent * 10 + (text[i++] - '0');
        if (negativeExponent)
            parts.exponent = -parts.exponent;
    }
    while (at(i) == kBlank)
        ++i;
    if (i != text.size())
        return std::nullopt;
    return parts;
}

// Texts of at most this many significant digits, short enough for 64 bits,
// may be read without the converter.
constexpr int kDirectDigits = 19;

// A whole number up to 2^53 is a double, and so is 10^e up to 10^22: then
// one multiplication or division gives the correctly rounded value.
constexpr std::uint64_t kDirectSignificandLimit = std::uint64_t{1} << 53;
constexpr double kExactPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kDirectExponentLimit = std::size(kExactPowersOf10) - 1;

// The correctly rounded value when a single rounding gives it (most texts
// as typed); nothing otherwise, and for zero.
std::optional<double> ReadDirectly(const NumberParts& parts)
{
    std::uint64_t digits = 0;
    int count = 0;
    const auto take = [&](std::string_view run) {
        for (const char c : run) {
            if (count == 0 && c == '0')
                continue;  // leading zeros
            if (++count > kDirectDigits)
                return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return true;
    };
    if (!take(parts.integerDigits) || !take(parts.fractionDigits))
        return std::nullopt;
    const std::int64_t exponent =
        parts.exponent - static_cast<std::int64_t>(parts.fractionDigits.size());
    if (digits == 0 || digits > kDirectSignificandLimit || exponent > kDirectExponentLimit ||
        exponent < -kDirectExponentLimit)
        return std::nullopt;
    const double whole = static_cast<double>(digits);
    const double magnitude = exponent >= 0 ? whole * kExactPowersOf10[exponent]
                                           : whole / kExactPowersOf10[-exponent];
    return parts.negative ? -magnitude : magnitude;
}

// The significant digits with the decimal exponent of the last one, as
// std::from_chars reads them ("123e-4").
struct ScaledDigits {
    std::string text;
    std::int64_t leadingExponent;  // decimal exponent of the first digit
};

// Nothing for a zero value.
std::optional<ScaledDigits> Normalise(const NumberParts& parts)
{
    std::string digits;
    digits.reserve(parts.integerDigits.size() + parts.fractionDigits.size());
    digits.append(parts.integerDigits).append(parts.fractionDigits);
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t last = digits.find_last_not_of('0');

    const auto integerLength = static_cast<std::int64_t>(parts.integerDigits.size());
    const std::int64_t leadingExponent =
        integerLength - static_cast<std::int64_t>(first) - 1 + parts.exponent;
    const std::int64_t lastExponent = integerLength - static_cast<std::int64_t>(last) - 1 +
                                      parts.exponent;
    return ScaledDigits{digits.substr(first, last - first + 1) + 'e' + std::to_string(lastExponent),
                        leadingExponent};
}

template <class Real>
bool ConvertInRange(const std::string& scaled, Real& value)
{
    const auto result = std::from_chars(scaled.data(), scaled.data() + scaled.size(), value,
                                        std::chars_format::scientific);
    return result.ec == std::errc();
}

// The correctly rounded double of the digits; 0 when it is below the
// smallest denormal. Beyond the double range it is an overflow, beyond the
// extended range not a number at all.
double ScaledValue(const ScaledDigits& scaled, std::string_view text)
{
    if (scaled.leadingExponent > kExponentFarAbove)
        throw NumberTextError(text);
    if (scaled.leadingExponent < kExponentFarBelow)
        return 0.0;
    double value = 0.0;
    if (ConvertInRange(scaled.text, value))
        return value;
    if (scaled.leadingExponent < 0)
        return 0.0;
    long double extended = 0.0L;
    if (!ConvertInRange(scaled.text, extended))
        throw NumberTextError(text);
    throw steam::FloatingPointFault(steam::FpFaultKind::Overflow);
}

std::string PadToField(std::string text)
{
    if (text.size() < kFieldWidth)
        text.insert(0, kFieldWidth - text.size(), kBlank);
    return text;
}

// The value's first kShownDigits digits, rounded half up in magnitude from
// its kIntermediateDigits-digit text, and its decimal exponent.
struct ShownDigits {
    char digits[kShownDigits];
    int exponent;
};

ShownDigits RoundToShownDigits(double magnitude)
{
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, magnitude,
                                   std::chars_format::scientific, kIntermediateDigits - 1)
                         .ptr;
    // text is "d.ddddddddddddddddde+dd": the digits are text[0] and text[2...].
    ShownDigits shown{};
    shown.digits[0] = text[0];
    for (int k = 1; k < kShownDigits; ++k)
        shown.digits[k] = text[k + 1];
    const char nextDigit = text[kShownDigits + 1];

    const char* exponentText = std::find(text, end, 'e') + 1;
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, end, shown.exponent);

    if (nextDigit >= '5') {
        int k = kShownDigits - 1;
        while (k >= 0 && shown.digits[k] == '9')
            shown.digits[k--] = '0';
        if (k >= 0) {
            ++shown.digits[k];
        } else {
            shown.digits[0] = '1';
            ++shown.exponent;
        }
    }
    return shown;
}

std::string ExponentText(int exponent)
{
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < kExponentWidth)
        digits.insert(0, kExponentWidth - digits.size(), '0');
    return (exponent < 0 ? "E-" : "E+") + digits;
}

std::string RefusalMessage(std::string_view text)
{
    return FillText(Text(TextId::NotANumber), {InputExcerpt(text)});
}

}  // namespace

NumberTextError::NumberTextError(std::string_view text)
    : Refusal(RefusalMessage(text))
{
}

double ReadNumber(std::string_view text, char decimalSeparator)
{
    const auto parts = SplitNumberText(text, decimalSeparator);
    if (!parts)
        throw NumberTextError(text);
    if (const auto direct = ReadDirectly(*parts))
        return *direct;
    const auto scaled = Normalise(*parts);
    if (!scaled)
        return 0.0;
    const double magnitude = ScaledValue(*scaled, text);
    return parts->negative && magnitude != 0.0 ? -magnitude : magnitude;
}

std::string FormatNumber(double value, char decimalSeparator)
{
    if (std::isnan(value))
        return PadToField("NAN");
    if (std::isinf(value))
        return PadToField(value < 0 ? "-INF" : "INF");
    if (value == 0.0)
        return PadToField(std::string("0") + decimalSeparator + "0000E+000");

    const ShownDigits shown = RoundToShownDigits(std::fabs(value));
    std::string text;
    if (value < 0)
        text += '-';
    text += shown.digits[0];
    text += decimalSeparator;
    text.append(shown.digits + 1, shown.digits + kShownDigits);
    text += ExponentText(shown.exponent);
    return PadToField(std::move(text));
}

std::string NumberText(double value, std::chars_format format, int precision,
                       char decimalSeparator)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, format, precision).ptr;
    std::string result(text, end);
    std::replace(result.begin(), result.end(), '.', decimalSeparator);
    return result;
}

}  // namespace quorix
