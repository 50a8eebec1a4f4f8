#include "sweepchart.h"

#include <algorithm>
#include <limits>

#include "app/core/charts/chartaxes.h"
#include "app/core/text/texts.h"
#include "app/core/units/units.h"

namespace quorix {

namespace {

constexpr Rgb kBackground = 0xFFFFFF;
constexpr Rgb kSeries = 0x117A3D;

// Sizes in pixels at 96 dots per inch.
namespace size {
constexpr double MarginLeft = 84;
constexpr double MarginRight = 24;
constexpr double MarginTop = 40;  // room for the window's result switch
constexpr double MarginBottom = 54;
constexpr double MinPlot = 1;
constexpr double TickSpacingX = 80;
constexpr double TickSpacingY = 48;
constexpr double YAxisTitle = 76;  // left of the plot
constexpr double Line = 2.0;
constexpr double Marker = 3.0;
}  // namespace size

struct Named {
    TextId text;
    Quantity quantity;
};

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
};

// The press's inputs are already in the window's units (bar, °C, kg/s, kW).
double InputValue(const TurbineRun& outcome, SweepInput input)
{
    const TurbineInputs& in = outcome.inputs;
    switch (input) {
    case SweepInput::InletPressure: return in.p1;
    case SweepInput::InletTemperature: return in.T1;
    case SweepInput::OutletPressure: return in.p2;
    case SweepInput::Efficiency: return in.efis;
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
    case SweepOutput::OutletQuality: return result.Estado2[TSteamState::ix];
    case SweepOutput::Irreversibility: return result.Irr;
    case SweepOutput::SecondLawEfficiency: return result.ef2L;
    case SweepOutput::OutletTemperature: return result.Estado2[TSteamState::it];
    }
    return 0.0;
}

}  // namespace

std::string SweepOutputTitle(SweepOutput output, const UnitSystem& units)
{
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
    points.reserve(cases.size());
    for (const StudyCase& study : cases)
        if (study.outcome)
            points.push_back({units.FromBase(xQuantity, InputValue(*study.outcome, input)),
                              units.FromBase(yQuantity, OutputValue(study.outcome->result, output))});
    return points;
}

Scene BuildSweepScene(std::span<const SweepPoint> points, SweepInput input, SweepOutput output,
                      double width, double height, const SceneStyle& style, const UnitSystem& units)
{
    const auto px = [&style](double size) { return size * style.scale; };
    Scene scene;
    scene.width = width;
    scene.height = height;
    scene.background = kBackground;

    PlotRect plot;
    plot.left = px(size::MarginLeft);
    plot.top = px(size::MarginTop);
    plot.width = std::max(width - plot.left - px(size::MarginRight), size::MinPlot);
    plot.height = std::max(height - plot.top - px(size::MarginBottom), size::MinPlot);

    constexpr double kInf = std::numeric_limits<double>::infinity();
    double xLo = kInf, xHi = -kInf, yLo = kInf, yHi = -kInf;
    for (const SweepPoint& point : points) {
        xLo = std::min(xLo, point.x), xHi = std::max(xHi, point.x);
        yLo = std::min(yLo, point.y), yHi = std::max(yHi, point.y);
    }
    const int xTicks = static_cast<int>(plot.width / px(size::TickSpacingX));
    const int yTicks = static_cast<int>(plot.height / px(size::TickSpacingY));
    // NiceAxis opens an empty or flat range to one unit.
    scene.mapping = {plot, NiceAxis(xLo, xHi, std::max(xTicks, 2)),
                     NiceAxis(yLo, yHi, std::max(yTicks, 2))};
    const Mapping& map = scene.mapping;

    AddGrid(scene, style);
    std::vector<Pixel> series;
    series.reserve(points.size());
    for (const SweepPoint& point : points)
        series.push_back(map.ToPixel(point.x, point.y));
    if (series.size() >= 2)
        scene.lines.push_back({series, kSeries, px(size::Line), 0.0});
    for (const Pixel& at : series)
        scene.markers.push_back({at, px(size::Marker), kSeries});
    AddFrameTicksAndTitles(scene, style,
                           {SweepInputTitle(input, units), SweepOutputTitle(output, units), size::YAxisTitle});
    return scene;
}

}  // namespace quorix
