// The module's results, State and TurbineResult: their attributes in the
// units that their names carry, their as_dict() in the call's units.
#pragma once

#include <pybind11/pybind11.h>

#include "app/core/cases/statefigures.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/units/unitsystem.h"

namespace quorix::python {

// A result and the units that its as_dict() is in; its attributes are in
// the units that their names carry, whatever those are.
struct StateResult {
    StateFigures figures;
    UnitSystem units;
};

struct TurbineResultInUnits {
    TurbineRun run;
    UnitSystem units;
};

void AddResultClasses(pybind11::module_& module);

}  // namespace quorix::python
