#include "chartview.h"

#include <algorithm>
#include <limits>

namespace quorix {

namespace {

constexpr double kZoomMargin = 0.1;   // of the states' span, on each side
constexpr double kZoomMinimum = 0.1;  // of the whole chart's span

// Lines every 0.05 where two of them lie at least this fraction of the
// view's width apart at its widest (its lowest temperature), else every 0.1.
constexpr double kFineQuality = 0.05;
constexpr double kCoarseQuality = 0.1;
constexpr double kFineQualitySpacing = 0.06;

// About so many isotherms across the zoom, from the outlet's temperature to
// a little above the inlet's: hotter ones cross the zoom's top right corner.
constexpr int kIsothermLines = 6;
constexpr double kIsothermHeadroom = 0.3;  // of the states' temperature span

// lo..hi widened to the zoom's span and margin.
void Zoom(double& lo, double& hi, double chartSpan)
{
    const double span = std::max(hi - lo, kZoomMinimum * chartSpan);
    const double centre = (lo + hi) / 2;
    const double half = span / 2 + kZoomMargin * span;
    lo = centre - half;
    hi = centre + half;
}

Extent Union(const Extent& a, const Extent& b)
{
    return {std::min(a.sMin, b.sMin), std::max(a.sMax, b.sMax), std::min(a.yMin, b.yMin),
            std::max(a.yMax, b.yMax)};
}

Extent InUnits(const Extent& extent, ChartKind kind, const UnitSystem& units)
{
    const ChartPoint lo = PointInUnits({extent.sMin, extent.yMin, extent.yMin}, units);
    const ChartPoint hi = PointInUnits({extent.sMax, extent.yMax, extent.yMax}, units);
    return {lo.s, hi.s, VerticalValue(lo, kind), VerticalValue(hi, kind)};
}

Curve CurveInUnits(Curve curve, const UnitSystem& units)
{
    for (ChartPoint& point : curve)
        point = PointInUnits(point, units);
    return curve;
}

// The part of a curve that the extent shows: from the point before the
// first inside it to the point after the last, so that each drawing maps
// and clips only what it may show.
Curve Trimmed(const Curve& curve, const Extent& extent, ChartKind kind)
{
    const auto inside = [&](const ChartPoint& point) {
        const double y = VerticalValue(point, kind);
        return point.s >= extent.sMin && point.s <= extent.sMax && y >= extent.yMin && y <= extent.yMax;
    };
    const auto first = std::ranges::find_if(curve, inside);
    if (first == curve.end())
        return {};
    const auto last = std::ranges::find_if(curve.rbegin(), curve.rend(), inside).base();
    return {first == curve.begin() ? first : first - 1, last == curve.end() ? last : last + 1};
}

double QualityStep(const SaturationDome& dome, double lowestT, double width)
{
    if (dome.liquid.empty() || dome.vapour.size() != dome.liquid.size())
        return kCoarseQuality;
    std::size_t i = 0;
    while (i + 1 < dome.liquid.size() && dome.liquid[i].t < lowestT)
        ++i;
    const double wet = dome.vapour[i].s - dome.liquid[i].s;
    return kFineQuality * wet >= kFineQualitySpacing * width ? kFineQuality : kCoarseQuality;
}

// Round temperatures in the units, above the states' lowest, each line
// computed in °C (once, by the cache) and given back in the units.
void AddIsotherms(ChartView& view, const std::vector<ChartPoint>& states, Formulation formulation,
                  const Extent& extent, const UnitSystem& units, IsothermCache& cache)
{
    const auto [coldest, hottest] = std::ranges::minmax(states, {}, &ChartPoint::t);
    const double lo = units.FromBase(Quantity::Temperature, coldest.t);
    const double hi = units.FromBase(Quantity::Temperature, hottest.t);
    const Axis round = NiceAxis(lo, hi + kIsothermHeadroom * (hi - lo), kIsothermLines);
    view.isothermStep = round.step;
    for (const double t : round.ticks) {
        if (t <= lo)
            continue;
        const Isotherm& isotherm = cache.At(units.ToBase(Quantity::Temperature, t), formulation);
        Curve shown = Trimmed(isotherm.curve, extent, ChartKind::EnthalpyEntropy);
        if (!shown.empty())
            view.isotherms.push_back({t, CurveInUnits(std::move(shown), units)});
    }
}

}  // namespace

Extent ExpansionExtent(const Curve& states, ChartKind kind, const Extent& chart)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    Extent extent{inf, -inf, inf, -inf};
    for (const ChartPoint& state : states) {
        extent.sMin = std::min(extent.sMin, state.s);
        extent.sMax = std::max(extent.sMax, state.s);
        extent.yMin = std::min(extent.yMin, VerticalValue(state, kind));
        extent.yMax = std::max(extent.yMax, VerticalValue(state, kind));
    }
    Zoom(extent.sMin, extent.sMax, chart.sMax - chart.sMin);
    Zoom(extent.yMin, extent.yMax, chart.yMax - chart.yMin);
    return extent;
}

ChartView MakeChartView(const DiagramData& data, ChartKind kind, ChartRange range, const UnitSystem& units,
                        IsothermCache& isotherms)
{
    ChartView view;
    view.kind = kind;
    const bool hasStates = data.expansion && !data.expansion->sections.empty();
    const bool zoomed = range == ChartRange::Expansion && hasStates;
    view.range = zoomed ? ChartRange::Expansion : ChartRange::Whole;
    const Extent chart = DataExtent(data, kind);
    const Curve states = DiagramStates(data);
    // The whole chart holds the zoom, margin and all, even by a state at its edge.
    const Extent zoom = hasStates ? ExpansionExtent(states, kind, chart) : chart;
    const Extent whole = Union(chart, zoom);
    const Extent extent = zoomed ? zoom : whole;
    view.whole = InUnits(whole, kind, units);
    view.extent = InUnits(extent, kind, units);

    const double lowestT = zoomed ? std::ranges::min(states, {}, &ChartPoint::t).t : -std::numeric_limits<double>::infinity();
    view.qualityStep = QualityStep(data.dome, lowestT, extent.sMax - extent.sMin);
    for (int i = 1; i * view.qualityStep < 1.0 - 1e-9; ++i) {
        QualityLine line = ComputeQualityLine(data.dome, i * view.qualityStep);
        line.curve = CurveInUnits(Trimmed(line.curve, extent, kind), units);
        if (!line.curve.empty())
            view.quality.push_back(std::move(line));
    }
    // A T–s chart's isotherms are its grid; the whole chart stays an overview.
    if (zoomed && kind == ChartKind::EnthalpyEntropy)
        AddIsotherms(view, states, data.formulation, extent, units, isotherms);
    return view;
}

}  // namespace quorix
