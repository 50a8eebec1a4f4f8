#include "inputlimits.h"

#include <string>

#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "steam/faults.h"
#include "app/core/text/shortestnumber.h"

namespace quorix {

namespace {

// A pressure (MPa) that the formulation accepts; it refuses any other
// itself, and that message comes first.
bool Admitted(double p, Formulation formulation) { return p >= steam::kPressureMin && p <= PressureMax(formulation); }

constexpr int kTemperatureDigits = 6;  // 1573.15 K, 32.018 °F

}  // namespace

std::string TemperatureRangeMessage(Unit unit, char separator)
{
    if (IsBaseUnit(unit))
        return FillText(Text(TextId::TemperatureOutOfRange),
                        {ShortestNumber(kTemperatureMin), ShortestNumber(kTemperatureMax),
                         UnitSymbol(Quantity::Temperature)});
    const auto text = [&](double celsius) {
        // No temperature heeds the atmosphere.
        return NumberText(FromBaseUnit(unit, celsius, kStandardAtmosphereBar), std::chars_format::general,
                          kTemperatureDigits, separator);
    };
    return FillText(Text(TextId::TemperatureOutOfRange), {text(kTemperatureMin), text(kTemperatureMax), UnitSymbol(unit)});
}

NotAnExpansion::NotAnExpansion() : Refusal(std::string(Text(TextId::NotAnExpansion))) {}

TemperatureOutOfRange::TemperatureOutOfRange()
    : Refusal(TemperatureRangeMessage(Unit::Celsius, kDecimalPoint)) {}

EfficiencyOutOfRange::EfficiencyOutOfRange(TextId message) : Refusal(std::string(Text(message))) {}

void CheckIsentropicEfficiency(double efis)
{
    if (!(efis >= 0.0 && efis <= 1.0))
        throw EfficiencyOutOfRange(TextId::IsentropicEfficiencyRange);
}

void CheckElectricEfficiencies(double etaMechanical, double etaGenerator)
{
    if (!(etaMechanical > 0.0 && etaMechanical <= 1.0))
        throw EfficiencyOutOfRange(TextId::MechanicalEfficiencyRange);
    if (!(etaGenerator > 0.0 && etaGenerator <= 1.0))
        throw EfficiencyOutOfRange(TextId::GeneratorEfficiencyRange);
}

void CheckExpansion(double p1, double p2, Formulation formulation)
{
    // Compared in the library's unit, as the calculation takes them: two
    // pressures a bit apart in bar can round to the same MPa.
    const double inlet = FromWindowUnits(Quantity::Pressure, p1);
    const double outlet = FromWindowUnits(Quantity::Pressure, p2);
    if (Admitted(inlet, formulation) && Admitted(outlet, formulation) && !(outlet < inlet))
        throw NotAnExpansion();
}

void CheckTemperature(double t)
{
    if (!(t >= kTemperatureMin && t <= kTemperatureMax))
        throw TemperatureOutOfRange();
}

void CheckStateTemperature(const steam::TSteamState& state, int region)
{
    if (region != steam::kWetMixture)
        CheckTemperature(state.t());
}

}  // namespace quorix
