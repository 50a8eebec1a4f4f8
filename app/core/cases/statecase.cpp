/*
 * Calculates one water state and returns its figures in the window's units, refusing a figure that
 * would overflow in the result units. With IF97 only the pressure is converted, and the
 * formulation's own evaluation supplies the region codes. The 1969 path checks a given temperature
 * first, moves the pressure onto the admitted range, converges the state and then checks the
 * temperature it found. RunState adds the finiteness check to either path.
 */
#include "app/core/cases/statecase.h"

#include "app/core/calc/if97state.h"
#include "app/core/calc/inputlimits.h"
#include "app/core/cases/windowmodel.h"
#include "steam/dtvp03.h"

namespace quorix {

namespace {

StateFigures CalculateState(int mode, double p_bar, double value, Formulation formulation)
{
    if (formulation == Formulation::If97) {
        // Only the pressure leaves the window's units here; the second property goes in as given.
        const If97Evaluated e = CalcStateIf97(mode, FromWindowUnits(Quantity::Pressure, p_bar), value);
        StateFigures figures = InWindowUnits(e.state, e.region);
        figures.formulation = formulation;
        figures.if97Region = e.if97Region;
        return figures;
    }
    // A given temperature is refused before any calculation, while one the calculation finds is
    // checked after it.
    if (mode == steam::kModeTemperature)
        CheckTemperature(value);
    steam::TSteamState state =
        steam::GivenState(mode, FromWindowUnits(Quantity::Pressure, OntoPressureRange(p_bar)), value);
    int region = 0;
    steam::CalcConvergedState(mode, region, state);
    CheckStateTemperature(state, region);
    // The figures keep their defaults of Kkh1969 and an IF97 region of 0.
    return InWindowUnits(state, region);
}

}  // namespace

StateFigures RunState(int mode, double p_bar, double value, Formulation formulation, const UnitSystem& resultUnits)
{
    const StateFigures figures = CalculateState(mode, p_bar, value, formulation);
    // Runs on the window-unit figures, so only a conversion into resultUnits can trip it.
    CheckFiniteIn(figures, resultUnits);
    return figures;
}

}  // namespace quorix
