// The unit table: each unit against a value worked by hand from the
// published factors, the round trip, the window's units left bit for bit,
// the spellings that the command line reads, the options that name units,
// and the keys.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/core/text/texts.h"
#include "app/core/units/unitsoption.h"
#include "app/core/units/unitsystem.h"

namespace quorix {
namespace {

// Every table conversion below is worked over the standard atmosphere of 1.01325 bar, so a gauge
// value of 0 stands for 1.01325 bar absolute.
constexpr double kAtmosphere = kStandardAtmosphereBar;

struct Conversion {
    Unit unit;
    double value;  // in the unit
    double base;   // the same in the window's unit of its kind, by hand
};

// Hand values: 1 psi = 6894.757293168361 Pa, 1 lb = 0.45359237 kg,
// 1 ft = 0.3048 m, 1 Btu/lb = 2.326 kJ/kg, 1 Btu/(lb °R) = 4.1868 kJ/(kg K),
// 1 hp = 745.6998715822702 W, T(°F) = 1.8 T(°C) + 32; gauge pressures over
// the standard atmosphere, 1.01325 bar.
constexpr Conversion kConversions[] = {
    {Unit::Bar, 80.0, 80.0},
    {Unit::KiloPascal, 101.325, 1.01325},
    {Unit::MegaPascal, 8.0, 80.0},
    {Unit::Psia, 1000.0, 68.94757293168361},
    {Unit::Celsius, 500.0, 500.0},
    {Unit::Kelvin, 773.15, 500.0},
    {Unit::Fahrenheit, 932.0, 500.0},
    {Unit::Fahrenheit, -40.0, -40.0},
    {Unit::KJPerKg, 3398.0, 3398.0},
    {Unit::BtuPerLb, 1000.0, 2326.0},
    {Unit::KJPerKgK, 6.7, 6.7},
    {Unit::BtuPerLbR, 1.5, 6.2802},
    {Unit::M3PerKg, 0.04, 0.04},
    {Unit::Ft3PerLb, 1.0, 0.028316846592 / 0.45359237},
    {Unit::KgPerS, 10.0, 10.0},
    {Unit::KgPerH, 36000.0, 10.0},
    {Unit::TonnePerH, 36.0, 10.0},
    {Unit::LbPerH, 3600.0, 0.45359237},
    {Unit::KW, 9000.0, 9000.0},
    {Unit::MW, 9.0, 9000.0},
    {Unit::Hp, 1000.0, 745.6998715822702},
    {Unit::BarGauge, 0.0, 1.01325},
    {Unit::BarGauge, -0.91325, 0.1},  // a condenser
    {Unit::KiloPascalGauge, 98.675, 2.0},
    {Unit::PsiGauge, 0.0, 1.01325},
    {Unit::PsiGauge, 100.0, 7.908007293168361},
};

// Each unit is converted both ways against each of its rows in kConversions. The tolerance is
// 4e-15 of the expected figure plus 1e-14. For 2326 kJ/kg that allows about 9.3e-12. The absolute
// part lets a hand value of zero pass, such as BarGauge 0.0 coming back from 1.01325 bar.
TEST(UnitSystem, EveryUnitAgainstItsHandValue)
{
    // Unit::None is the only entry skipped, because it has no row in the table.
    for (const UnitFactors& unit : kUnits) {
        if (unit.unit == Unit::None)
            continue;
        // If a unit is added to kUnits without a hand-worked row, found stays false and the check
        // after the inner loop fails.
        bool found = false;
        for (const Conversion& c : kConversions) {
            if (c.unit != unit.unit)
                continue;
            found = true;
            SCOPED_TRACE(std::string(unit.key) + " " + std::to_string(c.value));
            // The forward direction: 1000 Btu/lb times 2.326 gives 2326 kJ/kg.
            EXPECT_NEAR(ToBaseUnit(c.unit, c.value, kAtmosphere), c.base, 4e-15 * std::abs(c.base) + 1e-14);
            EXPECT_NEAR(FromBaseUnit(c.unit, c.base, kAtmosphere), c.value, 4e-15 * std::abs(c.value) + 1e-14);
        }
        EXPECT_TRUE(found) << unit.key << " has no hand value";
    }
}

// Every unit is checked here, None included. The values include -273.0 and 1e-6, so that offsets
// and small magnitudes are both exercised.
TEST(UnitSystem, RoundTripWithinRounding)
{
    for (const UnitFactors& unit : kUnits) {
        for (const double value : {1e-6, 0.1, 1.0, 123.456, 1.9e4, -273.0}) {
            const double back = FromBaseUnit(unit.unit, ToBaseUnit(unit.unit, value, kAtmosphere), kAtmosphere);
            // The bound is relative above 1 and absolute below it. For 1e-6 it stays at 1e-13, not
            // 1e-19.
            EXPECT_NEAR(back, value, 1e-13 * std::max(1.0, std::abs(value))) << unit.key << " " << value;
        }
    }
}

// A gauge pressure is over the atmosphere chosen, in its own unit; an
// absolute one ignores it, bit for bit.
TEST(UnitSystem, GaugePressuresOverTheChosenAtmosphere)
{
    struct Case {
        Unit unit;
        double atmosphere;  // bar
        double value;       // in the unit
        double base;        // bar, by hand
    } cases[] = {
        {Unit::BarGauge, 0.85, 0.0, 0.85},  // a plant at altitude
        {Unit::BarGauge, 0.85, 39.15, 40.0},
        {Unit::BarGauge, 0.85, -0.75, 0.1},
        {Unit::KiloPascalGauge, 0.95, -85.0, 0.1},
        {Unit::KiloPascalGauge, 1.0, 3900.0, 40.0},
        {Unit::PsiGauge, 1.0, 0.0, 1.0},
        {Unit::PsiGauge, 1.0, 14.503773773020923, 2.0},
    };
    // Worked cases: 39.15 barg over 0.85 bar gives 40 bar. -85 kPag is -0.85 bar, and over 0.95
    // bar that leaves 0.1 bar. 14.5037... psig is 1 bar, and over 1.0 bar that gives 2 bar.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UnitOf(c.unit).key) + " " + std::to_string(c.value) + " over " +
                     std::to_string(c.atmosphere));
        // ToBase and FromBase read the atmosphere from the UnitSystem itself, so it must be set
        // before converting.
        UnitSystem units;
        units[Quantity::Pressure] = c.unit;
        units.atmosphere = c.atmosphere;
        // No expected base here is zero, so a purely relative bound is enough.
        EXPECT_NEAR(units.ToBase(Quantity::Pressure, c.value), c.base, 4e-15 * c.base);
        EXPECT_NEAR(units.FromBase(Quantity::Pressure, c.base), c.value, 1e-14 * std::max(1.0, std::abs(c.value)));
    }
    // Bit equality under two atmospheres shows that an absolute unit never uses the atmosphere at
    // all. Adding it and then taking it away again would not pass.
    for (const Unit absolute : {Unit::Bar, Unit::KiloPascal, Unit::Psia}) {
        const double value = 0.1;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ToBaseUnit(absolute, value, 0.85)),
                  std::bit_cast<std::uint64_t>(ToBaseUnit(absolute, value, kAtmosphere)))
            << UnitOf(absolute).key;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(FromBaseUnit(absolute, value, 0.85)),
                  std::bit_cast<std::uint64_t>(FromBaseUnit(absolute, value, kAtmosphere)))
            << UnitOf(absolute).key;
    }
    // Each gauge unit maps to its absolute partner, and any other unit maps to itself.
    EXPECT_EQ(AbsoluteUnit(Unit::PsiGauge), Unit::Psia);
    EXPECT_EQ(AbsoluteUnit(Unit::KiloPascalGauge), Unit::KiloPascal);
    EXPECT_EQ(AbsoluteUnit(Unit::BarGauge), Unit::Bar);
    EXPECT_EQ(AbsoluteUnit(Unit::MegaPascal), Unit::MegaPascal);
}

