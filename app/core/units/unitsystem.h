// The units that figures are shown and read in, one for each kind of figure,
// and their conversion to and from the window's (bar, °C, kJ/kg, kJ/(kg K),
// m3/kg, kg/s, kW). The calculation only ever sees the window's units; these
// conversions happen where figures enter or leave (fields, command line, files).
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/units/units.h"
#include "steam/dTH2O_1.h"

namespace quorix {

enum class Unit {
    Bar, KiloPascal, MegaPascal, Psia,
    Celsius, Kelvin, Fahrenheit,
    KJPerKg, BtuPerLb,
    KJPerKgK, BtuPerLbR,
    M3PerKg, Ft3PerLb,
    KgPerS, KgPerH, TonnePerH, LbPerH,
    KW, MW, Hp,
    None,  // a ratio
    BarGauge, KiloPascalGauge, PsiGauge,  // over the atmosphere (after None, so older codes keep theirs)
};

// A unit against the window's of its kind: base = (value - zero) * num / den
// and value = base * den / num + zero, num and den the published factors as
// written (so 1 psi = 6894.757293168361 Pa is num, 1e5 Pa in a bar den).
// A gauge pressure's zero is the atmosphere's absolute pressure, negated, in
// its absolute counterpart's unit, whose factors it shares.
struct UnitFactors {
    Unit unit;
    Quantity quantity;
    std::string_view key;  // the suffix of json keys and csv columns ("psia", "Btu_lb")
    double num;
    double den;
    double zero = 0.0;     // the value of this unit at the base's zero
    Unit absolute = Unit::None;  // a gauge pressure's absolute counterpart (barg's bar)
};

inline constexpr double kPascalPerPsi = 6894.757293168361;
inline constexpr double kPascalPerBar = 1.0e5;
inline constexpr double kKgPerLb = 0.45359237;
inline constexpr double kMetrePerFoot = 0.3048;
inline constexpr double kKJPerKgPerBtuPerLb = 2.326;
inline constexpr double kKJPerKgKPerBtuPerLbR = 4.1868;
inline constexpr double kWattPerHp = 745.6998715822702;
inline constexpr double kFahrenheitPerCelsius = 1.8;
inline constexpr double kFahrenheitAtZeroCelsius = 32.0;
inline constexpr double kSecondsPerHour = 3600.0;
// The standard atmosphere, 101325 Pa: gauge pressures' zero unless another is chosen.
inline constexpr double kStandardAtmosphereBar = 1.01325;

// In the order of Unit.
inline constexpr std::array<UnitFactors, 24> kUnits = {{
    {Unit::Bar, Quantity::Pressure, "bar", 1.0, 1.0},
    {Unit::KiloPascal, Quantity::Pressure, "kPa", 1.0, 100.0},
    {Unit::MegaPascal, Quantity::Pressure, "MPa", 10.0, 1.0},
    {Unit::Psia, Quantity::Pressure, "psia", kPascalPerPsi, kPascalPerBar},
    {Unit::Celsius, Quantity::Temperature, "C", 1.0, 1.0},
    {Unit::Kelvin, Quantity::Temperature, "K", 1.0, 1.0, steam::kKelvinAtZeroCelsius},
    {Unit::Fahrenheit, Quantity::Temperature, "F", 1.0, kFahrenheitPerCelsius, kFahrenheitAtZeroCelsius},
    {Unit::KJPerKg, Quantity::SpecificEnergy, "kJ_kg", 1.0, 1.0},
    {Unit::BtuPerLb, Quantity::SpecificEnergy, "Btu_lb", kKJPerKgPerBtuPerLb, 1.0},
    {Unit::KJPerKgK, Quantity::SpecificEntropy, "kJ_kgK", 1.0, 1.0},
    {Unit::BtuPerLbR, Quantity::SpecificEntropy, "Btu_lbR", kKJPerKgKPerBtuPerLbR, 1.0},
    {Unit::M3PerKg, Quantity::SpecificVolume, "m3_kg", 1.0, 1.0},
    {Unit::Ft3PerLb, Quantity::SpecificVolume, "ft3_lb", kMetrePerFoot * kMetrePerFoot * kMetrePerFoot, kKgPerLb},
    {Unit::KgPerS, Quantity::MassFlow, "kg_s", 1.0, 1.0},
    {Unit::KgPerH, Quantity::MassFlow, "kg_h", 1.0, kSecondsPerHour},
    {Unit::TonnePerH, Quantity::MassFlow, "t_h", 1000.0, kSecondsPerHour},
    {Unit::LbPerH, Quantity::MassFlow, "lb_h", kKgPerLb, kSecondsPerHour},
    {Unit::KW, Quantity::Power, "kW", 1.0, 1.0},
    {Unit::MW, Quantity::Power, "MW", 1000.0, 1.0},
    {Unit::Hp, Quantity::Power, "hp", kWattPerHp, 1000.0},
    {Unit::None, Quantity::Ratio, "", 1.0, 1.0},
    {Unit::BarGauge, Quantity::Pressure, "barg", 1.0, 1.0, 0.0, Unit::Bar},
    {Unit::KiloPascalGauge, Quantity::Pressure, "kPag", 1.0, 100.0, 0.0, Unit::KiloPascal},
    {Unit::PsiGauge, Quantity::Pressure, "psig", kPascalPerPsi, kPascalPerBar, 0.0, Unit::Psia},
}};

constexpr const UnitFactors& UnitOf(Unit unit) { return kUnits[static_cast<std::size_t>(unit)]; }

// The window's unit of each kind of figure, in the order of Quantity.
inline constexpr std::array<Unit, 8> kBaseUnits = {Unit::Bar,     Unit::Celsius, Unit::M3PerKg, Unit::KJPerKg,
                                                   Unit::KJPerKgK, Unit::KgPerS, Unit::KW,      Unit::None};

constexpr bool IsBaseUnit(Unit unit) { return kBaseUnits[static_cast<std::size_t>(UnitOf(unit).quantity)] == unit; }

// value * by / over, multiplying first as the factors are written, so that
// every ordinary figure keeps its last bit; dividing first only where the
// product alone would overflow, so that a representable result stays one
// (2.9e307 kW is 3.9e307 hp).
constexpr double Scaled(double value, double by, double over)
{
    const double product = value * by;
    if (std::isinf(product) && !std::isinf(value))
        return value / over * by;
    return product / over;
}

constexpr bool IsGauge(Unit unit) { return UnitOf(unit).absolute != Unit::None; }

// The unit itself, or a gauge pressure's absolute counterpart (psig's psia).
constexpr Unit AbsoluteUnit(Unit unit) { return IsGauge(unit) ? UnitOf(unit).absolute : unit; }

// The unit's value at the base's zero; a gauge pressure's over `atmosphere` (bar).
constexpr double ZeroOf(const UnitFactors& e, double atmosphere)
{
    return e.absolute != Unit::None ? -Scaled(atmosphere, e.den, e.num) : e.zero;
}

// A figure in the window's unit of its kind, in `unit`, a gauge pressure over
// `atmosphere` (bar; no other unit heeds it). The window's own unit returns
// the value untouched, bit for bit.
constexpr double FromBaseUnit(Unit unit, double base, double atmosphere)
{
    if (IsBaseUnit(unit))
        return base;
    const UnitFactors& e = UnitOf(unit);
    return Scaled(base, e.den, e.num) + ZeroOf(e, atmosphere);
}

// A figure in `unit`, in the window's unit of its kind (as FromBaseUnit).
constexpr double ToBaseUnit(Unit unit, double value, double atmosphere)
{
    if (IsBaseUnit(unit))
        return value;
    const UnitFactors& e = UnitOf(unit);
    return Scaled(value - ZeroOf(e, atmosphere), e.num, e.den);
}

// An atmosphere's absolute pressure that gauge pressures may be over: finite, above zero.
constexpr bool IsAtmosphere(double bar) { return std::isfinite(bar) && bar > 0.0; }

// An atmosphere given in the absolute counterpart of `pressureUnit` (bar for
// barg, psia for psig), in bar; nullopt for none (IsAtmosphere).
constexpr std::optional<double> AtmosphereGivenIn(Unit pressureUnit, double pressure)
{
    const double bar = ToBaseUnit(AbsoluteUnit(pressureUnit), pressure, kStandardAtmosphereBar);
    if (!(pressure > 0.0) || !IsAtmosphere(bar))
        return std::nullopt;
    return bar;
}

// One unit for each kind of figure (the ratio's is Unit::None), and the
// atmosphere that gauge pressures are over.
struct UnitSystem {
    std::array<Unit, 8> units = kBaseUnits;
    double atmosphere = kStandardAtmosphereBar;  // bar, absolute

