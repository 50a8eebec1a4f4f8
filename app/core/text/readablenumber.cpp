#include "readablenumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "app/core/text/texts.h"

namespace quorix {

namespace {

// At least `significant` digits, and never fewer than `decimals` after the
// separator: a temperature keeps its tenth of a degree at any magnitude, a
// pressure its four digits whether 80.00 bar or 0.07000 bar.
struct Digits {
    int significant;
    int decimals;
};

// In the order of FigureKind.
constexpr Digits kDigits[] = {
    {4, 0},  // pressure: 80.00 bar, 8000 kPa, 1160 psia
    {2, 1},  // temperature: 480.0 °C, 896.0 °F; an uncertainty of 0.05 K as 0.050
    {5, 0},  // specific volume: 0.040338 m3/kg, 20.533
    {5, 0},  // specific energy: 3348.3 kJ/kg
    {4, 4},  // specific entropy: 6.6585 kJ/(kg K)
    {5, 0},  // mass flow: 1.0000 kg/s, 7936.6 lb/h
    {5, 0},  // power: 1088.7 kW, 1.0887 MW
    {2, 4},  // quality: 0.8702
    {2, 2},  // efficiency in percent: 85.00
    {4, 0},  // rates: 3.307 kg/kWh, 10235 kJ/kWh
};

constexpr double kPercent = 100.0;

// Outside these magnitudes fixed notation is all zeros or too many digits.
constexpr double kFixedBelow = 1e7;
constexpr double kFixedFrom = 1e-4;

constexpr std::string_view kNoValue = "—";

std::string WithSeparator(const char* first, const char* last, char decimalSeparator)
{
    std::string text(first, last);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

// "-0.00" reads as a change of sign that is not there.
void DropNegativeZero(std::string& text)
{
    if (text.front() == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
}

std::string Scientific(double value, int significant, char decimalSeparator)
{
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, significant - 1).ptr;
    // "1.234e-05" as "1.234e-5": the exponent's leading zero says nothing.
    std::string written = WithSeparator(text, end, decimalSeparator);
    const std::size_t e = written.find('e');
    const std::size_t digits = e + 2;
    while (digits + 1 < written.size() && written[digits] == '0')
        written.erase(digits, 1);
    if (written[e + 1] == '+')
        written.erase(e + 1, 1);
    return written;
}

}  // namespace

FigureKind KindOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Pressure: return FigureKind::Pressure;
    case Quantity::Temperature: return FigureKind::Temperature;
    case Quantity::SpecificVolume: return FigureKind::SpecificVolume;
    case Quantity::SpecificEnergy: return FigureKind::SpecificEnergy;
    case Quantity::SpecificEntropy: return FigureKind::SpecificEntropy;
    case Quantity::MassFlow: return FigureKind::MassFlow;
    case Quantity::Power: return FigureKind::Power;
    case Quantity::Ratio: break;
    }
    return FigureKind::Quality;
}

Quantity QuantityOf(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Pressure: return Quantity::Pressure;
    case FigureKind::Temperature: return Quantity::Temperature;
    case FigureKind::SpecificVolume: return Quantity::SpecificVolume;
    case FigureKind::SpecificEnergy: return Quantity::SpecificEnergy;
    case FigureKind::SpecificEntropy: return Quantity::SpecificEntropy;
    case FigureKind::MassFlow: return Quantity::MassFlow;
    case FigureKind::Power: return Quantity::Power;
    case FigureKind::Quality:
    case FigureKind::Efficiency:
    case FigureKind::Rate: break;
    }
    return Quantity::Ratio;
}

std::string ReadableNumber(double value, FigureKind kind, char decimalSeparator)
{
    if (std::isnan(value))
        return std::string(kNoValue);
    if (std::isinf(value))
        return value < 0 ? "-∞" : "∞";
    const Digits digits = kDigits[static_cast<std::size_t>(kind)];
    const double shown = kind == FigureKind::Efficiency ? value * kPercent : value;
    const double magnitude = std::fabs(shown);
    if (magnitude != 0.0 && (magnitude >= kFixedBelow || magnitude < kFixedFrom))
        return Scientific(shown, std::max(digits.significant, 1 + digits.decimals), decimalSeparator);
    int exponent = magnitude == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude)));
    // 9999.96 rounds to 10000: a decade up, with a decimal fewer.
    const int decimals = std::max(digits.decimals, digits.significant - 1 - exponent);
    if (decimals > digits.decimals &&
        std::round(magnitude * std::pow(10.0, decimals)) >= std::pow(10.0, exponent + 1 + decimals))
        ++exponent;
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, shown, std::chars_format::fixed,
                                   std::max(digits.decimals, digits.significant - 1 - exponent))
                         .ptr;
    std::string written = WithSeparator(text, end, decimalSeparator);
    DropNegativeZero(written);
    return written;
}

std::string ReadableFigure(double base, FigureKind kind, const UnitSystem& units, char decimalSeparator)
{
    return ReadableNumber(units.FromBase(QuantityOf(kind), base), kind, decimalSeparator);
}

std::string_view ReadableUnit(FigureKind kind, const UnitSystem& units)
{
    if (kind == FigureKind::Efficiency)
        return "%";
    return UnitSymbol(units[QuantityOf(kind)]);
}

}  // namespace quorix
