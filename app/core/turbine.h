// Steady-state performance of an adiabatic steam turbine.
#pragma once

#include <string>

#include "steam/dtvpglob.h"
#include "steam/faults.h"

namespace quorix {

using steam::TSteamState;

// The window's units outside, the library's inside.
inline constexpr double kBarPerMPa = 10.0;
inline constexpr double kCm3PerGramPerM3PerKg = 1000.0;  // cm3/g in one m3/kg

// Upper limits that the window applies to the inlet before calculating.
inline constexpr double kInletPressureLimit = 190.0;      // bar
inline constexpr double kInletTemperatureLimit = 1300.0;  // °C

struct TTurbineResult {
    TSteamState Estado1;   // inlet
    TSteamState Estado2s;  // isentropic outlet
    TSteamState Estado2;   // actual outlet
    double Wesp = 0.0;     // specific work, kJ/kg
    double mvap = 0.0;     // steam mass flow, kg/s
    double W = 0.0;        // shaft power, kW
    double Irr = 0.0;      // irreversibility, kW, never negative
    double ef2L = 0.0;     // second-law efficiency
    // Region codes of the three states, as the evaluation chose them.
    int Region1 = 0;
    int Region2s = 0;
    int Region2 = 0;
};

// Pressures in bar, temperature in °C. With PowerGiven the flow is computed
// from W, otherwise the power from mvap. Throws steam::FloatingPointFault and
// steam::PressureOutOfRange.
TTurbineResult CalcTurbine(double p1, double T1, double p2, double efis, double mvap, double W,
                           bool PowerGiven);

// "Pressão fora da faixa válida: 0.006109 a 190 bar", with the given decimal separator.
std::string PressureRangeMessage(char decimalSeparator);

}  // namespace quorix