    Unit operator[](Quantity quantity) const { return units[static_cast<std::size_t>(quantity)]; }
    Unit& operator[](Quantity quantity) { return units[static_cast<std::size_t>(quantity)]; }
    bool operator==(const UnitSystem&) const = default;

    double FromBase(Quantity quantity, double base) const { return FromBaseUnit((*this)[quantity], base, atmosphere); }
    double ToBase(Quantity quantity, double value) const { return ToBaseUnit((*this)[quantity], value, atmosphere); }
};

struct UnitPreset {
    std::string_view name;
    UnitSystem system;
};

inline constexpr std::array<UnitPreset, 3> kUnitPresets = {{
    {"bar", UnitSystem{}},
    {"si", UnitSystem{{Unit::KiloPascal, Unit::Kelvin, Unit::M3PerKg, Unit::KJPerKg, Unit::KJPerKgK,
                       Unit::KgPerS, Unit::KW, Unit::None}}},
    {"us", UnitSystem{{Unit::Psia, Unit::Fahrenheit, Unit::Ft3PerLb, Unit::BtuPerLb, Unit::BtuPerLbR,
                       Unit::LbPerH, Unit::Hp, Unit::None}}},
}};

std::optional<UnitSystem> UnitPresetNamed(std::string_view name);

// The preset names, "a, b or c" (for messages).
std::string UnitPresetNames();

// The names of the kinds of figure whose unit can be chosen one by one
// (--unit QUANTITY=UNIT, Python's unit={...}); energy covers every specific
// energy (h, u, ex, the specific work) and power the irreversibility too.
struct UnitQuantityName {
    std::string_view name;
    Quantity quantity;
};

inline constexpr std::array<UnitQuantityName, 7> kUnitQuantities = {{
    {"p", Quantity::Pressure},        {"t", Quantity::Temperature},    {"h", Quantity::SpecificEnergy},
    {"s", Quantity::SpecificEntropy}, {"v", Quantity::SpecificVolume}, {"flow", Quantity::MassFlow},
    {"power", Quantity::Power},
}};

// The names of kUnitQuantities, "a, b or c".
std::string UnitQuantityNames();

// A unit of the kind by its key suffix, in any case, with "/" for "_"
// ("psia", "kJ/kg", "btu_lbr"); nullopt for none of that kind.
std::optional<Unit> UnitNamed(Quantity quantity, std::string_view name);

// The key suffixes of the kind's units, "a, b or c" (for messages and help).
std::string UnitNames(Quantity quantity);

// "p_bar" in another unit: the base key with its unit's suffix replaced
// ("p_psia", "specific_work_Btu_lb"); a ratio's key as it is.
std::string UnitKey(std::string_view baseKey, Unit unit);

// A key whose suffix names a unit of the kind after `stem` and "_" ("p1_psia"
// with stem "p1"); nullopt when it does not.
std::optional<Unit> UnitOfKey(std::string_view key, std::string_view stem, Quantity quantity);

}  // namespace quorix
