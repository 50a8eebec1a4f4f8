// One state of water from its pressure and a second property, as the state
// command and the Python module calculate it.
#pragma once

#include "app/core/cases/statefigures.h"

namespace quorix {

// p_bar in bar; value in the unit of the mode's record slot (°C, kJ/kg,
// kJ/(kg K), or the quality). With the 1969 formulation a pressure typed as
// the range message writes a bound is that bound (OntoPressureRange), and a
// given temperature outside the admitted range is refused before the
// calculation, and so is a found one after it; IF97 takes its whole range of
// validity, and refuses (if97::OutOfValidity) what lies outside it. A figure
// that is not finite in resultUnits, the units the front end shows it in,
// fails the state as an overflow (CheckFiniteIn).
StateFigures RunState(int mode, double p_bar, double value,
                      Formulation formulation = Formulation::Kkh1969, const UnitSystem& resultUnits = {});

}  // namespace quorix
