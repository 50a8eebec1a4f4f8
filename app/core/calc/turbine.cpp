#include "turbine.h"

#include <array>

#include "app/core/calc/turbineif97.h"
#include "steam/dtvp03.h"
#include "steam/fpfault.h"

namespace quorix {

namespace {

using steam::CheckedStep;

double ToMPa(double bar)
{
    return CheckedStep([](double bar) { return bar / kBarPerMPa; }, bar);
}

}  // namespace

TTurbineResult CalcTurbine(double p1, double T1, double p2, double efis, double mvap, double W,
                           bool PowerGiven)
{
    steam::ClearFpFaults();
    TTurbineResult r;

    r.Estado1 = steam::GivenState(steam::kModeTemperature, ToMPa(p1), T1);
    steam::CalcConvergedState(steam::kModeTemperature, r.Region1, r.Estado1);

    r.Estado2s = steam::GivenState(steam::kModeEntropy, ToMPa(p2), r.Estado1.s());
    steam::CalcConvergedState(steam::kModeEntropy, r.Region2s, r.Estado2s);

    // Each formula is a step of its own, so that the first fault is the one reported.
    const auto [Wesp, h2] = CheckedStep(
        [](double h1, double h2s, double efis) {
            const double Wesp = (h1 - h2s) * efis;
            return std::array{Wesp, h1 - Wesp};
        },
        r.Estado1.h(), r.Estado2s.h(), efis);

    r.Estado2 = steam::GivenState(steam::kModeEnthalpy, ToMPa(p2), h2);
    steam::CalcConvergedState(steam::kModeEnthalpy, r.Region2, r.Estado2);

    if (PowerGiven)
        mvap = CheckedStep([](double W, double Wesp) { return W / Wesp; }, W, Wesp);
    else
        W = CheckedStep([](double mvap, double Wesp) { return mvap * Wesp; }, mvap, Wesp);
    const double Irr = CheckedStep(
        [](double ex1, double ex2, double mvap, double W) {
            double Irr = (ex1 - ex2) * mvap - W;
            if (Irr < 0.0)
                Irr = 0.0;
            return Irr;
        },
        r.Estado1.ex(), r.Estado2.ex(), mvap, W);

    r.Wesp = Wesp;
    r.mvap = mvap;
    r.W = W;
    r.Irr = Irr;
    r.ef2L = CheckedStep([](double W, double Irr) { return W / (W + Irr); }, W, Irr);
    return r;
}

TTurbineResult CalcTurbine(double p1, double T1, double p2, double efis, double mvap, double W,
                           bool PowerGiven, Formulation formulation)
{
    if (formulation == Formulation::If97)
        return CalcTurbineIf97(p1, T1, p2, efis, mvap, W, PowerGiven);
    return CalcTurbine(p1, T1, p2, efis, mvap, W, PowerGiven);
}

}  // namespace quorix