// Where the product by the factor's numerator alone would pass the largest
// double, the conversion divides first: a figure that exists in the unit
// comes out (2.9e307 kW is 3.9e307 hp), one that does not is an infinity.
TEST(UnitSystem, RepresentableFiguresStayRepresentable)
{
    // The conversions are compared exactly, so each one must apply its factors in the same order
    // as the expected expression. For example, 2.9e307 kW times 1000 first would reach 2.9e310,
    // past the largest double of about 1.8e308.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double converted;
        double expected;
    } cases[] = {
        {"kW to hp", FromBaseUnit(Unit::Hp, 2.9e307, kAtmosphere), 2.9e307 / kWattPerHp * 1000.0},
        {"hp to kW", ToBaseUnit(Unit::Hp, 1.7e308, kAtmosphere), 1.7e308 / 1000.0 * kWattPerHp},
        {"psia to bar", ToBaseUnit(Unit::Psia, 1e307, kAtmosphere), 1e307 / kPascalPerBar * kPascalPerPsi},
        {"kg/s past the largest lb/h", FromBaseUnit(Unit::LbPerH, 1e305, kAtmosphere), inf},
        {"bar past the largest kPa", FromBaseUnit(Unit::KiloPascal, -1e307, kAtmosphere), -inf},
    };
    // The last two cases truly leave the range. For 1e305 kg/s, multiplying by 3600/0.45359237
    // gives about 7.9e308, which becomes +inf. For -1e307 bar, multiplying by 100 gives -1e309,
    // which becomes -inf.
    for (const Case& c : cases)
        EXPECT_EQ(c.converted, c.expected) << c.name;
    // This is a loose check that does not depend on the table's own expression. 2.9e307 divided by
    // 745.7 is 3.889e304, and times 1000 that is 3.889e307.
    EXPECT_NEAR(FromBaseUnit(Unit::Hp, 2.9e307, kAtmosphere), 3.889e307, 1e304);
}

