// The electric figures of a case as the reports name them (command line,
// batch, Python): the efficiencies to the terminals, the electric power, the
// steam and heat rates and the feedwater's enthalpy, with what the rates are
// per and where the feedwater's enthalpy came from.
#pragma once

#include <array>
#include <string_view>

#include "app/core/cases/turbinecase.h"
#include "app/core/text/texts.h"

namespace quorix {

struct ElectricQuantity {
    std::string_view key;        // json key and csv column, in the window's units
    TextId label;
    Quantity quantity;           // Ratio for the rates, in their own units
    std::string_view rateUnit;   // the rates' unit, in every unit system
    double (*value)(const TurbineRun& run);  // with run.electric
};

inline constexpr std::array<ElectricQuantity, 6> kElectricQuantities = {{
    {"eta_mechanical", TextId::MechanicalEfficiency, Quantity::Ratio, "",
     [](const TurbineRun& run) { return run.inputs.electric->etaMechanical; }},
    {"eta_generator", TextId::GeneratorEfficiency, Quantity::Ratio, "",
     [](const TurbineRun& run) { return run.inputs.electric->etaGenerator; }},
    {"electric_power_kW", TextId::ElectricPower, Quantity::Power, "",
     [](const TurbineRun& run) { return run.electric->electricPower; }},
    {"steam_rate_kg_kWh", TextId::SteamRate, Quantity::Ratio, "kg/kWh",
     [](const TurbineRun& run) { return run.electric->steamRate; }},
    {"heat_rate_kJ_kWh", TextId::HeatRate, Quantity::Ratio, "kJ/kWh",
     [](const TurbineRun& run) { return run.electric->heatRate; }},
    {"feedwater_h_kJ_kg", TextId::FeedwaterEnthalpy, Quantity::SpecificEnergy, "",
     [](const TurbineRun& run) { return run.electric->feedwaterH; }},
}};

// What the rates are per ("electric" or "shaft") and where the feedwater's
// enthalpy came from ("saturated_liquid_p2" or "given"), as json values.
inline constexpr std::string_view kRatesPerKey = "rates_per";
inline constexpr std::string_view kFeedwaterKey = "feedwater";

inline std::string_view RatesPer(const ElectricInputs& e) { return e.perElectricPower ? "electric" : "shaft"; }
inline TextId RatesPerText(const ElectricInputs& e)
{
    return e.perElectricPower ? TextId::RatesPerElectricPower : TextId::RatesPerShaftPower;
}
inline bool FeedwaterAtOutlet(const ElectricInputs& e) { return e.feedwater.source == FeedwaterSource::SaturatedAtOutlet; }
inline std::string_view FeedwaterOrigin(const ElectricInputs& e)
{
    return FeedwaterAtOutlet(e) ? "saturated_liquid_p2" : "given";
}
inline TextId FeedwaterOriginText(const ElectricInputs& e)
{
    return FeedwaterAtOutlet(e) ? TextId::FeedwaterSaturatedAtOutlet : TextId::FeedwaterGiven;
}

// The figure in the units (the rates as they are).
inline double ElectricValueIn(const ElectricQuantity& quantity, const TurbineRun& run, const UnitSystem& units)
{
    return units.FromBase(quantity.quantity, quantity.value(run));
}

}  // namespace quorix
