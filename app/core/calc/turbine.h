// Steady-state performance of an adiabatic steam turbine.
#pragma once

#include "app/core/calc/formulation.h"
#include "app/core/units/units.h"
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
    // With IF97, the IF97 region (1 to 5) of each state; 0 with the 1969 formulation.
    int If97Region1 = 0;
    int If97Region2s = 0;
    int If97Region2 = 0;
    Formulation formulation = Formulation::Kkh1969;  // that calculated the states
};

// Pressures in bar, temperature in °C. With PowerGiven the flow is computed
// from W, otherwise the power from mvap. Throws steam::FloatingPointFault,
// steam::PressureOutOfRange, steam::RedundantSystem, and steam::NotConverged
// when a state's solve stopped at its iteration limit.
TTurbineResult CalcTurbine(double p1, double T1, double p2, double efis, double mvap, double W,
                           bool PowerGiven);

// The same with the given formulation; with Formulation::Kkh1969 it is the
// call above, bit for bit. IF97 throws as the 1969 formulation does for the
// admitted pressures and the turbine's formulas, and if97::OutOfValidity or
// if97::SolverFailure for a state that IF97 does not give (see turbineif97.h).
TTurbineResult CalcTurbine(double p1, double T1, double p2, double efis, double mvap, double W,
                           bool PowerGiven, Formulation formulation);

// The same with the inlet given by p1 and the property of inletMode, as
// CalcState takes it: steam::kModeTemperature (°C, the call above, bit for
// bit), kModeEnthalpy (kJ/kg) or kModeQuality (a wet inlet, its entropy the
// mixture's). The 1969 formulation throws steam::QualityOutOfRange for a
// quality outside 0..1, IF97 if97::OutOfValidity.
TTurbineResult CalcTurbineFrom(int inletMode, double p1, double inletValue, double p2, double efis, double mvap,
                               double W, bool PowerGiven, Formulation formulation);

// The inlet and the isentropic outlet alone (Estado1, Estado2s and their
// regions), as CalcTurbineFrom finds them, bit for bit, and throwing as it
// does for them: an efficiency from a measured outlet needs no outlet state
// of its own.
TTurbineResult CalcIsentropicFrom(int inletMode, double p1, double inletValue, double p2, Formulation formulation);

}  // namespace quorix
