#include "diagramscene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

#include "app/core/charts/chartaxes.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "app/core/cases/windowmodel.h"

namespace quorix {

namespace {

constexpr Rgb kBackground = 0xFFFFFF;
constexpr Rgb kInk = 0x000000;  // frame, ticks, texts and points

// Sizes in pixels at 96 dots per inch.
namespace size {
constexpr double MarginLeft = 74;
constexpr double MarginRight = 24;
constexpr double MarginTop = 40;  // room for the window's chart switch
constexpr double MarginBottom = 54;
constexpr double MinPlot = 1;
constexpr double TickSpacingS = 80;  // at least, between entropy ticks
constexpr double TickSpacingY = 48;
constexpr double YAxisTitle = 66;  // left of the plot
constexpr double PointFont = 13;
constexpr double LegendFont = 11;
constexpr double LegendInset = 10;
constexpr double LegendRow = 17;
constexpr double LegendSample = 26;
constexpr double LegendGap = 6;
constexpr double PointLabelOffset = 6;
constexpr double Marker = 3.5;
}  // namespace size

// Colour, and width and dash in pixels at 96 dots per inch.
struct LineStyle {
    Rgb colour;
    double width;
    double dash;  // 0: solid
};

constexpr LineStyle kDomeLine{kInk, 1.6, 0};
constexpr LineStyle kIsobarLines[] = {{0xC0392B, 1.2, 0}, {0x2471A3, 1.2, 0}};  // inlet, outlet
constexpr LineStyle kIsentropicLine{0x505050, 1.5, 6};
constexpr LineStyle kExpansionLine{0x117A3D, 2.2, 0};

constexpr int kMaxTickDecimals = 6;

constexpr TextId kPressureNames[] = {TextId::InletPressure, TextId::OutletPressure};

// The quantities that the chart's axes show.
bool ChartUnitsAreBase(const UnitSystem& units)
{
    return IsBaseUnit(units[Quantity::SpecificEntropy]) && IsBaseUnit(units[Quantity::SpecificEnergy]) &&
           IsBaseUnit(units[Quantity::Temperature]);
}

int DecimalsOf(double step)
{
    double scaled = step;
    for (int decimals = 0; decimals < kMaxTickDecimals; ++decimals, scaled *= 10.0)
        if (std::fabs(scaled - std::round(scaled)) < 1e-9 * scaled)
            return decimals;
    return kMaxTickDecimals;
}

// Builds one scene; px() scales a size at 96 dots per inch.
class SceneBuilder {
public:
    SceneBuilder(const DiagramData& data, ChartKind kind, double width, double height,
                 const SceneStyle& style, const UnitSystem& units)
        : kind_(kind), style_(style), units_(units)
    {
        // The window's units draw the data as it is, without a copy.
        if (ChartUnitsAreBase(units))
            data_ = &data;
        else
            data_ = &converted_.emplace(DiagramInUnits(data, units));
        scene_.width = width;
        scene_.height = height;
        scene_.background = kBackground;
        scene_.mapping = MakeMapping();
    }

    Scene Build()
    {
        AddGrid(scene_, style_);
        AddDome();
        AddIsobars();
        AddExpansion();
        AddFrameTicksAndTitles(scene_, style_, Titles());
        AddLegend();
        return std::move(scene_);
    }

private:
    double px(double size) const { return size * style_.scale; }
    const Mapping& map() const { return scene_.mapping; }
    const PlotRect& rect() const { return scene_.mapping.rect; }
    double right() const { return rect().left + rect().width; }
    double bottom() const { return rect().top + rect().height; }

    Pixel At(const ChartPoint& point) const
    {
        return map().ToPixel(point.s, VerticalValue(point, kind_));
    }

    std::vector<Pixel> Pixels(const Curve& curve) const
    {
        std::vector<Pixel> pixels;
        pixels.reserve(curve.size());
        for (const ChartPoint& point : curve)
            pixels.push_back(At(point));
        return pixels;
    }

    Mapping MakeMapping() const
    {
        PlotRect plot;
        plot.left = px(size::MarginLeft);
        plot.top = px(size::MarginTop);
        plot.width = std::max(scene_.width - plot.left - px(size::MarginRight), size::MinPlot);
        plot.height = std::max(scene_.height - plot.top - px(size::MarginBottom), size::MinPlot);
        const Extent extent = DataExtent(*data_, kind_);
        const int sTicks = static_cast<int>(plot.width / px(size::TickSpacingS));
        const int yTicks = static_cast<int>(plot.height / px(size::TickSpacingY));
        return {plot, NiceAxis(extent.sMin, extent.sMax, std::max(sTicks, 2)),
                NiceAxis(extent.yMin, extent.yMax, std::max(yTicks, 2))};
    }

    void AddLine(std::vector<Pixel> points, const LineStyle& style)
    {
        scene_.lines.push_back({std::move(points), style.colour, px(style.width), px(style.dash)});
    }

    // Curves may leave the plot (the isobars always do): only their inside is drawn.
    void AddClippedLine(const std::vector<Pixel>& points, const LineStyle& style)
    {
        for (std::vector<Pixel>& piece : ClipPolyline(points, rect()))
            AddLine(std::move(piece), style);
    }

