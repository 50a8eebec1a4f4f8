// The figures of the calculation as the reports show them (command line,
// saved studies, Python): states in chosen units, and the tables naming each figure.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/core/text/texts.h"
#include "app/core/calc/turbine.h"
#include "app/core/units/units.h"
#include "app/core/units/unitsystem.h"
#include "steam/dtvpglob.h"

namespace quorix {

// A state of water in bar, °C, m3/kg, kJ/kg and kJ/(kg K), with its region
// code, and with IF97 its IF97 region.
struct StateFigures {
    double p_bar = 0.0;
    double t_C = 0.0;
    double v_m3_kg = 0.0;
    double u_kJ_kg = 0.0;
    double h_kJ_kg = 0.0;
    double s_kJ_kgK = 0.0;
    double ex_kJ_kg = 0.0;
    double x = 0.0;  // quality value, below 0 or above 1 outside the wet region
    int region = 0;
    Formulation formulation = Formulation::Kkh1969;
    int if97Region = 0;  // 1 to 5 with IF97; 0 with the 1969 formulation
};

StateFigures InWindowUnits(const steam::TSteamState& state, int region);

// The figures in the system's units; the window's are left as they are.
StateFigures InUnits(StateFigures figures, const UnitSystem& units);

struct StateQuantity {
    std::string_view key;  // json key and csv column
    TextId label;          // text label, shown with its unit
    Quantity quantity;
    std::size_t slot;      // in the library's state record
    double StateFigures::*member;
};

inline constexpr std::array<StateQuantity, 8> kStateQuantities = {{
    {"p_bar", TextId::Pressure, Quantity::Pressure, TSteamState::ip, &StateFigures::p_bar},
    {"t_C", TextId::Temperature, Quantity::Temperature, TSteamState::it, &StateFigures::t_C},
    {"v_m3_kg", TextId::SpecificVolume, Quantity::SpecificVolume, TSteamState::iv,
     &StateFigures::v_m3_kg},
    {"u_kJ_kg", TextId::InternalEnergy, Quantity::SpecificEnergy, TSteamState::iu,
     &StateFigures::u_kJ_kg},
    {"h_kJ_kg", TextId::Enthalpy, Quantity::SpecificEnergy, TSteamState::ih,
     &StateFigures::h_kJ_kg},
    {"s_kJ_kgK", TextId::Entropy, Quantity::SpecificEntropy, TSteamState::is,
     &StateFigures::s_kJ_kgK},
    {"ex_kJ_kg", TextId::FlowExergy, Quantity::SpecificEnergy, TSteamState::iex,
     &StateFigures::ex_kJ_kg},
    {"x", TextId::Quality, Quantity::Ratio, TSteamState::ix, &StateFigures::x},
}};
inline constexpr std::string_view kRegionKey = "region";
inline constexpr std::string_view kRegionNameKey = "region_name";  // json only
// Keys and columns that the reports add with IF97 only, so that the 1969
// formulation's stay as they were, and the formulation's key (with either).
inline constexpr std::string_view kIf97RegionKey = "if97_region";
inline constexpr std::string_view kFormulationKey = "formulation";

struct TurbineState {
    std::string_view key;
    TextId title;
    steam::TSteamState TTurbineResult::*member;
    int TTurbineResult::*region;
    int TTurbineResult::*if97Region;
};

inline constexpr std::array<TurbineState, 3> kTurbineStates = {{
    {"inlet", TextId::InletState, &TTurbineResult::Estado1, &TTurbineResult::Region1,
     &TTurbineResult::If97Region1},
    {"outlet_isentropic", TextId::IsentropicOutletState, &TTurbineResult::Estado2s,
     &TTurbineResult::Region2s, &TTurbineResult::If97Region2s},
    {"outlet", TextId::OutletState, &TTurbineResult::Estado2, &TTurbineResult::Region2,
     &TTurbineResult::If97Region2},
}};

// Figures of the turbine, which the calculation gives in the window's units.
struct TurbineQuantity {
    std::string_view key;
    TextId label;
    Quantity quantity;
    double TTurbineResult::*member;
};

inline constexpr std::array<TurbineQuantity, 5> kTurbineQuantities = {{
    {"specific_work_kJ_kg", TextId::SpecificWork, Quantity::SpecificEnergy, &TTurbineResult::Wesp},
    {"flow_kg_s", TextId::SteamFlow, Quantity::MassFlow, &TTurbineResult::mvap},
    {"power_kW", TextId::Power, Quantity::Power, &TTurbineResult::W},
    {"irreversibility_kW", TextId::Irreversibility, Quantity::Power, &TTurbineResult::Irr},
    {"second_law_efficiency", TextId::SecondLawEfficiency, Quantity::Ratio, &TTurbineResult::ef2L},
}};

inline StateFigures TurbineStateFigures(const TTurbineResult& result, const TurbineState& which)
{
    StateFigures figures = InWindowUnits(result.*which.member, result.*which.region);
    figures.formulation = result.formulation;
    figures.if97Region = result.*which.if97Region;
    return figures;
}

// Throws the overflow (steam::FloatingPointFault) that a case's result is
// when one of its figures, finite in the window's units, is not in the
// units: the calculation faults on its own overflows, but a larger unit
// (lb/h, hp) can take a finite figure past the largest double. A figure
// that is none (the quality's NaN above the critical pressure) stays so.
void CheckFiniteIn(const StateFigures& figures, const UnitSystem& units);
void CheckFiniteIn(const TTurbineResult& result, const UnitSystem& units);

// Appends the shortest text that reads back to the same double (json and csv).
void AppendShortestNumber(std::string& out, double value);

}  // namespace quorix
