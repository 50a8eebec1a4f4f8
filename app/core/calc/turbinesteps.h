// The turbine's own formulas, after its states are known, each a checked
// step of its own so that the first fault is the one reported (see
// steam/fpfault.h). CalcTurbine uses them with either formulation.
#pragma once

#include <array>

#include "app/core/calc/turbine.h"
#include "steam/fpfault.h"

namespace quorix::turbinestep {

// {Wesp, h2}: the specific work and the outlet enthalpy, kJ/kg.
inline std::array<double, 2> WorkAndOutletEnthalpy(double h1, double h2s, double efis)
{
    return steam::CheckedStep(
        [](double h1, double h2s, double efis) {
            const double Wesp = (h1 - h2s) * efis;
            return std::array{Wesp, h1 - Wesp};
        },
        h1, h2s, efis);
}

inline double FlowFromPower(double W, double Wesp)
{
    return steam::CheckedStep([](double W, double Wesp) { return W / Wesp; }, W, Wesp);
}

inline double PowerFromFlow(double mvap, double Wesp)
{
    return steam::CheckedStep([](double mvap, double Wesp) { return mvap * Wesp; }, mvap, Wesp);
}

// Exergy destroyed per unit time, kW, clamped at zero.
inline double Irreversibility(double ex1, double ex2, double mvap, double W)
{
    return steam::CheckedStep(
        [](double ex1, double ex2, double mvap, double W) {
            double Irr = (ex1 - ex2) * mvap - W;
            if (Irr < 0.0)
                Irr = 0.0;
            return Irr;
        },
        ex1, ex2, mvap, W);
}

inline double SecondLawEfficiency(double W, double Irr)
{
    return steam::CheckedStep([](double W, double Irr) { return W / (W + Irr); }, W, Irr);
}

// From the specific work on, alike for either formulation: the flow or the
// power that was not given, the irreversibility and the second-law efficiency.
inline void FlowPowerAndExergy(TTurbineResult& r, double Wesp, double mvap, double W, bool PowerGiven)
{
    if (PowerGiven)
        mvap = FlowFromPower(W, Wesp);
    else
        W = PowerFromFlow(mvap, Wesp);
    r.Irr = Irreversibility(r.Estado1.ex(), r.Estado2.ex(), mvap, W);
    r.Wesp = Wesp;
    r.mvap = mvap;
    r.W = W;
    r.ef2L = SecondLawEfficiency(W, r.Irr);
}

}  // namespace quorix::turbinestep
