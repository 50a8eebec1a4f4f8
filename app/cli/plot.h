// --plot FILE: the turbine's expansion on an h–s chart, as a PNG or an SVG file.
#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/core/calc/turbine.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/charts/chartview.h"
#include "app/core/charts/diagram.h"
#include "app/core/expansion/offdesign.h"
#include "app/core/report/report.h"
#include "app/core/units/unitsystem.h"

namespace quorix::cli {

inline constexpr double kPlotWidth = 1200;  // px
inline constexpr double kPlotHeight = 800;  // px

// Throws UsageError unless the path ends in .svg, or in .png and the PNG
// writer (built with Qt) loads; checked before any calculation.
void CheckPlotPath(std::string_view path);

// The plot file could not be written (after the calculation: not a usage error).
class PlotWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --plot-range expansion|whole: the chart zoomed to the expansion (by
// default) or the whole chart, for --plot and --report. Throws UsageError for
// another value, or without either of them.
ChartRange PlotRangeOption(std::optional<std::string_view> text, bool drawsAChart);

// For a path that CheckPlotPath took, the condition line's chart in the
// units. Throws PlotWriteError with the reason, and leaves no file, if it
// cannot be written.
void WritePlot(std::string_view path, const DiagramData& data, const UnitSystem& units = {},
               ChartRange range = ChartRange::Expansion);
// A condition line on the dome and its isobars (ExpansionDiagram).
void WritePlot(std::string_view path, const Expansion& expansion, Formulation formulation,
               const UnitSystem& units = {}, ChartRange range = ChartRange::Expansion);
// A turbine's expansion: its one section.
void WritePlot(std::string_view path, const TTurbineResult& result, const UnitSystem& units = {},
               ChartRange range = ChartRange::Expansion);

// A range of loads' chart (BuildLoadScene), as WritePlot writes.
void WriteLoadPlot(std::string_view path, const LoadTable& table, const UnitSystem& units = {});

// --report FILE.pdf: throws UsageError unless the path ends in .pdf and the
// PDF writer (in the PNG writer's module) loads; checked before any calculation.
void CheckReportPath(std::string_view path);

// The report with the condition line's h–s diagram (zoomed to the
// expansion or whole), and a range of loads' chart after its table when
// given; throws PlotWriteError as WritePlot does.
void WriteReportPdf(std::string_view path, const Report& report, const Expansion& expansion,
                    Formulation formulation, const UnitSystem& units, ChartRange range = ChartRange::Expansion,
                    const LoadTable* loads = nullptr);

}  // namespace quorix::cli
