// Steady-state performance of an adiabatic steam turbine.
#pragma once

#include "app/core/units.h"
#include "steam/dtvpglob.h"
#include "steam/faults.h"

namespace quorix {

using steam::TSteamState;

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
// from W, otherwise the power from mvap. Throws steam::FloatingPointFault,
// steam::PressureOutOfRange, steam::RedundantSystem, and steam::NotConverged
// when a state's solve stopped at its iteration limit.
TTurbineResult CalcTurbine(double p1, double T1, double p2, double efis, double mvap, double W,
                           bool PowerGiven);

}  // namespace quorix
