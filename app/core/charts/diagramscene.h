// The chart as plain drawing primitives in pixels, so that the window, a PNG
// and an SVG file all show one picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/charts/chartview.h"
#include "app/core/charts/diagramchart.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

using Rgb = std::uint32_t;  // 0xRRGGBB

// The sans serif of the window and its chart, and its line box: where the
// baseline lies below a text's top, and its bottom below the baseline, in ems.
inline constexpr const char* kFontFamily = "DejaVu Sans";
inline constexpr double kFontAscent = 0.928;
inline constexpr double kFontDescent = 0.236;

struct Polyline {
    std::vector<Pixel> points;
    Rgb colour = 0;
    double width = 1.0;    // px
    double dash = 0.0;  // length of a dash and of a gap, px; 0: solid
    std::optional<Rgb> fill;  // the polygon it closes filled in this colour, under its line
};

struct Marker {
    Pixel centre;
    double radius = 1.0;  // px
    Rgb colour = 0;
    double ring = 0.0;  // a ring of this width, px, instead of a disc
};

// Where a label's anchor lies on its text: start, middle or end of the line,
// and its top, middle or bottom.
enum class HAnchor { Start, Middle, End };
enum class VAnchor { Top, Middle, Bottom };

struct Label {
    Pixel at;
    std::string text;     // UTF-8
    double size = 12.0;   // font size, px
    Rgb colour = 0;
    HAnchor h = HAnchor::Start;
    VAnchor v = VAnchor::Top;
    bool vertical = false;  // read upwards, turned about at
};

// Drawn in this order: background, lines, markers, labels.
struct Scene {
    double width = 0.0;
    double height = 0.0;
    Rgb background = 0xFFFFFF;
    const char* fontFamily = kFontFamily;
    Mapping mapping;  // the plot rectangle and its axes
    std::vector<Polyline> lines;
    std::vector<Marker> markers;
    std::vector<Label> labels;
};

struct SceneStyle {
    double scale = 1.0;  // 1 at 96 dots per inch: fonts, lines and margins grow with it
    char decimalSeparator = '.';
};

// The chart of the data at width x height pixels, in the view made for the
// data and the units: its axes, lines, points and legend in the units (the
// mapping's values too), every label where it overlaps no other.
Scene BuildScene(const DiagramData& data, const ChartView& view, double width, double height,
                 const SceneStyle& style = {}, const UnitSystem& units = {});
// The same with a view made for this one drawing.
Scene BuildScene(const DiagramData& data, ChartKind kind, double width, double height,
                 const SceneStyle& style = {}, const UnitSystem& units = {},
                 ChartRange range = ChartRange::Expansion);

// A rectangle in pixels, y downwards.
struct Box {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};
bool Overlap(const Box& a, const Box& b);
// Where a label's text lies, from the widths of the scene's font's glyphs:
// no narrower than the drawn text.
Box LabelBox(const Label& label);

// A tick's text: as many decimals as the step needs, in the given separator.
std::string TickText(double value, double step, char decimalSeparator);
// A tick's text on the axis: by its step, or on a logarithmic axis with the
// decimals that the tick itself needs (0.05, 0.1, 1, 10).
std::string TickText(const Axis& axis, double value, char decimalSeparator);

}  // namespace quorix
