#include "inputlimits.h"

#include <string>

#include "app/core/texts.h"
#include "steam/faults.h"
#include "steam/shortestnumber.h"

namespace quorix {

namespace {

// A pressure (MPa) that the property library accepts; it refuses any other
// itself, and that message comes first.
bool Admitted(double p) { return p >= steam::kPressureMin && p <= steam::kPressureMax; }

std::string TemperatureRangeMessage()
{
    return FillText(Text(TextId::TemperatureOutOfRange),
                    {steam::ShortestNumber(kTemperatureMin), steam::ShortestNumber(kTemperatureMax),
                     UnitSymbol(Quantity::Temperature)});
}

}  // namespace

NotAnExpansion::NotAnExpansion() : std::invalid_argument(std::string(Text(TextId::NotAnExpansion))) {}

TemperatureOutOfRange::TemperatureOutOfRange() : std::invalid_argument(TemperatureRangeMessage()) {}

void CheckExpansion(double p1, double p2)
{
    // Compared in the library's unit, as the calculation takes them: two
    // pressures a bit apart in bar can round to the same MPa.
    const double inlet = FromWindowUnits(Quantity::Pressure, p1);
    const double outlet = FromWindowUnits(Quantity::Pressure, p2);
    if (Admitted(inlet) && Admitted(outlet) && !(outlet < inlet))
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
