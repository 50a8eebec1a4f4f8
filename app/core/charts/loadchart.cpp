/*
 * Draws a load table as a two-result line chart, with both results plotted against the load.
 * BuildLineScene gets one shaft-power series for the left-hand axis and one heat-rate series,
 * drawn dashed, for the right. Each series keeps only the table's points that ran, in table order.
 */
#include "app/core/charts/loadchart.h"

#include <string>
#include <vector>

#include "app/core/charts/sweepchart.h"
#include "app/core/text/texts.h"

namespace quorix {

namespace {

// The columns that the chart draws, of kLoadColumns.
constexpr const LoadColumn& kLoad = kLoadColumns[0];
// The columns are picked by position. If kLoadColumns is reordered so that the labels no longer
// match, the static_assert stops the build.
constexpr const LoadColumn& kPower = kLoadColumns[2];
constexpr const LoadColumn& kHeatRate = kLoadColumns[5];
static_assert(kLoad.label == TextId::Load && kPower.label == TextId::Power && kHeatRate.label == TextId::HeatRate);

std::vector<SweepPoint> Series(const LoadTable& table, const LoadColumn& y, const UnitSystem& units)
{
    std::vector<SweepPoint> points;
    for (const LoadPoint& point : table.points)
        if (point.run)
            points.push_back({kLoad.value(*point.run), units.FromBase(y.quantity, y.value(*point.run))});
    return points;
}

}  // namespace

Scene BuildLoadScene(const LoadTable& table, double width, double height, const SceneStyle& style,
                     const UnitSystem& units)
{
    const std::vector<std::vector<SweepPoint>> power = {Series(table, kPower, units)};
    const std::vector<std::vector<SweepPoint>> heatRate = {Series(table, kHeatRate, units)};
    const ChartTitles titles{std::string(Text(kLoad.label)), WithUnit(kPower.label, units[kPower.quantity]),
                             std::string(Text(kHeatRate.label)) + " (" + std::string(kHeatRate.rateUnit) + ")"};
    return BuildLineScene(power, heatRate, SweepSpacing::Linear, titles, width, height, style);
}

}  // namespace quorix
