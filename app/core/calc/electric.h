// The turbine's shaft power at the generator's terminals, and the steam and
// heat rates that a plant quotes per kWh of it.
#pragma once

#include "app/core/units/unitsystem.h"

namespace quorix {

// Where the feedwater's enthalpy, for the heat rate, comes from: by default a
// condensing turbine's condensate, the saturated liquid at the outlet
// pressure (no pump work).
enum class FeedwaterSource { SaturatedAtOutlet, PressureTemperature, Enthalpy };

struct Feedwater {
    FeedwaterSource source = FeedwaterSource::SaturatedAtOutlet;
    double p = 0.0;  // bar, with PressureTemperature
    double T = 0.0;  // °C, with PressureTemperature
    double h = 0.0;  // kJ/kg, with Enthalpy
};

// The efficiencies between the shaft and the terminals, and the feedwater.
// With both efficiencies 1 the electric power is the shaft power.
struct ElectricInputs {
    double etaMechanical = 1.0;
    double etaGenerator = 1.0;
    bool electricPowerGiven = false;  // a given power is the terminals' (TurbineInputs::W)
    bool perElectricPower = false;    // the rates per electric power (an efficiency or that power given)
    Feedwater feedwater;
};

// The figures, in the window's units but for the rates. With no power (a
// throttle, an efficiency of 0) there is no rate per kWh: the rates are then
// NaN, which the reports leave out.
struct ElectricFigures {
    double electricPower = 0.0;  // kW
    double steamRate = 0.0;      // kg/kWh, per electric or shaft power; NaN without power
    double heatRate = 0.0;       // kJ/kWh, likewise
    double feedwaterH = 0.0;     // kJ/kg
};

inline double ElectricPower(double shaftPower, const ElectricInputs& e)
{
    return shaftPower * e.etaMechanical * e.etaGenerator;
}

inline double ShaftPower(double electricPower, const ElectricInputs& e)
{
    return electricPower / (e.etaMechanical * e.etaGenerator);
}

// kg/kWh: flow kg/s over power kW, an hour's worth (a kWh is 3600 kJ).
inline double SteamRate(double flow, double power) { return flow * kSecondsPerHour / power; }

// kJ/kWh: the heat that the steam takes up from feedwater to inlet, per kWh.
inline double HeatRate(double flow, double h1, double feedwaterH, double power)
{
    return flow * (h1 - feedwaterH) * kSecondsPerHour / power;
}

}  // namespace quorix
