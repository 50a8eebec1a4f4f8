/*
 * Calculates a turbine with either formulation. CalcTurbineFrom and CalcIsentropicFrom hand IF97
 * to turbineif97 and keep the 1969 path here. That path solves the inlet, then the isentropic
 * outlet at p2 with the inlet's entropy, then the actual outlet from the enthalpy that the
 * efficiency gives. The shared turbine steps then fill in flow, power and exergy. The 1969 path
 * leaves the If97Region fields at 0 and formulation at Kkh1969.
 */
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

// The inlet and the isentropic outlet: the calculation's first part.
TTurbineResult Isentropic1969(int inletMode, double p1, double inletValue, double p2)
{
    // Cleared first, so that fault flags left by earlier work are not charged to this calculation.
    steam::ClearFpFaults();
    TTurbineResult r;

    r.Estado1 = steam::GivenState(inletMode, ToMPa(p1), inletValue);
    // CalcConvergedState completes, in place, the record that GivenState seeded, and sets Region1.
    steam::CalcConvergedState(inletMode, r.Region1, r.Estado1);

    r.Estado2s = steam::GivenState(steam::kModeEntropy, ToMPa(p2), r.Estado1.s());
    steam::CalcConvergedState(steam::kModeEntropy, r.Region2s, r.Estado2s);
    return r;
}

TTurbineResult CalcTurbine1969(int inletMode, double p1, double inletValue, double p2, double efis, double mvap,
                               double W, bool PowerGiven)
{
    TTurbineResult r = Isentropic1969(inletMode, p1, inletValue, p2);

    const auto [Wesp, h2] = turbinestep::WorkAndOutletEnthalpy(r.Estado1.h(), r.Estado2s.h(), efis);

    r.Estado2 = steam::GivenState(steam::kModeEnthalpy, ToMPa(p2), h2);
    steam::CalcConvergedState(steam::kModeEnthalpy, r.Region2, r.Estado2);

    turbinestep::FlowPowerAndExergy(r, Wesp, mvap, W, PowerGiven);
    return r;
}

}  // namespace

TTurbineResult CalcTurbine(double p1, double T1, double p2, double efis, double mvap, double W,
                           bool PowerGiven)
{
    // This is the same function that CalcTurbineFrom reaches for Kkh1969.
    return CalcTurbine1969(steam::kModeTemperature, p1, T1, p2, efis, mvap, W, PowerGiven);
}

TTurbineResult CalcTurbine(double p1, double T1, double p2, double efis, double mvap, double W,
                           bool PowerGiven, Formulation formulation)
{
    return CalcTurbineFrom(steam::kModeTemperature, p1, T1, p2, efis, mvap, W, PowerGiven, formulation);
}

TTurbineResult CalcTurbineFrom(int inletMode, double p1, double inletValue, double p2, double efis, double mvap,
                               double W, bool PowerGiven, Formulation formulation)
{
    if (formulation == Formulation::If97)
        return CalcTurbineIf97(inletMode, p1, inletValue, p2, efis, mvap, W, PowerGiven);
    return CalcTurbine1969(inletMode, p1, inletValue, p2, efis, mvap, W, PowerGiven);
}

TTurbineResult CalcIsentropicFrom(int inletMode, double p1, double inletValue, double p2, Formulation formulation)
{
    if (formulation == Formulation::If97)
        return CalcIsentropicIf97(inletMode, p1, inletValue, p2);
    // Only Estado1, Estado2s and their regions are set; the outlet state and the figures keep
    // their defaults.
    return Isentropic1969(inletMode, p1, inletValue, p2);
}

}  // namespace quorix
