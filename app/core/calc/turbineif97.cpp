#include "turbineif97.h"

#include <limits>
#include <utility>

#include "app/core/calc/if97state.h"
#include "app/core/calc/turbinesteps.h"
#include "if97/constants.h"
#include "if97/if97.h"
#include "steam/dTH2O_1.h"
#include "steam/dtvpglob.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace quorix {

namespace {

double ToMPa(double bar)
{
    return steam::CheckedStep([](double bar) { return FromWindowUnits(Quantity::Pressure, bar); }, bar);
}

// Below the lowest pressure that the 1969 formulation admits the turbine
// refuses as it does; above, IF97's range applies, and IF97 refuses a state
// outside it.
void RequireAdmittedPressure(double p)
{
    if (!(p >= steam::kPressureMin))
        throw steam::PressureOutOfRange(p);
}

// The saturated states at p, or NaN enthalpies above the critical pressure,
// where there is no dome (the pair itself then unused).
struct Saturation {
    if97::SaturatedPair pair{};
    double hLiquid = std::numeric_limits<double>::quiet_NaN();
    double hVapour = std::numeric_limits<double>::quiet_NaN();
};

bool HasSaturation(double p) { return p < if97::kPc; }

Saturation WithSaturation(const if97::SaturatedPair& pair) { return {pair, pair.liquid.h, pair.vapour.h}; }

Saturation SaturationAt(double p) { return HasSaturation(p) ? WithSaturation(if97::SaturatedAt(p)) : Saturation{}; }

// The isentropic outlet, and the saturation at p2 found once by its solve.
std::pair<if97::State, Saturation> IsentropicOutlet(double p2, double s1)
{
    if (!HasSaturation(p2))
        return {if97::FromPS(p2, s1), Saturation{}};
    const auto [state, saturated] = if97::FromPSWithSaturation(p2, s1);
    return {state, WithSaturation(saturated)};
}

if97::State OutletFromEnthalpy(double p2, const Saturation& saturation, double h2)
{
    return HasSaturation(p2) ? if97::FromPH(saturation.pair, h2) : if97::FromPH(p2, h2);
}

// The inlet and the isentropic outlet, recorded in r: the calculation's first part.
struct IsentropicStates {
    if97::State inlet;
    if97::State ideal;
    double p2MPa = 0.0;
    Saturation saturated2;
};

IsentropicStates Isentropic(TTurbineResult& r, int inletMode, double p1, double inletValue, double p2)
{
    steam::ClearFpFaults();

    const double p1MPa = ToMPa(p1);
    RequireAdmittedPressure(p1MPa);
    const if97::State inlet = If97StateOf(inletMode, p1MPa, inletValue);
    const Saturation saturated1 = SaturationAt(p1MPa);
    r.Estado1 = If97Record(inlet, saturated1.hLiquid, saturated1.hVapour);
    if (inletMode == steam::kModeTemperature)
        r.Estado1.t() = inletValue;

    const double p2MPa = ToMPa(p2);
    RequireAdmittedPressure(p2MPa);
    // Both outlet states lie at p2: its saturation is found once, by the (p, s) solve.
    const auto [ideal, saturated2] = IsentropicOutlet(p2MPa, inlet.s);
    r.Estado2s = If97Record(ideal, saturated2.hLiquid, saturated2.hVapour);
    r.Region1 = ProductRegion(inlet);
    r.Region2s = ProductRegion(ideal);
    r.If97Region1 = inlet.region;
    r.If97Region2s = ideal.region;
    r.formulation = Formulation::If97;
    return {inlet, ideal, p2MPa, saturated2};
}

}  // namespace

TTurbineResult CalcTurbineIf97(int inletMode, double p1, double inletValue, double p2, double efis, double mvap,
                               double W, bool PowerGiven)
{
    TTurbineResult r;
    const auto [inlet, ideal, p2MPa, saturated2] = Isentropic(r, inletMode, p1, inletValue, p2);

    // The library's flags are no concern of the turbine's steps: each IF97
    // result is finite, or it threw.
    steam::ClearFpFaults();
    const auto [Wesp, h2] = turbinestep::WorkAndOutletEnthalpy(inlet.h, ideal.h, efis);

    const if97::State actual = OutletFromEnthalpy(p2MPa, saturated2, h2);
    r.Estado2 = If97Record(actual, saturated2.hLiquid, saturated2.hVapour);

    steam::ClearFpFaults();
    turbinestep::FlowPowerAndExergy(r, Wesp, mvap, W, PowerGiven);

    r.Region2 = ProductRegion(actual);
    r.If97Region2 = actual.region;
    return r;
}

TTurbineResult CalcIsentropicIf97(int inletMode, double p1, double inletValue, double p2)
{
    TTurbineResult r;
    Isentropic(r, inletMode, p1, inletValue, p2);
    return r;
}

}  // namespace quorix
