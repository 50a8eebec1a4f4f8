// The module's results, State and TurbineResult: their attributes in the
// units that their names carry, their as_dict() in the call's units.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <sstream>

#include "app/core/cases/performancetest.h"
#include "app/core/cases/statefigures.h"
#include "app/core/cases/target.h"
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
    // A performance test's (run.efisSolved): what fixed the outlet, and the
    // efficiency's uncertainty when the readings' were given.
    OutletReading reading = OutletReading::Temperature;
    std::optional<EfficiencyUncertainty> uncertainty;
    std::optional<TargetSolution> solution;  // how solve() found it
};

void AddResultClasses(pybind11::module_& module);

// A json report read by Python's json module: the same keys in the same
// order, the same numbers, None where it writes null, the regions integers.
pybind11::dict JsonDict(const std::ostringstream& report);

}  // namespace quorix::python
