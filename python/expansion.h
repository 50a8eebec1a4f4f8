// quorix.expansion: a turbine of several sections, its sections given as
// the sections file's dictionaries.
#pragma once

#include <pybind11/pybind11.h>

namespace quorix::python {

void AddExpansionFunction(pybind11::module_& module);

}  // namespace quorix::python
