// Numbers for people: each kind of figure with the digits it deserves in its
// unit, at ordinary and extreme magnitudes, in every unit system.
#include "app/core/text/readablenumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace quorix {
namespace {

struct NumberCase {
    FigureKind kind;
    double value;  // as shown
    const char* text;
};

const NumberCase kNumbers[] = {
    // The reference case's figures in the window's units.
    {FigureKind::Pressure, 80, "80.00"},
    {FigureKind::Temperature, 480, "480.0"},
    {FigureKind::SpecificEnergy, 3348.27, "3348.3"},
    {FigureKind::SpecificEntropy, 6.65853, "6.6585"},
    {FigureKind::SpecificVolume, 0.0403378, "0.040338"},
    {FigureKind::Quality, 0.87018, "0.8702"},
    {FigureKind::Power, 1088.72, "1088.7"},
    {FigureKind::MassFlow, 1, "1.0000"},
    {FigureKind::Efficiency, 0.85, "85.00"},
    {FigureKind::Rate, 3.30678, "3.307"},
    {FigureKind::Rate, 10234.6, "10235"},
    // Small magnitudes keep their significant digits, large ones no more decimals than the kind's.
    {FigureKind::Pressure, 0.07, "0.07000"},
    {FigureKind::Pressure, 0.0234, "0.02340"},
    {FigureKind::Pressure, 25000, "25000"},
    {FigureKind::Temperature, 39.02, "39.0"},
    {FigureKind::Temperature, 0.05, "0.050"},  // an uncertainty
    {FigureKind::Temperature, -10.26, "-10.3"},
    {FigureKind::SpecificVolume, 20.5334, "20.533"},
    {FigureKind::SpecificVolume, 0.00100794, "0.0010079"},
    {FigureKind::SpecificEntropy, 0.000123456, "0.0001235"},
    {FigureKind::Quality, 1, "1.0000"},
    {FigureKind::Efficiency, 1, "100.00"},
    {FigureKind::Efficiency, 0.0123, "1.23"},
    {FigureKind::Efficiency, 0.00012, "0.012"},
    // Rounding up into the next decade.
    {FigureKind::Power, 9999.96, "10000"},
    {FigureKind::Pressure, 9.99996, "10.00"},
    // Scientific only beyond fixed notation's reach.
    {FigureKind::Power, 2.5e8, "2.5000e8"},
    {FigureKind::Pressure, 1.234e-5, "1.234e-5"},
    {FigureKind::Quality, -1e-6, "-1.0000e-6"},
    {FigureKind::SpecificEnergy, -3.5e12, "-3.5000e12"},
    // Zero, either sign, with the kind's digits; no value; infinities.
    {FigureKind::Pressure, 0.0, "0.000"},
    {FigureKind::Temperature, -0.0, "0.0"},
    {FigureKind::Quality, std::numeric_limits<double>::quiet_NaN(), "—"},
    {FigureKind::Power, -std::numeric_limits<double>::infinity(), "-∞"},
};

TEST(ReadableNumber, DigitsByKindAndMagnitude)
{
    for (const NumberCase& c : kNumbers) {
        EXPECT_EQ(ReadableNumber(c.value, c.kind, '.'), c.text) << c.value;
        std::string comma = c.text;
        if (const auto point = comma.find('.'); point != std::string::npos)
            comma[point] = ',';
        EXPECT_EQ(ReadableNumber(c.value, c.kind, ','), comma) << c.value;
    }
}

struct FigureCase {
    const char* units;
    FigureKind kind;
    double base;  // in the window's unit
    const char* text;
    const char* unit;
};

// The reference case in each unit system: the digits follow the unit's magnitude.
const FigureCase kFigures[] = {
    {"bar", FigureKind::Pressure, 80, "80.00", "bar"},
    {"si", FigureKind::Pressure, 80, "8000", "kPa"},
    {"us", FigureKind::Pressure, 80, "1160", "psia"},
    {"si", FigureKind::Pressure, 0.07, "7.000", "kPa"},
    {"us", FigureKind::Pressure, 0.07, "1.015", "psia"},
    {"si", FigureKind::Temperature, 480, "753.1", "K"},  // 753.15 lies just below in binary
    {"us", FigureKind::Temperature, 480, "896.0", "°F"},
    {"us", FigureKind::SpecificEnergy, 3348.27, "1439.5", "Btu/lb"},
    {"us", FigureKind::SpecificEntropy, 6.65853, "1.5904", "Btu/lb °R"},
    {"us", FigureKind::SpecificVolume, 0.0403378, "0.64615", "ft3/lb"},
    {"us", FigureKind::MassFlow, 1, "7936.6", "lb/h"},
    {"us", FigureKind::Power, 1088.72, "1460.0", "hp"},
    {"si", FigureKind::Power, 1088.72, "1088.7", "kW"},
    {"us", FigureKind::Quality, 0.87018, "0.8702", ""},
    {"us", FigureKind::Efficiency, 0.85, "85.00", "%"},
};

TEST(ReadableNumber, FiguresInEachUnitSystem)
{
    for (const FigureCase& c : kFigures) {
        const UnitSystem units = *UnitPresetNamed(c.units);
        EXPECT_EQ(ReadableFigure(c.base, c.kind, units, '.'), c.text) << c.units << " " << c.base;
        EXPECT_EQ(ReadableUnit(c.kind, units), c.unit) << c.units << " " << c.base;
    }
    UnitSystem megawatts;
    megawatts[Quantity::Power] = Unit::MW;
    EXPECT_EQ(ReadableFigure(1088.72, FigureKind::Power, megawatts, '.'), "1.0887");
}

}  // namespace
}  // namespace quorix
