// quorix.solve: one input of a turbine case solved for a target, as
// quorix-cli turbine --solve VAR --target QTY=VALUE does.
#pragma once

#include <pybind11/pybind11.h>

namespace quorix::python {

void AddSolveFunction(pybind11::module_& module);

}  // namespace quorix::python
