// What the h–s diagram and the sweep chart draw alike about their data: the
// grid behind it, and the frame, ticks and titles of the axes in front.
#pragma once

#include <string>

#include "app/core/charts/diagramscene.h"

namespace quorix {

// The grid lines at the ticks of the scene's mapping.
void AddGrid(Scene& scene, const SceneStyle& style);

struct AxisTitles {
    std::string x;          // below the plot
    std::string y;          // left of it, read upwards
    double yOffset = 66.0;  // the y title's distance left of the plot, px at 96 dots per inch
};

// The plot's frame, the ticks with their texts, and the titles.
void AddFrameTicksAndTitles(Scene& scene, const SceneStyle& style, AxisTitles titles);

// A second vertical axis on the plot's right edge, for another quantity
// over the same horizontal axis: its ticks and their texts outside the
// frame, and its title titleOffset px (at 96 dots per inch) right of the
// plot, read upwards.
void AddRightAxis(Scene& scene, const SceneStyle& style, const Axis& axis, std::string title, double titleOffset);

}  // namespace quorix