// No multiplication by 1.0, no adding 0.0: the window's units give back the
// very bits, -0.0 and NaN payloads included.
TEST(UnitSystem, BarPresetIsTheIdentityBitForBit)
{
    // The "bar" preset must equal a default UnitSystem, so the defaults are the window's units.
    const UnitSystem bar = *UnitPresetNamed("bar");
    EXPECT_EQ(bar, UnitSystem{});
    // Adding 0.0 to -0.0 gives +0.0, so any added zero would show here. The subnormal, the largest
    // double, a NaN with a payload and -inf are the other values that an untouched pass-through
    // must keep.
    const double values[] = {0.1, -0.0, 1e-310, 1.7976931348623157e308,
                             std::numeric_limits<double>::quiet_NaN(), std::bit_cast<double>(0x7ff8dead00000001ULL),
                             -std::numeric_limits<double>::infinity()};
    // Each index of units is cast to a Quantity. This relies on the array being indexed by the
    // enumerators in order.
    for (std::size_t q = 0; q < bar.units.size(); ++q) {
        const auto quantity = static_cast<Quantity>(q);
        for (const double value : values) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(bar.FromBase(quantity, value)), std::bit_cast<std::uint64_t>(value));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(bar.ToBase(quantity, value)), std::bit_cast<std::uint64_t>(value));
        }
    }
}

TEST(UnitSystem, PresetsHoldUnitsOfTheirKinds)
{
    // Slot q of every preset must hold a unit whose quantity is q.
    for (const UnitPreset& preset : kUnitPresets)
        for (std::size_t q = 0; q < preset.system.units.size(); ++q)
            EXPECT_EQ(UnitOf(preset.system.units[q]).quantity, static_cast<Quantity>(q)) << preset.name;
    // Preset lookup ignores case: "US", "us" and "si" are all found. A name outside the presets,
    // such as "imperial", gives an empty result.
    const UnitSystem us = *UnitPresetNamed("US");
    EXPECT_EQ(us[Quantity::Pressure], Unit::Psia);
    EXPECT_EQ(us[Quantity::MassFlow], Unit::LbPerH);
    EXPECT_EQ(UnitPresetNamed("si")->units[static_cast<std::size_t>(Quantity::Temperature)], Unit::Kelvin);
    EXPECT_FALSE(UnitPresetNamed("imperial"));
}

