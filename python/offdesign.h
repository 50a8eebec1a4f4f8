// quorix.offdesign and quorix.offdesign_table: a designed turbine (an
// ExpansionResult or a sections file) at part load, by the cone law.
#pragma once

#include <pybind11/pybind11.h>

namespace quorix::python {

// After AddExpansionFunction: the result class derives from its ExpansionResult.
void AddOffDesignFunctions(pybind11::module_& module);

}  // namespace quorix::python
