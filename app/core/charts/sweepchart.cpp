/*
 * Turns sweeps of study cases into line-chart scenes. SweepPoints reads one input and one result
 * from each case that has an outcome and converts both from base units. SweepChartOf repeats this
 * for every sweep, once for the main result and once more for an optional second. BuildLineScene
 * sizes the plot and the legend from the span of all points, then draws each sweep in its colour,
 * with the second result dashed against a right-hand axis. BuildSweepScene only builds the titles
 * and hands over to it.
 */
#include "sweepchart.h"

#include <algorithm>
#include <limits>

#include "app/core/charts/chartaxes.h"
#include "app/core/text/texts.h"
#include "app/core/units/units.h"

namespace quorix {

namespace {

constexpr Rgb kBackground = 0xFFFFFF;
constexpr Rgb kInk = 0x000000;
// A kept sweep's colour by its place; the first is a lone sweep's.
constexpr Rgb kSeriesColours[] = {0x117A3D, 0x1F5FA8, 0xC0392B, 0x8E44AD, 0xB7770E, 0x4D4D4D};
// Each kept sweep has one colour, and the series index wraps modulo this table's length.
static_assert(std::size(kSeriesColours) == kMaxChartSweeps);

// Sizes in pixels at 96 dots per inch.
namespace size {
constexpr double MarginLeft = 84;
constexpr double MarginRight = 24;
constexpr double MarginRightAxis = 84;  // with a second result's axis
constexpr double MarginTop = 40;  // room for the window's result switches
constexpr double MarginBottom = 54;
// Unscaled; it keeps the plot's width and height at least 1 even when the window is smaller than
// its margins.
constexpr double MinPlot = 1;
constexpr double TickSpacingX = 80;
constexpr double TickSpacingY = 48;
constexpr double YAxisTitle = 76;  // left of the plot, and the second's right of it
constexpr double Line = 2.0;
constexpr double Dash = 6.0;  // the second result's
constexpr double Marker = 3.0;
constexpr double LegendTop = 50;  // below the plot, under the horizontal axis' title
constexpr double LegendRow = 17;
constexpr double LegendColumn = 180;
constexpr double LegendSample = 26;
constexpr double LegendGap = 6;
constexpr double LegendFont = 11;
}  // namespace size

// A title's text paired with the quantity that selects its unit.
struct Named {
    TextId text;
    Quantity quantity;
};

// Rows are looked up by SweepInput's value, so they must stay in that enum's order.
constexpr Named kInputs[] = {
    {TextId::InletPressure, Quantity::Pressure},   {TextId::InletTemperature, Quantity::Temperature},
    {TextId::OutletPressure, Quantity::Pressure},  {TextId::IsentropicEfficiency, Quantity::Ratio},
    {TextId::SteamFlow, Quantity::MassFlow},       {TextId::Power, Quantity::Power},
};

constexpr Named kOutputs[] = {
    {TextId::Power, Quantity::Power},
    {TextId::SpecificWork, Quantity::SpecificEnergy},
    {TextId::OutletQuality, Quantity::Ratio},
    {TextId::Irreversibility, Quantity::Power},
    {TextId::SecondLawEfficiency, Quantity::Ratio},
    {TextId::OutletTemperature, Quantity::Temperature},
    {TextId::SteamFlow, Quantity::MassFlow},
};
// The count matches kSweepOutputs. The order must also follow SweepOutput, since rows are looked
// up by its value.
static_assert(std::size(kOutputs) == std::size(kSweepOutputs));

// The press's inputs are already in the window's units (bar, °C, kg/s, kW).
double InputValue(const TurbineRun& outcome, SweepInput input)
{
    const TurbineInputs& in = outcome.inputs;
    switch (input) {
    case SweepInput::InletPressure: return in.p1;
    case SweepInput::InletTemperature: return in.T1;
    case SweepInput::OutletPressure: return in.p2;
    case SweepInput::Efficiency: return in.efis;
    // Flow and power are read from the computed result, not from the inputs.
    case SweepInput::Flow: return outcome.result.mvap;
    case SweepInput::Power: return outcome.result.W;
    }
    return 0.0;
}

double OutputValue(const TTurbineResult& result, SweepOutput output)
{
    switch (output) {
    case SweepOutput::Power: return result.W;
    case SweepOutput::SpecificWork: return result.Wesp;
    // The outlet's quality and temperature are elements of the outlet state, picked by
    // TSteamState's indices.
    case SweepOutput::OutletQuality: return result.Estado2[TSteamState::ix];
    case SweepOutput::Irreversibility: return result.Irr;
    case SweepOutput::SecondLawEfficiency: return result.ef2L;
    case SweepOutput::OutletTemperature: return result.Estado2[TSteamState::it];
    case SweepOutput::Flow: return result.mvap;
    }
    return 0.0;
}

}  // namespace

std::string SweepOutputTitle(SweepOutput output, const UnitSystem& units)
{
    // The cast relies on SweepOutput's values counting from zero in kOutputs' order. For example,
    // OutletQuality, value 2, picks the Ratio row.
    const Named& named = kOutputs[static_cast<std::size_t>(output)];
    return WithUnit(named.text, units[named.quantity]);
}

std::string SweepInputTitle(SweepInput input, const UnitSystem& units)
{
    const Named& named = kInputs[static_cast<std::size_t>(input)];
    return WithUnit(named.text, units[named.quantity]);
}

std::vector<SweepPoint> SweepPoints(std::span<const StudyCase> cases, SweepInput input,
                                    SweepOutput output, const UnitSystem& units)
{
    const Quantity xQuantity = kInputs[static_cast<std::size_t>(input)].quantity;
    const Quantity yQuantity = kOutputs[static_cast<std::size_t>(output)].quantity;
    std::vector<SweepPoint> points;
    // Room is reserved for every case, but cases without an outcome are skipped, so the result can
    // be shorter than cases.
    points.reserve(cases.size());
    for (const StudyCase& study : cases)
        if (study.outcome)
            points.push_back({units.FromBase(xQuantity, InputValue(*study.outcome, input)),
                              units.FromBase(yQuantity, OutputValue(study.outcome->result, output))});
    return points;
}

SweepChartData SweepChartOf(std::span<const std::vector<StudyCase>> sweeps, SweepInput input, SweepOutput output,
                            std::optional<SweepOutput> second, const UnitSystem& units, SweepSpacing spacing)
{
    SweepChartData chart{input, spacing, output, second, {}, {}};
    for (const std::vector<StudyCase>& sweep : sweeps) {
        // series and secondSeries grow in step, so index i of each holds the same sweep. Without a
        // second result, secondSeries stays empty.
        chart.series.push_back(SweepPoints(sweep, input, output, units));
        if (second)
            chart.secondSeries.push_back(SweepPoints(sweep, input, *second, units));
    }
    return chart;
}

namespace {

struct Range {
    // A Range with no values keeps lo = +inf above hi = -inf. This is the empty case that NiceAxis
    // opens to one unit.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void Add(double value) { lo = std::min(lo, value), hi = std::max(hi, value); }
};

struct LegendEntry {
    std::string text;
    Rgb colour;
    double dash;  // px at 96 dots per inch; 0: solid
};

// The sweeps by their colours when there are several, and the results by
// their lines when there are two.
std::vector<LegendEntry> LegendOf(std::size_t seriesCount, const ChartTitles& titles)
{
    std::vector<LegendEntry> entries;
    // Sweeps get entries, numbered from 1 through the SweepNumber text, only when there are two or
    // more. For example, three sweeps with a second result give five entries: the three sweeps in
    // their colours, then the two results in ink, solid and dashed.
    if (seriesCount > 1)
        for (std::size_t i = 0; i < seriesCount; ++i)
            entries.push_back({FillText(Text(TextId::SweepNumber), {std::to_string(i + 1)}),
                               kSeriesColours[i % std::size(kSeriesColours)], 0.0});
    if (!titles.second.empty()) {
        entries.push_back({titles.y, kInk, 0.0});
        entries.push_back({titles.second, kInk, size::Dash});
    }
    return entries;
}

// Ticks about every `spacing` px along `length` px, two at least.
int TickCount(double length, double spacing)
{
    // The division truncates and the result is floored at two. So 400 px at 80 px spacing gives 5
    // ticks, while 100 px gives 1, raised to 2.
    return std::max(static_cast<int>(length / spacing), 2);
}

}  // namespace

Scene BuildSweepScene(const SweepChartData& chart, double width, double height, const SceneStyle& style,
                      const UnitSystem& units)
{
    // An empty second title is how BuildLineScene learns there is no second result.
    const ChartTitles titles{SweepInputTitle(chart.input, units), SweepOutputTitle(chart.output, units),
                             chart.second ? SweepOutputTitle(*chart.second, units) : std::string()};
    return BuildLineScene(chart.series, chart.secondSeries, chart.spacing, titles, width, height, style);
}

Scene BuildLineScene(std::span<const std::vector<SweepPoint>> series,
                     std::span<const std::vector<SweepPoint>> secondSeries, SweepSpacing spacing,
                     const ChartTitles& titles, double width, double height, const SceneStyle& style)
{
    // Every size constant is multiplied by style.scale before use, except MinPlot. Dashes are
    // passed unscaled and scaled where drawn.
    const auto px = [&style](double size) { return size * style.scale; };
    const bool second = !titles.second.empty();
    Scene scene;
    scene.width = width;
    scene.height = height;
    scene.background = kBackground;

    std::vector<LegendEntry> legend = LegendOf(series.size(), titles);
    PlotRect plot;
    plot.left = px(size::MarginLeft);
    plot.top = px(size::MarginTop);
    // The right margin widens when a second result needs an axis of its own.
    plot.width = std::max(width - plot.left - px(second ? size::MarginRightAxis : size::MarginRight),
                          size::MinPlot);
    // There is one legend column per LegendColumn of plot width, with at least one, and rows round
    // up. For example, at scale 1 a 600 px plot holds 3 columns, so 5 entries take 2 rows and the
    // bottom margin grows from 54 to 54 + 2·17 = 88 px.
    const std::size_t columns = std::max<std::size_t>(static_cast<std::size_t>(plot.width / px(size::LegendColumn)), 1);
    const std::size_t legendRows = (legend.size() + columns - 1) / columns;
    plot.height = std::max(height - plot.top - px(size::MarginBottom + legendRows * size::LegendRow), size::MinPlot);

    Range x, left, right;
    // The horizontal range covers both sets of series, while each vertical range covers only its
    // own.
    for (const std::vector<SweepPoint>& points : series)
        for (const SweepPoint& point : points)
            x.Add(point.x), left.Add(point.y);
    for (const std::vector<SweepPoint>& points : secondSeries)
        for (const SweepPoint& point : points)
            x.Add(point.x), right.Add(point.y);
    const int yTicks = TickCount(plot.height, px(size::TickSpacingY));
    // NiceAxis opens an empty or flat range to one unit; LogAxis takes
    // NiceAxis's for a range not above zero.
    const int xTicks = TickCount(plot.width, px(size::TickSpacingX));
    scene.mapping = {plot,
                     spacing == SweepSpacing::Logarithmic ? LogAxis(x.lo, x.hi, xTicks)
                                                                 : NiceAxis(x.lo, x.hi, xTicks),
                     NiceAxis(left.lo, left.hi, yTicks)};
    // Copies plot and scene.mapping.s, and takes a vertical axis of its own from the right-hand
    // range with the same yTicks. The dashed series therefore shares the plot area but not the
    // left scale.
    const Mapping secondMapping{plot, scene.mapping.s, NiceAxis(right.lo, right.hi, yTicks)};

    AddGrid(scene, style);
    // Every point gets a marker, but a line needs two points, so a sweep with a single working
    // case shows as a lone dot.
    const auto addSeries = [&](const std::vector<SweepPoint>& points, const Mapping& map, Rgb colour, double dash) {
        std::vector<Pixel> line;
        line.reserve(points.size());
        for (const SweepPoint& point : points)
            line.push_back(map.ToPixel(point.x, point.y));
        for (const Pixel& at : line)
            scene.markers.push_back({at, px(size::Marker), colour, 0.0});
        if (line.size() >= 2)
            scene.lines.push_back({std::move(line), colour, px(size::Line), px(dash), std::nullopt});
    };
    for (std::size_t i = 0; i < series.size(); ++i)
        addSeries(series[i], scene.mapping, kSeriesColours[i % std::size(kSeriesColours)], 0.0);
    for (std::size_t i = 0; i < secondSeries.size(); ++i)
        addSeries(secondSeries[i], secondMapping, kSeriesColours[i % std::size(kSeriesColours)], size::Dash);
    // The right-hand axis is added only with a second result, using the same title offset as the
    // left's.
    AddFrameTicksAndTitles(scene, style, {titles.x, titles.y, size::YAxisTitle});
    if (second)
        AddRightAxis(scene, style, secondMapping.y, titles.second, size::YAxisTitle);

    for (std::size_t i = 0; i < legend.size(); ++i) {
        // Entry i goes to column i % columns and row i / columns, centred in its row. With 3
        // columns at scale 1, entry 4 sits one column in and 50 + 17·1.5 = 75.5 px below the plot.
        const double at = plot.left + px(size::LegendColumn) * static_cast<double>(i % columns);
        const double y = plot.top + plot.height + px(size::LegendTop + size::LegendRow * (i / columns + 0.5));
        scene.lines.push_back({{{at, y}, {at + px(size::LegendSample), y}}, legend[i].colour, px(size::Line),
                               px(legend[i].dash), std::nullopt});
        // The text starts after the sample line plus a gap and is centred on it vertically. The
        // legend's texts are moved out because legend is not used after the loop.
        scene.labels.push_back({{at + px(size::LegendSample + size::LegendGap), y}, std::move(legend[i].text),
                                px(size::LegendFont), kInk, HAnchor::Start, VAnchor::Middle, false});
    }
    return scene;
}

Scene BuildSweepScene(std::span<const SweepPoint> points, SweepInput input, SweepOutput output,
                      double width, double height, const SceneStyle& style, const UnitSystem& units)
{
    // The points become the only series, linear and without a second result, so neither kind of
    // legend entry is drawn.
    const SweepChartData chart{input, SweepSpacing::Linear, output, std::nullopt, {{points.begin(), points.end()}}, {}};
    return BuildSweepScene(chart, width, height, style, units);
}

}  // namespace quorix
