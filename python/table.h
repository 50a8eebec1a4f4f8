// quorix.turbine_table: many turbine cases at once, as arrays, calculated
// as quorix-cli batch calculates its rows (turbinetable.h).
#pragma once

#include <pybind11/pybind11.h>

namespace quorix::python {

void AddTableFunction(pybind11::module_& module);

}  // namespace quorix::python
