// States of water from IAPWS-IF97 in the property library's record and
// units (v in cm3/g, t in °C, p in MPa), with the same definitions as the
// 1969 formulation: the flow exergy against the dead state of 1.01325 bar
// and 298.15 K (here evaluated with IF97), the (meta-)quality
// x = (h - h')/(h'' - h') at the state's pressure in every region, and the
// product's region code.
#pragma once

#include "if97/if97.h"
#include "steam/dtvpglob.h"

namespace quorix {

// The dead state, 1.01325 bar and 298.15 K.
inline constexpr double kDeadStatePressure = 0.101325;  // MPa

struct If97DeadState {
    double h0;  // kJ/kg
    double s0;  // kJ/(kg K)
};

// Evaluated once, at the first call.
const If97DeadState& DeadStateIf97();

// The product's region code of an IF97 state, mirroring the 1969 rule with
// IF97's own critical temperature: 4 (kSupercritical) at or above
// 647.096 K; else 2 for a liquid-vapour mixture, 1 for a liquid-like state
// (region 1, region 3 at v <= vc) and 3 for a vapour-like one.
int ProductRegion(const if97::State& state);

// The state in the library's record, its quality from the saturated
// enthalpies at its pressure (hLiquid < hVapour); NaN for both gives a NaN
// quality (above the critical pressure, where there is no dome).
steam::TSteamState If97Record(const if97::State& state, double hLiquid, double hVapour);

// IF97's state at p (MPa) given by the property of mode, as below, as IF97
// gives it (T in K).
if97::State If97StateOf(int mode, double p, double value);

struct If97Evaluated {
    steam::TSteamState state;
    int region = 0;      // the product's code
    int if97Region = 0;  // 1 to 5
};

// The state at p (MPa) given by the property of mode: kModeTemperature (°C),
// kModeEnthalpy (kJ/kg), kModeEntropy (kJ/(kg K)) or kModeQuality (0 to 1),
// over IF97's whole range; the given temperature is kept as given. Throws
// if97::OutOfValidity and if97::SolverFailure; std::logic_error for
// another mode, which no caller may give.
If97Evaluated CalcStateIf97(int mode, double p, double value);

}  // namespace quorix