    void AddLabel(Pixel at, std::string text, double size, HAnchor h, VAnchor v,
                  bool vertical = false)
    {
        scene_.labels.push_back({at, std::move(text), px(size), kInk, h, v, vertical});
    }

    // Up the liquid branch, over the critical point, down the vapour branch.
    void AddDome()
    {
        const SaturationDome& dome = data_->dome;
        Curve outline(dome.liquid);
        outline.push_back(dome.critical);
        outline.insert(outline.end(), dome.vapour.rbegin(), dome.vapour.rend());
        AddClippedLine(Pixels(outline), kDomeLine);
    }

    void AddIsobars()
    {
        for (std::size_t i = 0; i < data_->isobars.size() && i < std::size(kIsobarLines); ++i)
            AddClippedLine(Pixels(data_->isobars[i].curve), kIsobarLines[i]);
    }

    void AddExpansion()
    {
        if (!data_->expansion)
            return;
        const Expansion& e = *data_->expansion;
        const Pixel inlet = At(e.inlet), isentropic = At(e.isentropic), outlet = At(e.outlet);
        AddClippedLine({inlet, isentropic}, kIsentropicLine);
        AddClippedLine({inlet, outlet}, kExpansionLine);

        for (const Pixel& point : {inlet, isentropic, outlet})
            scene_.markers.push_back({point, px(size::Marker), kInk});
        // 2s lies left of 2 (the losses raise the entropy): their labels face away.
        const double offset = px(size::PointLabelOffset);
        AddLabel({inlet.x + offset, inlet.y - offset}, std::string(Text(TextId::InletPoint)),
                 size::PointFont, HAnchor::Start, VAnchor::Bottom);
        AddLabel({isentropic.x - offset, isentropic.y + offset},
                 std::string(Text(TextId::IsentropicPoint)), size::PointFont, HAnchor::End,
                 VAnchor::Top);
        AddLabel({outlet.x + offset, outlet.y + offset}, std::string(Text(TextId::OutletPoint)),
                 size::PointFont, HAnchor::Start, VAnchor::Top);
    }

    AxisTitles Titles() const
    {
        const std::string y = kind_ == ChartKind::EnthalpyEntropy
                                  ? WithUnit(TextId::Enthalpy, units_[Quantity::SpecificEnergy])
                                  : WithUnit(TextId::Temperature, units_[Quantity::Temperature]);
        return {WithUnit(TextId::Entropy, units_[Quantity::SpecificEntropy]), y, size::YAxisTitle};
    }

    std::string PressureLegend(TextId name, double mpa) const
    {
        const double pressure = units_.FromBase(Quantity::Pressure, ToWindowUnits(Quantity::Pressure, mpa));
        return std::string(Text(name)) + " = " + PressureText(pressure, style_.decimalSeparator) + " " +
               std::string(UnitSymbol(units_[Quantity::Pressure]));
    }

    // In the top left corner of the plot, which neither chart's lines reach.
    void AddLegend()
    {
        std::vector<std::pair<std::string, LineStyle>> entries{
            {std::string(Text(TextId::SaturationLegend)), kDomeLine}};
        if (data_->expansion) {
            const double pressures[] = {data_->expansion->p1, data_->expansion->p2};
            for (std::size_t i = 0; i < std::size(pressures); ++i)
                entries.emplace_back(PressureLegend(kPressureNames[i], pressures[i]),
                                     kIsobarLines[i]);
            entries.emplace_back(Text(TextId::IsentropicLegend), kIsentropicLine);
            entries.emplace_back(Text(TextId::ExpansionLegend), kExpansionLine);
        }
        const double x = rect().left + px(size::LegendInset);
        double y = rect().top + px(size::LegendInset + size::LegendRow / 2);
        for (auto& [text, style] : entries) {
            AddLine({{x, y}, {x + px(size::LegendSample), y}}, style);
            AddLabel({x + px(size::LegendSample + size::LegendGap), y}, std::move(text),
                     size::LegendFont, HAnchor::Start, VAnchor::Middle);
            y += px(size::LegendRow);
        }
    }

    std::optional<DiagramData> converted_;  // the data in other units than the window's
    const DiagramData* data_ = nullptr;
    ChartKind kind_;
    SceneStyle style_;
    UnitSystem units_;
    Scene scene_;
};

}  // namespace

std::string TickText(double value, double step, char decimalSeparator)
{
    if (std::fabs(value) < 1e-9 * step)
        value = 0.0;  // no "-0"
    return NumberText(value, std::chars_format::fixed, DecimalsOf(step), decimalSeparator);
}

std::string TickText(const Axis& axis, double value, char decimalSeparator)
{
    return TickText(value, axis.logarithmic ? value : axis.step, decimalSeparator);
}

Scene BuildScene(const DiagramData& data, ChartKind kind, double width, double height,
                 const SceneStyle& style, const UnitSystem& units)
{
    return SceneBuilder(data, kind, width, height, style, units).Build();
}

}  // namespace quorix
