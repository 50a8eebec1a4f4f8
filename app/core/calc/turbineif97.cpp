#include "turbineif97.h"

#include "app/core/calc/if97state.h"
#include "app/core/calc/turbinesteps.h"
#include "if97/if97.h"
#include "steam/dTH2O_1.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace quorix {

namespace {

double ToMPa(double bar)
{
    return steam::CheckedStep([](double bar) { return FromWindowUnits(Quantity::Pressure, bar); }, bar);
}

// The turbine's pressures are those that the 1969 formulation admits, with
// either formulation.
void RequireAdmittedPressure(double p)
{
    if (!(p >= steam::kPressureMin && p <= steam::kPressureMax))
        throw steam::PressureOutOfRange(p);
}

}  // namespace

TTurbineResult CalcTurbineIf97(double p1, double T1, double p2, double efis, double mvap, double W,
                               bool PowerGiven)
{
    steam::ClearFpFaults();
    TTurbineResult r;

    const double p1MPa = ToMPa(p1);
    RequireAdmittedPressure(p1MPa);
    const if97::State inlet = if97::FromPT(p1MPa, T1 + steam::kKelvinAtZeroCelsius);
    const if97::SaturatedPair saturated1 = if97::SaturatedAt(p1MPa);
    r.Estado1 = If97Record(inlet, saturated1.liquid.h, saturated1.vapour.h);
    r.Estado1.t() = T1;

    const double p2MPa = ToMPa(p2);
    RequireAdmittedPressure(p2MPa);
    // Both outlet states lie at p2: its saturation is found once, by the (p, s) solve.
    const auto [ideal, saturated2] = if97::FromPSWithSaturation(p2MPa, inlet.s);
    const double hLiquid2 = saturated2.liquid.h;
    const double hVapour2 = saturated2.vapour.h;
    r.Estado2s = If97Record(ideal, hLiquid2, hVapour2);

    // The library's flags are no concern of the turbine's steps: each IF97
    // result is finite, or it threw.
    steam::ClearFpFaults();
    const auto [Wesp, h2] = turbinestep::WorkAndOutletEnthalpy(inlet.h, ideal.h, efis);

    const if97::State actual = if97::FromPH(saturated2, h2);
    r.Estado2 = If97Record(actual, hLiquid2, hVapour2);

    steam::ClearFpFaults();
    turbinestep::FlowPowerAndExergy(r, Wesp, mvap, W, PowerGiven);

    r.Region1 = ProductRegion(inlet);
    r.Region2s = ProductRegion(ideal);
    r.Region2 = ProductRegion(actual);
    r.If97Region1 = inlet.region;
    r.If97Region2s = ideal.region;
    r.If97Region2 = actual.region;
    r.formulation = Formulation::If97;
    return r;
}

}  // namespace quorix
