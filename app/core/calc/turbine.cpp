#include "turbine.h"

#include "app/core/calc/turbineif97.h"
#include "app/core/calc/turbinesteps.h"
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

    const auto [Wesp, h2] = turbinestep::WorkAndOutletEnthalpy(r.Estado1.h(), r.Estado2s.h(), efis);

    r.Estado2 = steam::GivenState(steam::kModeEnthalpy, ToMPa(p2), h2);
    steam::CalcConvergedState(steam::kModeEnthalpy, r.Region2, r.Estado2);

    turbinestep::FlowPowerAndExergy(r, Wesp, mvap, W, PowerGiven);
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
