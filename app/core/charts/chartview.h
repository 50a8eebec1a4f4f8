// What one view of a diagram shows: the range of its axes (zoomed to the
// expansion, or the whole chart) and the lines of constant quality and
// temperature that suit that range. Made once for each view, so that every
// drawing of it only maps and labels.
#pragma once

#include <vector>

#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramchart.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// The expansion's states with a margin (by default), or the whole dome.
enum class ChartRange { Expansion, Whole };

// Its values in the units it was made for.
struct ChartView {
    ChartKind kind = ChartKind::EnthalpyEntropy;
    ChartRange range = ChartRange::Whole;  // Whole when there is no expansion to zoom to
    Extent extent{0, 1, 0, 1};             // what the axes must hold
    Extent whole{0, 1, 0, 1};              // the dome and the zoom: no axis goes beyond it
    double qualityStep = 0.1;
    // The parts of the lines that the extent shows.
    std::vector<QualityLine> quality;  // qualityStep, 2 qualityStep, ... below 1
    std::vector<Isotherm> isotherms;   // on the zoomed h–s chart: round temperatures in the units
    double isothermStep = 0.0;         // between them, in the units
};

// The zoom: every state given (DiagramStates), with a margin of a tenth of
// their span on each side, and no narrower than a tenth of the chart's extent.
Extent ExpansionExtent(const Curve& states, ChartKind kind, const Extent& chart);

ChartView MakeChartView(const DiagramData& data, ChartKind kind, ChartRange range, const UnitSystem& units,
                        IsothermCache& isotherms);

}  // namespace quorix
