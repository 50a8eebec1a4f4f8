// The turbine calculation with IAPWS-IF97 instead of the 1969 formulation.
#pragma once

#include "app/core/calc/turbine.h"

namespace quorix {

// CalcTurbine's arguments, result and definitions with IF97 states (see
// if97state.h), over IF97's range: a pressure below the lowest that the 1969
// formulation admits throws steam::PressureOutOfRange as with it, one above
// 220.64 bar has no saturation (its states a NaN quality), the turbine's
// formulas throw steam::FloatingPointFault alike, and a state that IF97 does
// not give throws if97::OutOfValidity (or, should an iteration fail,
// if97::SolverFailure). Allocates nothing unless it throws.
// The inlet is given by p1 and the property of inletMode as in
// CalcTurbineFrom; a given temperature is kept as given.
TTurbineResult CalcTurbineIf97(int inletMode, double p1, double inletValue, double p2, double efis, double mvap,
                               double W, bool PowerGiven);
// Its inlet and isentropic outlet alone (CalcIsentropicFrom).
TTurbineResult CalcIsentropicIf97(int inletMode, double p1, double inletValue, double p2);

}  // namespace quorix
