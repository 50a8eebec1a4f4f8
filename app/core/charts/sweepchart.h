// A result of a sweep's cases against the input that it varied, as a line
// chart in the same primitives as the h–s diagram.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/core/charts/diagramscene.h"
#include "app/core/cases/studytable.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// The six inputs that a sweep can vary, in the window's units.
enum class SweepInput { InletPressure, InletTemperature, OutletPressure, Efficiency, Flow, Power };

// The results that the chart can show, in the order of the window's choice;
// the power and the flow both, so that whichever a sweep did not hold can be charted.
enum class SweepOutput {
    Power,
    SpecificWork,
    OutletQuality,
    Irreversibility,
    SecondLawEfficiency,
    OutletTemperature,
    Flow,
};
inline constexpr SweepOutput kSweepOutputs[] = {
    SweepOutput::Power,           SweepOutput::SpecificWork,        SweepOutput::OutletQuality,
    SweepOutput::Irreversibility, SweepOutput::SecondLawEfficiency, SweepOutput::OutletTemperature,
    SweepOutput::Flow,
};

// "Potência (kW)": a result's name with its unit.
std::string SweepOutputTitle(SweepOutput output, const UnitSystem& units = {});
std::string SweepInputTitle(SweepInput input, const UnitSystem& units = {});

// The most sweeps that the chart keeps, each in a colour of its own.
inline constexpr std::size_t kMaxChartSweeps = 6;

struct SweepPoint {
    double x = 0.0;  // the varied input
    double y = 0.0;  // the result
};

// The cases that worked, in their order, in the units; failed cases are left out.
std::vector<SweepPoint> SweepPoints(std::span<const StudyCase> cases, SweepInput input,
                                    SweepOutput output, const UnitSystem& units = {});

// What the chart draws: the kept sweeps of one input, each a series of the
// result on the left-hand axis and, when a second result is chosen, a
// dashed series of it on the right-hand axis, in the sweep's colour. The
// horizontal axis is logarithmic for sweeps spaced so.
struct SweepChartData {
    SweepInput input = SweepInput::InletPressure;
    SweepSpacing spacing = SweepSpacing::Linear;
    SweepOutput output = SweepOutput::Power;
    std::optional<SweepOutput> second;
    std::vector<std::vector<SweepPoint>> series;        // a sweep each, oldest first
    std::vector<std::vector<SweepPoint>> secondSeries;  // the same sweeps' second result
};

// The sweeps' points of the results, in the units (SweepPoints).
SweepChartData SweepChartOf(std::span<const std::vector<StudyCase>> sweeps, SweepInput input, SweepOutput output,
                            std::optional<SweepOutput> second, const UnitSystem& units = {},
                            SweepSpacing spacing = SweepSpacing::Linear);

// The chart at width x height pixels: its axes span the points, titled in
// the units, the horizontal one logarithmic for logarithmic sweeps whose
// values lie above zero (LogAxis); with more than one sweep or a second
// result, a legend below.
Scene BuildSweepScene(const SweepChartData& chart, double width, double height, const SceneStyle& style = {},
                      const UnitSystem& units = {});
// A line chart's titles: the horizontal axis's, the left-hand result's, and
// the right-hand (dashed) result's, empty without one.
struct ChartTitles {
    std::string x;
    std::string y;
    std::string second;
};

// The chart of any series so titled, as BuildSweepScene draws sweeps.
Scene BuildLineScene(std::span<const std::vector<SweepPoint>> series,
                     std::span<const std::vector<SweepPoint>> secondSeries, SweepSpacing spacing,
                     const ChartTitles& titles, double width, double height, const SceneStyle& style = {});

// One sweep's points of one result.
Scene BuildSweepScene(std::span<const SweepPoint> points, SweepInput input, SweepOutput output,
                      double width, double height, const SceneStyle& style = {},
                      const UnitSystem& units = {});

}  // namespace quorix
