// A designed turbine off its design point: each section passes its flow by
// Stodola's cone law, ṁ = K · sqrt((p_in² − p_out²) / (p_in · v_in)), K
// fixed by the design's calculation. The last pressure is given; the other
// pressures follow from the flows, from the back. The inlet is throttled
// at constant enthalpy from the design inlet pressure, or its pressure
// slides at the design inlet temperature (a wet inlet at its quality).
#pragma once

#include <array>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/expansion/expansion.h"
#include "app/core/text/numbertext.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

enum class Governing { Throttle, Sliding };

// "throttle" and "sliding", as the front ends name them.
std::string_view GoverningName(Governing governing);
std::optional<Governing> GoverningNamed(std::string_view name);

// What sets the operating point: the inlet flow (kg/s), the power (kW, the
// shaft's or the terminals'), or the load, the inlet flow over the design's.
enum class OffDesignGiven { Flow, Power, ElectricPower, Load };

// A part-load characteristic: η/η_design against ṁ/ṁ_design of a section,
// points in increasing flow ratio, interpolated linearly between them and
// refused outside them.
using CharacteristicPoint = std::array<double, 2>;  // {ṁ/ṁ_design, η/η_design}
using Characteristic = std::vector<CharacteristicPoint>;

struct OffDesignInputs {
    OffDesignGiven given = OffDesignGiven::Load;
    double value = 1.0;
    Governing governing = Governing::Throttle;
    std::optional<double> lastPressure;  // bar; the design's without
    // Per section (empty, or one each): an extraction in kg/s; without, the
    // design's fraction of the section's flow.
    std::vector<std::optional<double>> extractions;
    // None: the design efficiencies; one: for every section; or one per
    // section (an empty one keeps that section's).
    std::vector<Characteristic> characteristics;
};

struct OffDesignRun {
    ExpansionRun run;       // the first section's inlet after the valve
    double load = 0.0;      // the inlet flow over the design's
    Governing governing = Governing::Throttle;
    double valveInlet = 0.0;    // bar, the design inlet pressure (sliding: the inlet's)
    double valveOutlet = 0.0;   // bar
    double throttleLoss = 0.0;  // kW, the exergy the valve destroys
    int expansions = 0;         // forward calculations of the whole expansion
};

// Each section's cone constant from the design's inlet and outlet
// pressures, inlet volume and flow (bar, m3/kg, kg/s).
std::vector<double> ConeConstants(const ExpansionRun& design);

// The inlet pressure that passes `flow` to outlet pressure p2 through a
// section of constant K, for an inlet whose p · v is pv (bar · m3/kg).
double ConeInletPressure(double K, double flow, double p2, double pv);

// η/η_design at a flow ratio; throws ExpansionRefused (naming `section`,
// from 1) outside the characteristic's range or for a characteristic of
// fewer than two points, flow ratios not increasing or a ratio not above zero.
double CharacteristicAt(const Characteristic& characteristic, double flowRatio, std::size_t section);

// The turbine at the operating point. Refusals: a flow not above zero, a
// last pressure not above zero, a throttled inlet that would need more
// than the design inlet pressure, an inlet pressure that the formulation
// holds at its limit, a characteristic outside its range; the expansion's
// own failures as RunExpansion reports them.
OffDesignRun RunOffDesign(const ExpansionRun& design, const OffDesignInputs& inputs, const UnitSystem& resultUnits = {});

// The Willans line, power = slope · (flow − noLoadFlow), fitted by least
// squares (kJ/kg, kg/s). Throws ExpansionRefused with fewer than two
// different flows.
struct WillansLine {
    double slope = 0.0;
    double noLoadFlow = 0.0;
};
WillansLine FitWillans(std::span<const double> flows, std::span<const double> powers);

// The turbine over a range of loads: each point's run or its failure, and
// the Willans line through the points that ran (none with fewer than two).
struct LoadPoint {
    double load = 0.0;
    std::optional<OffDesignRun> run;
    std::exception_ptr failure;
};
struct LoadTable {
    std::vector<LoadPoint> points;
    std::optional<WillansLine> willans;
};
LoadTable RunLoadRange(const ExpansionRun& design, OffDesignInputs inputs, std::span<const double> loads,
                       const UnitSystem& resultUnits = {});

// A load's failure as the command line words it, in the units, its numbers
// with the separator (a point for the command line, the window's in its report).
std::string LoadFailureMessage(const LoadPoint& point, const UnitSystem& units, char decimalSeparator = kDecimalPoint);

// The figures of a range of loads, each point's: key and column (in the
// window's units), label, kind (Ratio for the rates, in their own units).
struct LoadColumn {
    std::string_view key;
    TextId label;
    Quantity quantity;
    std::string_view rateUnit;  // the rates' unit, in every unit system
    double (*value)(const OffDesignRun& point);
};
inline constexpr LoadColumn kLoadColumns[] = {
    {"load", TextId::Load, Quantity::Ratio, "", [](const OffDesignRun& r) { return r.load; }},
    {"flow_kg_s", TextId::SteamFlow, Quantity::MassFlow, "",
     [](const OffDesignRun& r) { return r.run.sections.front().run.result.mvap; }},
    {"power_kW", TextId::Power, Quantity::Power, "", [](const OffDesignRun& r) { return r.run.W; }},
    {"electric_power_kW", TextId::ElectricPower, Quantity::Power, "",
     [](const OffDesignRun& r) { return r.run.electric.electricPower; }},
    {"steam_rate_kg_kWh", TextId::SteamRate, Quantity::Ratio, "kg/kWh",
     [](const OffDesignRun& r) { return r.run.electric.steamRate; }},
    {"heat_rate_kJ_kWh", TextId::HeatRate, Quantity::Ratio, "kJ/kWh",
     [](const OffDesignRun& r) { return r.run.electric.heatRate; }},
    {"p_valve_out_bar", TextId::ValveOutletPressure, Quantity::Pressure, "",
     [](const OffDesignRun& r) { return r.valveOutlet; }},
    {"exhaust_moisture", TextId::ExhaustMoisture, Quantity::Ratio, "",
     [](const OffDesignRun& r) { return r.run.exhaustMoisture; }},
    {"throttle_loss_kW", TextId::ThrottleLoss, Quantity::Power, "", [](const OffDesignRun& r) { return r.throttleLoss; }},
};

// The loads from `from` to `to` (included when the steps reach it to within
// rounding) in steps of `step`; throws ExpansionRefused unless
// 0 < from <= to and step > 0, or for more than kMaxLoadPoints.
inline constexpr std::size_t kMaxLoadPoints = 10000;
std::vector<double> LoadSteps(double from, double to, double step);

}  // namespace quorix
