// quorix.expansion: a turbine of several sections, its sections given as
// the sections file's dictionaries.
#pragma once

#include <pybind11/pybind11.h>

#include "app/core/expansion/expansion.h"
#include "app/core/units/unitsystem.h"

namespace quorix::python {

// quorix.expansion's result, and the units of its as_dict().
struct ExpansionResult {
    ExpansionRun run;
    UnitSystem units;
};

void AddExpansionFunction(pybind11::module_& module);

}  // namespace quorix::python
