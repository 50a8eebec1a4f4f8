// A turbine of several sections as the chart draws it: each section's
// inlet, isentropic and actual outlet, its extraction marked, and the state
// after a reheat, so that a reheat is drawn along its isobar.
#pragma once

#include "app/core/charts/diagram.h"
#include "app/core/expansion/expansion.h"

namespace quorix {

Expansion ConditionLineOf(const ExpansionRun& run);

}  // namespace quorix
