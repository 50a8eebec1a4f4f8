/*
 * Evaluates water states with IAPWS-IF97 and puts them in the 1969 library's record. CalcStateIf97
 * solves the state from its mode and looks up the saturated enthalpies at its pressure below the
 * critical one. It then fills the record and the region codes through If97Record and
 * ProductRegion. The dead state used for the exergy is computed once and shared by every record.
 */
#include "if97state.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "app/core/units/units.h"
#include "if97/constants.h"
#include "steam/dTH2O_1.h"
#include "steam/dtvp03.h"

namespace quorix {

const If97DeadState& DeadStateIf97()
{
    // A function-local static, initialised once even when first calls run concurrently.
    static const If97DeadState dead = [] {
        const if97::State s = if97::FromPT(kDeadStatePressure, steam::kDeadT0);
        return If97DeadState{s.h, s.s};
    }();
    return dead;
}

int ProductRegion(const if97::State& state)
{
    if (state.T >= if97::kTc)
        return steam::kSupercritical;
    if (state.region == 4)
        return steam::kWetMixture;
    // Outside the dome and below Tc, a state whose x is exactly 0 counts as liquid, and any other
    // counts as vapour.
    return state.x == 0.0 ? steam::kCompressedLiquid : steam::kSuperheatedVapour;
}

steam::TSteamState If97Record(const if97::State& state, double hLiquid, double hVapour)
{
    const If97DeadState& dead = DeadStateIf97();
    steam::TSteamState record{};
    record.v() = FromWindowUnits(Quantity::SpecificVolume, state.v);
    record.t() = state.T - steam::kKelvinAtZeroCelsius;
    record.p() = state.p;
    record.u() = state.u;
    record.h() = state.h;
    record.s() = state.s;
    // As the 1969 evaluation writes them, term for term.
    record.ex() = (state.h - dead.h0) - (state.s - dead.s0) * steam::kDeadT0;
    // Computed in every region, so it falls outside 0..1 away from the dome.
    record.x() = (state.h - hLiquid) / (hVapour - hLiquid);
    return record;
}

if97::State If97StateOf(int mode, double p, double value)
{
    switch (mode) {
    case steam::kModeTemperature: return if97::FromPT(p, value + steam::kKelvinAtZeroCelsius);
    case steam::kModeEnthalpy: return if97::FromPH(p, value);
    case steam::kModeEntropy: return if97::FromPS(p, value);
    case steam::kModeQuality: return if97::FromPX(p, value);
    default: throw std::logic_error("CalcStateIf97: no state for mode " + std::to_string(mode));
    }
}

If97Evaluated CalcStateIf97(int mode, double p, double value)
{
    const if97::State state = If97StateOf(mode, p, value);
    double hLiquid = std::numeric_limits<double>::quiet_NaN();
    double hVapour = hLiquid;
    if (p < if97::kPc) {
        const if97::SaturatedPair saturated = if97::SaturatedAt(p);
        hLiquid = saturated.liquid.h;
        hVapour = saturated.vapour.h;
    }
    If97Evaluated e{If97Record(state, hLiquid, hVapour), ProductRegion(state), state.region};
    // The °C to K and back round trip may change the last bits, so the given temperature is
    // restored.
    if (mode == steam::kModeTemperature)
        e.state.t() = value;
    return e;
}

}  // namespace quorix
