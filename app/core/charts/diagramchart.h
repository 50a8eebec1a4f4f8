// The chart's axes and the mapping between its values and pixels.
#pragma once

#include <vector>

#include "app/core/charts/diagram.h"

namespace quorix {

// h–s (the Mollier chart) or T–s; entropy runs along the bottom of both.
enum class ChartKind { EnthalpyEntropy, TemperatureEntropy };

// The vertical value of a state: h (kJ/kg) or t (°C).
double VerticalValue(const ChartPoint& point, ChartKind kind);

// An axis from min to max with ticks every step, min and max on ticks; a
// logarithmic one places its values by their logarithm (LogAxis).
struct Axis {
    double min = 0.0;
    double max = 1.0;
    double step = 1.0;
    std::vector<double> ticks;
    bool logarithmic = false;

    // Where a value lies along the axis, and back.
    double Scaled(double value) const;
    double Unscaled(double scaled) const;
};

// An axis over lo..hi whose step is the smallest of 1, 2, 2.5 or 5 times a
// power of ten that cuts hi - lo into at most maxTicks parts; min and max are
// the ticks at or just outside lo and hi.
Axis NiceAxis(double lo, double hi, int maxTicks);

// A logarithmic axis over lo..hi (both above zero; otherwise NiceAxis's
// linear one): ticks at 1, 2 and 5 times the powers of ten while they make
// at most 1.5 maxTicks steps, else at powers of ten (every few when there are
// more than maxTicks decades); min and max the ticks at or just outside lo
// and hi. A range with fewer than three such ticks takes NiceAxis's ticks, placed
// by their logarithm.
Axis LogAxis(double lo, double hi, int maxTicks);

// The range of the data that the chart must show: the dome and the points
// (the isobars run past the edges and are clipped).
struct Extent {
    double sMin, sMax;
    double yMin, yMax;
};
Extent DataExtent(const DiagramData& data, ChartKind kind);

// Pixels, y downwards.
struct Pixel {
    double x = 0.0;
    double y = 0.0;
};

struct PlotRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// The pieces of a polyline that lie inside a rectangle (edges included),
// each a polyline of at least two points, in the order drawn.
std::vector<std::vector<Pixel>> ClipPolyline(const std::vector<Pixel>& points,
                                             const PlotRect& rect);

// Whether the segment from a to b meets the rectangle (edges included).
bool SegmentMeetsRect(const Pixel& a, const Pixel& b, const PlotRect& rect);

// Entropy and the vertical value to pixels of a plot rectangle, and back.
struct Mapping {
    PlotRect rect;
    Axis s;
    Axis y;

    Pixel ToPixel(double sValue, double yValue) const;
    double EntropyAt(double x) const;
    double VerticalAt(double y) const;
};

}  // namespace quorix
