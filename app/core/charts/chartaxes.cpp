/*
 * Adds a chart's grid, frame, ticks, tick texts and axis titles to a Scene as lines and labels.
 * Every size is a 96-dpi pixel count multiplied by the style's scale. Tick positions come from the
 * ticks of the scene's mapping axes, placed through Mapping::ToPixel. AddRightAxis builds its own
 * mapping from the scene's rectangle and horizontal axis, with a different vertical axis.
 */
#include "chartaxes.h"

#include <utility>
#include <vector>

namespace quorix {

namespace {

constexpr Rgb kInk = 0x000000;
constexpr Rgb kGrid = 0xE2E2E2;

// Sizes in pixels at 96 dots per inch.
namespace size {
constexpr double Line = 1.0;
constexpr double Tick = 5;
constexpr double TickGap = 3;
constexpr double XAxisTitle = 30;  // below the plot
constexpr double TickFont = 11;
constexpr double TitleFont = 12;
}  // namespace size

void AddLine(Scene& scene, const SceneStyle& style, std::vector<Pixel> points, Rgb colour)
{
    // Every line is one pixel wide times the scale, so a scale of 2 draws 2 px lines.
    scene.lines.push_back({std::move(points), colour, size::Line * style.scale, 0.0, std::nullopt});
}

void AddLabel(Scene& scene, const SceneStyle& style, Pixel at, std::string text, double fontSize, HAnchor h,
              VAnchor v, bool vertical = false)
{
    scene.labels.push_back({at, std::move(text), fontSize * style.scale, kInk, h, v, vertical});
}

// The ticks of a vertical axis on the plot's edge at x, outside it
// (outwards -1 on the left, +1 on the right), with their texts.
void AddVerticalTicks(Scene& scene, const SceneStyle& style, const Mapping& map, double x, double outwards)
{
    const double tick = size::Tick * style.scale, gap = size::TickGap * style.scale;
    for (const double value : map.y.ticks) {
        // Only the y coordinate is kept; map.s.min just supplies a horizontal value to map.
        const double y = map.ToPixel(map.s.min, value).y;
        AddLine(scene, style, {{x + outwards * tick, y}, {x, y}}, kInk);
        // A label sits tick plus gap beyond the edge, at 8 px unscaled or 16 px at scale 2. It is
        // anchored at its end on the left and at its start on the right, so the text always
        // extends away from the frame.
        AddLabel(scene, style, {x + outwards * (tick + gap), y}, TickText(map.y, value, style.decimalSeparator),
                 size::TickFont, outwards < 0 ? HAnchor::End : HAnchor::Start, VAnchor::Middle);
    }
}

}  // namespace

void AddGrid(Scene& scene, const SceneStyle& style)
{
    const Mapping& map = scene.mapping;
    const PlotRect& plot = map.rect;
    // Vertical grid lines span the plot's full height at each s tick, and horizontal ones span its
    // full width at each y tick.
    for (const double tick : map.s.ticks) {
        const double x = map.ToPixel(tick, map.y.min).x;
        AddLine(scene, style, {{x, plot.top}, {x, plot.top + plot.height}}, kGrid);
    }
    for (const double tick : map.y.ticks) {
        const double y = map.ToPixel(map.s.min, tick).y;
        AddLine(scene, style, {{plot.left, y}, {plot.left + plot.width, y}}, kGrid);
    }
}

void AddFrameTicksAndTitles(Scene& scene, const SceneStyle& style, AxisTitles titles)
{
    const Mapping& map = scene.mapping;
    const PlotRect& plot = map.rect;
    const double left = plot.left, top = plot.top;
    const double right = left + plot.width, bottom = top + plot.height;
    // The fifth point repeats the top-left corner, which closes the frame.
    AddLine(scene, style, {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}, kInk);

    const double tick = size::Tick * style.scale, gap = size::TickGap * style.scale;
    for (const double value : map.s.ticks) {
        const double x = map.ToPixel(value, map.y.min).x;
        AddLine(scene, style, {{x, bottom}, {x, bottom + tick}}, kInk);
        AddLabel(scene, style, {x, bottom + tick + gap}, TickText(map.s, value, style.decimalSeparator),
                 size::TickFont, HAnchor::Middle, VAnchor::Top);
    }
    AddVerticalTicks(scene, style, map, left, -1.0);

    // The x title is centred 30 scaled px below the bottom edge. The y title is centred
    // vertically, yOffset scaled px left of the plot, and drawn vertical.
    AddLabel(scene, style, {left + plot.width / 2, bottom + size::XAxisTitle * style.scale}, std::move(titles.x),
             size::TitleFont, HAnchor::Middle, VAnchor::Top);
    AddLabel(scene, style, {left - titles.yOffset * style.scale, top + plot.height / 2}, std::move(titles.y),
             size::TitleFont, HAnchor::Middle, VAnchor::Top, true);
}

void AddRightAxis(Scene& scene, const SceneStyle& style, const Axis& axis, std::string title, double titleOffset)
{
    // Only the vertical axis differs from the scene's mapping, so the right ticks share the
    // rectangle and the horizontal scale.
    const Mapping right{scene.mapping.rect, scene.mapping.s, axis};
    const PlotRect& plot = right.rect;
    const double edge = plot.left + plot.width;
    AddVerticalTicks(scene, style, right, edge, 1.0);
    // The right title is anchored at its bottom, where the left title is anchored at its top.
    AddLabel(scene, style, {edge + titleOffset * style.scale, plot.top + plot.height / 2}, std::move(title),
             size::TitleFont, HAnchor::Middle, VAnchor::Bottom, true);
}

}  // namespace quorix
