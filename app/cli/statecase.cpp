/*
 * Computes one state of water from a mode, a pressure in bar and a value, checking the temperature
 * before and after the converged calculation.
 */
#include "statecase.h"

#include "app/core/inputlimits.h"
#include "steam/dtvp03.h"
#include "units.h"

namespace quorix::cli {

StateFigures RunState(int mode, double p_bar, double value)
{
    if (mode == steam::kModeTemperature)
        CheckTemperature(value);
    steam::TSteamState state = steam::GivenState(mode, FromWindowUnits(Quantity::Pressure, p_bar), value);
    int region = 0;
    steam::CalcConvergedState(mode, region, state);
    CheckStateTemperature(state, region);
    return InWindowUnits(state, region);
}

}  // namespace quorix::cli