TEST(UnitSystem, NamesAsTheCommandLineSpellsThem)
{
    // UnitNamed ignores case and also takes "_" in place of "/". It only accepts a unit of the
    // quantity asked about. A bare "psi" names no unit; only psia and psig do.
    struct Case {
        Quantity quantity;
        const char* name;
        std::optional<Unit> unit;
    } cases[] = {
        {Quantity::Pressure, "psia", Unit::Psia},
        {Quantity::Pressure, "KPA", Unit::KiloPascal},
        {Quantity::Pressure, "psi", std::nullopt},
        {Quantity::Pressure, "BARG", Unit::BarGauge},
        {Quantity::Pressure, "kpag", Unit::KiloPascalGauge},
        {Quantity::Pressure, "psig", Unit::PsiGauge},
        {Quantity::Temperature, "barg", std::nullopt},
        {Quantity::Temperature, "F", Unit::Fahrenheit},
        {Quantity::Temperature, "c", Unit::Celsius},
        {Quantity::Temperature, "psia", std::nullopt},  // a unit of another kind
        {Quantity::SpecificEnergy, "kJ/kg", Unit::KJPerKg},
        {Quantity::SpecificEnergy, "Btu_lb", Unit::BtuPerLb},
        {Quantity::SpecificEntropy, "btu/lbr", Unit::BtuPerLbR},
        {Quantity::SpecificVolume, "ft3/lb", Unit::Ft3PerLb},
        {Quantity::MassFlow, "t/h", Unit::TonnePerH},
        {Quantity::Power, "MW", Unit::MW},
        {Quantity::Ratio, "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitNamed(c.quantity, c.name), c.unit) << c.name;
    // The pressure units are listed in table order, joined by commas, with "or" before the last
    // one.
    EXPECT_EQ(UnitNames(Quantity::Pressure), "bar, kPa, MPa, psia, barg, kPag or psig");
}

// The parser that quorix-cli's --units/--unit and Python's units=/unit= share:
// each choice over the preset, and its refusals worded in the front end's style.
std::string Bracketed(std::string_view text)
{
    // This is the style's quoting function, so refused arguments appear as '<metric>' in the
    // messages below.
    std::string bracketed = "<";
    return bracketed.append(text).append(">");
}

// The style is used in the messages: "-u" and its form "Q~U" for a unit choice, "-a" for the
// atmosphere, and Bracketed for quoting.
constexpr UnitOptionStyle kStyle = {"-u", "Q~U", "-a", &Bracketed};

TEST(UnitsOption, ChoicesOverThePresetInTheirOrder)
{
    // The preset is applied first, and then the single pressure choice overrides only its own
    // slot.
    UnitsOptionParser parser(kStyle);
    parser.ChoosePreset("US");
    parser.ChooseUnit(parser.ChooseQuantity("p", "p~bar"), "bar");
    UnitSystem expected = *UnitPresetNamed("us");
    expected[Quantity::Pressure] = Unit::Bar;
    EXPECT_EQ(parser.Units(), expected);
}

// The atmosphere is given in the chosen pressure unit's absolute counterpart,
// after the units, and kept in bar.
TEST(UnitsOption, AtmosphereInThePressureUnitsAbsoluteCounterpart)
{
    // The atmosphere is read in the absolute partner of the chosen pressure unit. Worked cases: 95
    // kPa is 0.95 bar. 0.1 MPa is 1 bar. 14 psia times 6894.757293168361 Pa, divided by 1e5, is
    // 0.96526602... bar.
    struct Case {
        const char* preset;
        const char* pressure;  // nullptr: the preset's
        double given;
        double bar;            // by hand
    } cases[] = {
        {"bar", nullptr, 0.9, 0.9},
        {"bar", "barg", 0.9, 0.9},
        {"si", nullptr, 95.0, 0.95},
        {"bar", "kPag", 95.0, 0.95},
        {"bar", "MPa", 0.1, 1.0},
        {"us", "psig", 14.0, 0.9652660210435705},
        {"us", nullptr, 14.0, 0.9652660210435705},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + (c.pressure ? c.pressure : "") + " " + std::to_string(c.given));
        UnitsOptionParser parser(kStyle);
        parser.ChoosePreset(c.preset);
        if (c.pressure)
            parser.ChooseUnit(parser.ChooseQuantity("p", "p~"), c.pressure);
        // Until ChooseAtmosphere is called, the atmosphere stays at the standard value whatever
        // the preset.
        EXPECT_EQ(parser.Units().atmosphere, kStandardAtmosphereBar);
        parser.ChooseAtmosphere(c.given, "given");
        // The bound is 4e-16 relative, which is a few units in the last place.
        EXPECT_NEAR(parser.Units().atmosphere, c.bar, 4e-16 * c.bar);
    }
}

// Each case must throw UnitsOptionError with exactly the message shown. A case that returns
// normally is reported as taken.
TEST(UnitsOption, RefusalsInTheFrontEndsStyle)
{
    struct Case {
        const char* name;
        void (*parse)(UnitsOptionParser&);
        const char* message;
    } cases[] = {
        {"preset", [](UnitsOptionParser& p) { p.ChoosePreset("metric"); }, "unknown units '<metric>' (bar, si or us)"},
        {"quantity", [](UnitsOptionParser& p) { p.ChooseQuantity("q", "q~K"); },
         "-u takes Q~U, QUANTITY one of p, t, h, s, v, flow or power (not '<q~K>')"},
        {"unit", [](UnitsOptionParser& p) { p.ChooseUnit(p.ChooseQuantity("t", "t~psia"), "psia"); },
         "unknown unit '<psia>' for t (C, K or F)"},
        {"twice",
         [](UnitsOptionParser& p) {
             p.ChooseUnit(p.ChooseQuantity("p", "p~bar"), "bar");
             // Naming the pressure quantity a second time is refused at ChooseQuantity, before any
             // unit is read.
             p.ChooseQuantity("p", "p~kPa");
         },
         "-u p given twice"},
        {"atmosphere at zero", [](UnitsOptionParser& p) { p.ChooseAtmosphere(0.0, "0"); },
         "-a takes the atmospheric pressure in bar, a number above 0 (not '<0>')"},
        {"atmosphere below zero",
         [](UnitsOptionParser& p) {
             p.ChoosePreset("us");
             p.ChooseUnit(p.ChooseQuantity("p", "p~psig"), "psig");
             // With psig chosen under "us", the message names psia, the unit the number would be
             // read in.
             p.ChooseAtmosphere(-14.7, "-14.7");
         },
         "-a takes the atmospheric pressure in psia, a number above 0 (not '<-14.7>')"},
        {"atmosphere not a number", [](UnitsOptionParser& p) { p.ChooseAtmosphere(NAN, "nan"); },
         "-a takes the atmospheric pressure in bar, a number above 0 (not '<nan>')"},
        {"atmosphere infinite",
         [](UnitsOptionParser& p) {
             p.ChoosePreset("si");
             // Infinity is refused like zero, negatives and NaN, and the "si" preset makes the
             // message name kPa.
             p.ChooseAtmosphere(INFINITY, "inf");
         },
         "-a takes the atmospheric pressure in kPa, a number above 0 (not '<inf>')"},
    };
    for (const Case& c : cases) {
        // A fresh parser is made for each case, so no preset or choice carries from one case to
        // the next.
        UnitsOptionParser parser(kStyle);
        try {
            c.parse(parser);
            ADD_FAILURE() << c.name << ": taken";
        } catch (const UnitsOptionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(UnitSystem, KeysAndSymbols)
{
    struct Case {
        const char* baseKey;
        Unit unit;
        const char* key;
        const char* symbol;
    } cases[] = {
        {"p_bar", Unit::Bar, "p_bar", "bar"},
        {"p_bar", Unit::Psia, "p_psia", "psia"},
        {"p_bar", Unit::MegaPascal, "p_MPa", "MPa"},
        {"p_bar", Unit::BarGauge, "p_barg", "barg"},
        {"p_bar", Unit::KiloPascalGauge, "p_kPag", "kPag"},
        {"p2_bar", Unit::PsiGauge, "p2_psig", "psig"},
        {"t_C", Unit::Fahrenheit, "t_F", "°F"},
        {"t_C", Unit::Kelvin, "t_K", "K"},
        {"h_kJ_kg", Unit::BtuPerLb, "h_Btu_lb", "Btu/lb"},
        {"s_kJ_kgK", Unit::BtuPerLbR, "s_Btu_lbR", "Btu/lb °R"},
        {"s_kJ_kgK", Unit::KJPerKgK, "s_kJ_kgK", "kJ/kg K"},
        {"v_m3_kg", Unit::Ft3PerLb, "v_ft3_lb", "ft3/lb"},
        {"specific_work_kJ_kg", Unit::BtuPerLb, "specific_work_Btu_lb", "Btu/lb"},
        {"flow_kg_s", Unit::TonnePerH, "flow_t_h", "t/h"},
        {"irreversibility_kW", Unit::Hp, "irreversibility_hp", "hp"},
        {"power_kW", Unit::MW, "power_MW", "MW"},
        {"x", Unit::None, "x", ""},
    };
    for (const Case& c : cases) {
        // UnitKey swaps the base unit's part of the key for the new unit's part, keeping the name
        // before it: "specific_work_kJ_kg" becomes "specific_work_Btu_lb". With Unit::None the key
        // is left unchanged.
        EXPECT_EQ(UnitKey(c.baseKey, c.unit), c.key);
        EXPECT_EQ(UnitSymbol(c.unit), c.symbol) << c.key;
    }
    // UnitOfKey expects the given prefix, an underscore and then a unit key of the given quantity,
    // matched with case. "p1_f" and "p1psia" are both refused.
    EXPECT_EQ(UnitOfKey("p1_psia", "p1", Quantity::Pressure), Unit::Psia);
    EXPECT_EQ(UnitOfKey("t1_F", "t1", Quantity::Temperature), Unit::Fahrenheit);
    EXPECT_EQ(UnitOfKey("p1_barg", "p1", Quantity::Pressure), Unit::BarGauge);
    EXPECT_FALSE(UnitOfKey("p1_f", "p1", Quantity::Pressure));
    EXPECT_FALSE(UnitOfKey("p1psia", "p1", Quantity::Pressure));
    // WithUnit follows the text of the TextId with the unit's symbol in parentheses.
    EXPECT_EQ(WithUnit(TextId::Enthalpy, Unit::BtuPerLb), "Entalpia (Btu/lb)");
}

}  // namespace
}  // namespace quorix
