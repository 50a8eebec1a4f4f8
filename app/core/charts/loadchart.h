// A designed turbine over a range of loads as a line chart: the shaft power
// against the load on the left-hand axis, the heat rate dashed on the right.
#pragma once

#include "app/core/charts/diagramscene.h"
#include "app/core/expansion/offdesign.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// The points that ran, in the units; the chart's axes span them.
Scene BuildLoadScene(const LoadTable& table, double width, double height, const SceneStyle& style = {},
                     const UnitSystem& units = {});

}  // namespace quorix
