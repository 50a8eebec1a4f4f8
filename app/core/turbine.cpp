/*
 * Solves an adiabatic turbine through three steam states: the inlet from pressure and temperature,
 * the isentropic outlet at the inlet's entropy, and the actual outlet at the enthalpy the
 * efficiency leaves. Each arithmetic step sits between steam::BeginFpStep and EndFpStep, which are
 * given that step's inputs and results.
 */
#include "turbine.h"

#include "steam/dtvp03.h"
#include "steam/fpfault.h"

namespace quorix {

namespace {

// The library takes MPa, so 40 bar becomes 4 MPa.
double ToMPa(double bar)
{
    steam::BeginFpStep(bar);
    const double mpa = bar / kBarPerMPa;
    steam::EndFpStep(mpa);
    return mpa;
}

}  // namespace

TTurbineResult CalcTurbine(double p1, double T1, double p2, double efis, double mvap, double W,
                           bool PowerGiven)
{
    steam::ClearFpFaults();
    TTurbineResult r;

    r.Estado1 = steam::GivenState(steam::kModeTemperature, ToMPa(p1), T1);
    steam::CalcState(steam::kModeTemperature, r.Region1, r.Estado1);

    r.Estado2s = steam::GivenState(steam::kModeEntropy, ToMPa(p2), r.Estado1.s());
    steam::CalcState(steam::kModeEntropy, r.Region2s, r.Estado2s);

    double h1 = r.Estado1.h(), h2s = r.Estado2s.h();
    steam::BeginFpStep(h1, h2s, efis);
    // With h1 3200, h2s 2400 and efis 0.8, Wesp is 640 kJ/kg and h2 is 2560.
    const double Wesp = (h1 - h2s) * efis;
    const double h2 = h1 - Wesp;
    steam::EndFpStep(Wesp, h2);

    r.Estado2 = steam::GivenState(steam::kModeEnthalpy, ToMPa(p2), h2);
    steam::CalcState(steam::kModeEnthalpy, r.Region2, r.Estado2);

    // Flow or power, irreversibility and efficiency, each checked on its own so
    // that the first fault is the one reported.
    double wesp = Wesp;
    steam::BeginFpStep(wesp, mvap, W);
    // For example, 640 kW at 640 kJ/kg gives 1 kg/s.
    if (PowerGiven)
        mvap = W / wesp;
    else
        W = mvap * wesp;
    steam::EndFpStep(mvap, W);

    double ex1 = r.Estado1.ex(), ex2 = r.Estado2.ex();
    steam::BeginFpStep(ex1, ex2, mvap, W);
    double Irr = (ex1 - ex2) * mvap - W;
    // Holding this at zero keeps ef2L at or below one whenever W is positive.
    if (Irr < 0.0)
        Irr = 0.0;
    steam::EndFpStep(Irr);

    steam::BeginFpStep(W, Irr);
    const double ef2L = W / (W + Irr);
    steam::EndFpStep(ef2L);

    r.Wesp = Wesp;
    r.mvap = mvap;
    r.W = W;
    r.Irr = Irr;
    r.ef2L = ef2L;
    return r;
}

// Splices the caller's decimal separator into the lower bound.
std::string PressureRangeMessage(char decimalSeparator)
{
    return std::string("Pressão fora da faixa válida: 0") + decimalSeparator + "006109 a 190 bar";
}

}  // namespace quorix
