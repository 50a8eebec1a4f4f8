#include "diagramscene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "app/core/charts/chartaxes.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "app/core/cases/windowmodel.h"

namespace quorix {

namespace {

constexpr Rgb kBackground = 0xFFFFFF;
constexpr Rgb kInk = 0x000000;  // frame, ticks, texts and points
constexpr Rgb kLegendFrame = 0xB0B0B0;

// Sizes in pixels at 96 dots per inch.
namespace size {
constexpr double MarginLeft = 74;
constexpr double MarginRight = 24;
constexpr double MarginTop = 40;  // room for the window's chart controls
constexpr double MarginBottom = 54;
constexpr double MinPlot = 1;
constexpr double TickSpacingS = 80;  // at least, between entropy ticks
constexpr double TickSpacingY = 48;
constexpr double YAxisTitle = 66;  // left of the plot
constexpr double PointFont = 13;
constexpr double LineFont = 10;  // the isolines' values
constexpr double LegendFont = 11;
constexpr double LegendInset = 10;
constexpr double LegendPadding = 6;
constexpr double LegendRow = 17;
constexpr double LegendSample = 26;
constexpr double LegendGap = 6;
constexpr double PointLabelOffset = 6;
constexpr double LineLabelOffset = 3;
constexpr double LabelClearance = 2;  // between a label and anything else
constexpr double Marker = 3.5;
constexpr double ExtractionRing = 7;
constexpr double ExtractionRingWidth = 1.5;
constexpr double DesignMarker = 3;
}  // namespace size

// Colour, and width and dash in pixels at 96 dots per inch.
struct LineStyle {
    Rgb colour;
    double width;
    double dash;  // 0: solid
};

constexpr LineStyle kDomeLine{kInk, 1.6, 0};
constexpr LineStyle kInletIsobar{0xC0392B, 1.2, 0};
constexpr LineStyle kOutletIsobar{0x2471A3, 1.2, 0};
constexpr LineStyle kIntermediateIsobar{0x7D3C98, 1.2, 0};
constexpr LineStyle kQualityLine{0x8C8C8C, 0.8, 4};
constexpr LineStyle kIsothermLine{0xD68910, 0.8, 0};
constexpr LineStyle kIsentropicLine{0x505050, 1.5, 6};
constexpr LineStyle kExpansionLine{0x117A3D, 2.2, 0};
constexpr LineStyle kReheatLine{0xA93226, 2.2, 0};
constexpr LineStyle kDesignLine{0xC2185B, 2.0, 7};  // a design's condition line, reheats and all
constexpr Rgb kQualityText = 0x6E6E6E;

// Where a line's value is written, as fractions of its visible length from
// the end it is read at, in the order tried.
constexpr double kLineLabelPlaces[] = {0.08, 0.2, 0.35, 0.5, 0.65, 0.8, 0.92};

constexpr int kMaxTickDecimals = 6;

// The font's advances in ems: a little wide for some glyphs, never narrower.
constexpr double kNarrowGlyph = 0.34;   // . , : ; ' ! | i j l I and the space
constexpr double kSlimGlyph = 0.42;     // f r t ( ) / -
constexpr double kWideGlyph = 1.0;      // m w M W
constexpr double kCapitalGlyph = 0.78;
constexpr double kOtherGlyph = 0.64;    // digits, other letters, and any glyph past ASCII
constexpr double kEqualsGlyph = 0.84;

// The advance of the character that a UTF-8 sequence starts with.
double GlyphWidth(unsigned char lead)
{
    constexpr std::string_view narrow = ".,:;'!|ijlI ", slim = "frt()/-", wide = "mwMW";
    if (lead < 0x80) {
        const char ascii = static_cast<char>(lead);
        if (narrow.find(ascii) != std::string_view::npos)
            return kNarrowGlyph;
        if (slim.find(ascii) != std::string_view::npos)
            return kSlimGlyph;
        if (wide.find(ascii) != std::string_view::npos)
            return kWideGlyph;
        if (ascii == '=')
            return kEqualsGlyph;
        if (ascii >= 'A' && ascii <= 'Z')
            return kCapitalGlyph;
    }
    return kOtherGlyph;
}

// In ems: each UTF-8 character's advance.
double TextWidth(std::string_view text)
{
    double width = 0.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte of the character before
        width += GlyphWidth(byte);
    }
    return width;
}

Box Padded(const Box& box, double padding)
{
    return {box.left - padding, box.top - padding, box.right + padding, box.bottom + padding};
}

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

// An axis of the zoom no wider than the whole chart's.
Axis Within(Axis axis, const Axis& whole)
{
    axis.min = std::max(axis.min, whole.min);
    axis.max = std::min(axis.max, whole.max);
    std::erase_if(axis.ticks, [&](double tick) {
        return tick < axis.min - 1e-9 * axis.step || tick > axis.max + 1e-9 * axis.step;
    });
    return axis;
}

double Length(const Pixel& a, const Pixel& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point at a fraction of a polyline's length, and the direction of the
// line there.
struct PointOnLine {
    Pixel at;
    Pixel direction;
};

PointOnLine AlongPolyline(const std::vector<Pixel>& points, double fraction)
{
    double total = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += Length(points[i - 1], points[i]);
    double remaining = fraction * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double length = Length(points[i - 1], points[i]);
        const Pixel direction{points[i].x - points[i - 1].x, points[i].y - points[i - 1].y};
        if ((remaining <= length || i + 1 == points.size()) && length > 0.0) {
            const double t = std::min(remaining / length, 1.0);
            return {{points[i - 1].x + t * direction.x, points[i - 1].y + t * direction.y}, direction};
        }
        remaining -= length;
    }
    return {points.back(), {1.0, 0.0}};
}

// The room that labels take: each new one only where it overlaps no label,
// marker or stroke of the condition line taken before it.
class LabelRoom {
public:
    LabelRoom(const PlotRect& plot, double clearance)
        : plot_{plot.left, plot.top, plot.left + plot.width, plot.top + plot.height}, clearance_(clearance)
    {
    }

    void Take(const Box& box) { boxes_.push_back(box); }
    void TakeSegment(Pixel a, Pixel b) { segments_.push_back({a, b}); }

    // Free of everything taken, and inside the plot when asked.
    bool IsFree(const Box& box, bool insidePlot) const
    {
        if (insidePlot && (box.left < plot_.left || box.top < plot_.top || box.right > plot_.right ||
                           box.bottom > plot_.bottom))
            return false;
        const Box padded = Padded(box, clearance_);
        if (std::ranges::any_of(boxes_, [&](const Box& taken) { return Overlap(padded, taken); }))
            return false;
        const PlotRect rect{padded.left, padded.top, padded.right - padded.left, padded.bottom - padded.top};
        return std::ranges::none_of(segments_, [&](const std::pair<Pixel, Pixel>& segment) {
            return SegmentMeetsRect(segment.first, segment.second, rect);
        });
    }

private:
    Box plot_;
    double clearance_;
    std::vector<Box> boxes_;
    std::vector<std::pair<Pixel, Pixel>> segments_;
};

// Where a state's name may sit about its point: beside it diagonally, then
// straight; each anchored on the side towards the point.
struct LabelSide {
    double dx, dy;  // in offsets
    HAnchor h;
    VAnchor v;
};
constexpr LabelSide kUpRight{1, -1, HAnchor::Start, VAnchor::Bottom};
constexpr LabelSide kDownLeft{-1, 1, HAnchor::End, VAnchor::Top};
constexpr LabelSide kDownRight{1, 1, HAnchor::Start, VAnchor::Top};
constexpr LabelSide kSides[] = {
    kUpRight, kDownLeft, kDownRight, {-1, -1, HAnchor::End, VAnchor::Bottom},
    {1.4, 0, HAnchor::Start, VAnchor::Middle}, {-1.4, 0, HAnchor::End, VAnchor::Middle},
    {0, -1.4, HAnchor::Middle, VAnchor::Bottom}, {0, 1.4, HAnchor::Middle, VAnchor::Top},
};

// A state on the chart and its name: 1, 2s, 2, ... along the condition line.
struct NamedState {
    ChartPoint point;
    std::string name;
    LabelSide side;  // the one tried first
};

std::string PointName(int number, bool isentropic)
{
    return std::to_string(number) + (isentropic ? "s" : "");
}

// The condition line's states, each once: the first inlet, each section's
// isentropic and actual outlet, each reheated state.
std::vector<NamedState> NamedStates(const Expansion& expansion)
{
    std::vector<NamedState> states;
    int number = 1;
    for (std::size_t i = 0; i < expansion.sections.size(); ++i) {
        const ExpansionSection& section = expansion.sections[i];
        if (i == 0)
            states.push_back({section.inlet, PointName(number, false), kUpRight});
        ++number;
        // 2s lies left of 2 (the losses raise the entropy): their names face away.
        states.push_back({section.isentropic, PointName(number, true), kDownLeft});
        states.push_back({section.outlet, PointName(number, false), kDownRight});
        if (section.reheated)
            states.push_back({*section.reheated, PointName(++number, false), kUpRight});
    }
    return states;
}

// Builds one scene; px() scales a size at 96 dots per inch.
class SceneBuilder {
public:
    SceneBuilder(const DiagramData& data, const ChartView& view, double width, double height,
                 const SceneStyle& style, const UnitSystem& units)
        : view_(view), kind_(view.kind), style_(style), units_(units),
          room_(PlotRect{}, 0.0)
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
        room_ = LabelRoom(rect(), px(size::LabelClearance));
    }

    Scene Build()
    {
        AddGrid(scene_, style_);
        AddIsolines();
        AddDome();
        AddIsobars();
        AddDesignLine();
        AddConditionLine();
        AddFrameTicksAndTitles(scene_, style_, Titles());
        // Labels by importance: the states' names, the legend, then the lines' values.
        NameStates();
        AddLegend();
        for (const LineValue& value : values_)
            LabelLine(value);
        return std::move(scene_);
    }

private:
    double px(double size) const { return size * style_.scale; }
    const Mapping& map() const { return scene_.mapping; }
    const PlotRect& rect() const { return scene_.mapping.rect; }
    const Expansion* expansion() const { return data_->expansion ? &*data_->expansion : nullptr; }
    const Expansion* design() const { return data_->design ? &*data_->design : nullptr; }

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
        const int sTicks = std::max(static_cast<int>(plot.width / px(size::TickSpacingS)), 2);
        const int yTicks = std::max(static_cast<int>(plot.height / px(size::TickSpacingY)), 2);
        const Extent& extent = view_.extent;
        Axis s = NiceAxis(extent.sMin, extent.sMax, sTicks);
        Axis y = NiceAxis(extent.yMin, extent.yMax, yTicks);
        if (view_.range == ChartRange::Expansion) {
            s = Within(s, NiceAxis(view_.whole.sMin, view_.whole.sMax, sTicks));
            y = Within(y, NiceAxis(view_.whole.yMin, view_.whole.yMax, yTicks));
        }
        return {plot, s, y};
    }

    // The inlet's isobar, the exhaust's, and those between.
    LineStyle IsobarStyle(std::size_t index) const
    {
        if (index == 0)
            return kInletIsobar;
        return index + 1 == data_->isobars.size() ? kOutletIsobar : kIntermediateIsobar;
    }

    void AddLine(std::vector<Pixel> points, const LineStyle& style)
    {
        scene_.lines.push_back({std::move(points), style.colour, px(style.width), px(style.dash), std::nullopt});
    }

    // Curves may leave the plot (the isobars always do): only their inside
    // is drawn. Gives the scene's lines that hold it, from the first to
    // before the last.
    std::pair<std::size_t, std::size_t> AddClippedLine(const std::vector<Pixel>& points, const LineStyle& style)
    {
        const std::size_t first = scene_.lines.size();
        for (std::vector<Pixel>& piece : ClipPolyline(points, rect()))
            AddLine(std::move(piece), style);
        return {first, scene_.lines.size()};
    }

    // A line's value, written on it once the more important labels are placed.
    struct LineValue {
        std::pair<std::size_t, std::size_t> pieces;  // in the scene's lines
        std::string text;
        Rgb colour;
        bool fromEnd;  // read at its end rather than its start
    };

    // The quality lines read at their low-pressure ends (on the right in
    // the zoom), as the isotherms.
    void AddIsolines()
    {
        for (const QualityLine& line : view_.quality)
            values_.push_back({AddClippedLine(Pixels(line.curve), kQualityLine),
                               "x = " + TickText(line.x, view_.qualityStep, style_.decimalSeparator), kQualityText,
                               false});
        const std::string unit(UnitSymbol(units_[Quantity::Temperature]));
        for (const Isotherm& isotherm : view_.isotherms)
            values_.push_back({AddClippedLine(Pixels(isotherm.curve), kIsothermLine),
                               TickText(isotherm.t, view_.isothermStep, style_.decimalSeparator) + " " + unit,
                               kIsothermLine.colour, true});
    }

    // Each read at its upper end; theirs come first among the lines' values.
    void AddIsobars()
    {
        std::vector<LineValue> isobars;
        for (std::size_t i = 0; i < data_->isobars.size(); ++i) {
            const LineStyle style = IsobarStyle(i);
            isobars.push_back({AddClippedLine(Pixels(data_->isobars[i].curve), style),
                               PressureValue(data_->isobars[i].p), style.colour, true});
        }
        values_.insert(values_.begin(), isobars.begin(), isobars.end());
    }

    // A stroke of the condition line: drawn, and kept free of labels.
    void AddConditionStroke(const std::vector<Pixel>& points, const LineStyle& style)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            room_.TakeSegment(points[i - 1], points[i]);
        AddClippedLine(points, style);
    }

    Label MakeLabel(Pixel at, std::string text, double size, HAnchor h, VAnchor v, Rgb colour = kInk) const
    {
        return {at, std::move(text), px(size), colour, h, v, false};
    }

    // Adds the label if it overlaps nothing taken; true if it did.
    bool PlaceLabel(Label label, bool insidePlot)
    {
        const Box box = LabelBox(label);
        if (!room_.IsFree(box, insidePlot))
            return false;
        room_.Take(box);
        scene_.labels.push_back(std::move(label));
        return true;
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

    // The isobar at p from the state a to the state b (at a slightly lower
    // pressure after a reheater's pressure drop): the reheater's heating.
    std::vector<Pixel> ReheatPixels(const ChartPoint& from, const ChartPoint& to, double p) const
    {
        Curve curve{from};
        for (const std::vector<Isobar>* isobars : {&data_->isobars, &data_->designIsobars}) {
            const auto isobar = std::ranges::find(*isobars, p, &Isobar::p);
            if (isobar == isobars->end())
                continue;
            for (const ChartPoint& point : isobar->curve)
                if (point.s > from.s && point.s < to.s)
                    curve.push_back(point);
            break;
        }
        curve.push_back(to);
        return Pixels(curve);
    }

    // Under the expansion: the design's actual expansions and reheats in
    // one dashed style, its states marked but not named.
    void AddDesignLine()
    {
        if (!design())
            return;
        for (const ExpansionSection& section : design()->sections) {
            AddConditionStroke({At(section.inlet), At(section.outlet)}, kDesignLine);
            if (section.reheated)
                AddConditionStroke(ReheatPixels(section.outlet, *section.reheated, section.pOut), kDesignLine);
        }
        for (const ChartPoint& state : ActualStates(*design())) {
            const Pixel at = At(state);
            scene_.markers.push_back({at, px(size::DesignMarker), kDesignLine.colour, 0.0});
            TakeMarker(at, px(size::DesignMarker));
        }
    }

    void AddConditionLine()
    {
        if (!expansion())
            return;
        for (const ExpansionSection& section : expansion()->sections) {
            const Pixel inlet = At(section.inlet);
            AddConditionStroke({inlet, At(section.isentropic)}, kIsentropicLine);
            AddConditionStroke({inlet, At(section.outlet)}, kExpansionLine);
            if (section.reheated)
                AddConditionStroke(ReheatPixels(section.outlet, *section.reheated, section.pOut), kReheatLine);
        }
        for (const ExpansionSection& section : expansion()->sections)
            if (section.extraction) {
                const Pixel at = At(section.outlet);
                scene_.markers.push_back({at, px(size::ExtractionRing), kInk, px(size::ExtractionRingWidth)});
                TakeMarker(at, px(size::ExtractionRing + size::ExtractionRingWidth));
            }
    }

    void TakeMarker(Pixel at, double radius) { room_.Take({at.x - radius, at.y - radius, at.x + radius, at.y + radius}); }

    // The states' markers, and their names where they overlap nothing.
    void NameStates()
    {
        if (!expansion())
            return;
        const std::vector<NamedState> states = NamedStates(*expansion());
        for (const NamedState& state : states) {
            const Pixel at = At(state.point);
            scene_.markers.push_back({at, px(size::Marker), kInk, 0.0});
            TakeMarker(at, px(size::Marker));
        }
        const double offset = px(size::PointLabelOffset);
        for (const NamedState& state : states) {
            const Pixel at = At(state.point);
            const auto labelAt = [&](const LabelSide& side) {
                return MakeLabel({at.x + side.dx * offset, at.y + side.dy * offset}, state.name, size::PointFont,
                                 side.h, side.v);
            };
            if (PlaceLabel(labelAt(state.side), false))
                continue;
            if (std::ranges::none_of(kSides, [&](const LabelSide& side) { return PlaceLabel(labelAt(side), false); })) {
                // Every side is taken: the name where it belongs, over what is there.
                Label label = labelAt(state.side);
                room_.Take(LabelBox(label));
                scene_.labels.push_back(std::move(label));
            }
        }
    }

    // A line's value on its visible pieces, at the first place tried that
    // overlaps nothing (none if every place does): above the line, on the
    // side where it falls away.
    void LabelLine(const LineValue& value)
    {
        const double offset = px(size::LineLabelOffset);
        for (const double place : kLineLabelPlaces)
            for (std::size_t i = value.pieces.first; i < value.pieces.second; ++i) {
                const auto [at, direction] =
                    AlongPolyline(scene_.lines[i].points, value.fromEnd ? 1.0 - place : place);
                const bool risesRightwards = direction.x * direction.y < 0;  // y grows downwards
                const Label label =
                    risesRightwards
                        ? MakeLabel({at.x - offset, at.y - offset}, value.text, size::LineFont, HAnchor::End,
                                    VAnchor::Bottom, value.colour)
                        : MakeLabel({at.x + offset, at.y - offset}, value.text, size::LineFont, HAnchor::Start,
                                    VAnchor::Bottom, value.colour);
                if (PlaceLabel(label, true))
                    return;
            }
    }

    std::string PressureValue(double mpa) const
    {
        const double pressure = units_.FromBase(Quantity::Pressure, ToWindowUnits(Quantity::Pressure, mpa));
        return PressureText(pressure, style_.decimalSeparator) + " " +
               std::string(UnitSymbol(units_[Quantity::Pressure]));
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
        return std::string(Text(name)) + " = " + PressureValue(mpa);
    }

    struct LegendEntry {
        std::string text;
        LineStyle style;
        bool ring = false;  // the extraction's mark instead of a line
    };

    std::vector<LegendEntry> LegendEntries() const
    {
        std::vector<LegendEntry> entries{{std::string(Text(TextId::SaturationLegend)), kDomeLine}};
        if (!expansion())
            return entries;
        const std::vector<ExpansionSection>& sections = expansion()->sections;
        const std::vector<Isobar>& isobars = data_->isobars;
        if (!isobars.empty()) {
            entries.push_back({PressureLegend(TextId::InletPressure, isobars.front().p), kInletIsobar});
            entries.push_back({PressureLegend(TextId::OutletPressure, isobars.back().p), kOutletIsobar});
        }
        if (isobars.size() > 2)
            entries.push_back({std::string(Text(TextId::IntermediatePressuresLegend)), kIntermediateIsobar});
        const bool one = sections.size() == 1;
        entries.push_back({std::string(Text(one ? TextId::IsentropicLegend : TextId::IsentropicSectionsLegend)),
                           kIsentropicLine});
        entries.push_back({std::string(Text(one ? TextId::ExpansionLegend : TextId::ConditionLineLegend)),
                           kExpansionLine});
        if (std::ranges::any_of(sections, [](const ExpansionSection& s) { return s.reheated.has_value(); }))
            entries.push_back({std::string(Text(TextId::ReheatLegend)), kReheatLine});
        if (design())
            entries.push_back({std::string(Text(TextId::DesignConditionLineLegend)), kDesignLine});
        if (std::ranges::any_of(sections, &ExpansionSection::extraction))
            entries.push_back({std::string(Text(TextId::Extraction)), {kInk, 0, 0}, true});
        return entries;
    }

    // In the first corner of the plot that holds no state nor stroke of the
    // condition line (the top left one on the whole chart), on a panel that
    // hides the lines behind it.
    void AddLegend()
    {
        std::vector<LegendEntry> entries = LegendEntries();
        double textWidth = 0.0;
        for (const LegendEntry& entry : entries)
            textWidth = std::max(textWidth, TextWidth(entry.text) * px(size::LegendFont));
        const double padding = px(size::LegendPadding);
        const double width = px(size::LegendSample + size::LegendGap) + textWidth + 2 * padding;
        const double height = entries.size() * px(size::LegendRow) + 2 * padding;
        const double inset = px(size::LegendInset) - padding;
        const PlotRect& plot = rect();
        const double left = plot.left + inset, right = plot.left + plot.width - inset - width;
        const double top = plot.top + inset, bottom = plot.top + plot.height - inset - height;
        const Box corners[] = {{left, top, left + width, top + height},
                               {right, top, right + width, top + height},
                               {right, bottom, right + width, bottom + height},
                               {left, bottom, left + width, bottom + height}};
        const auto free = std::ranges::find_if(corners, [&](const Box& box) { return room_.IsFree(box, true); });
        const Box box = free == std::end(corners) ? corners[0] : *free;
        room_.Take(box);

        scene_.lines.push_back({{{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                                 {box.left, box.bottom}, {box.left, box.top}},
                                kLegendFrame, px(1.0), 0.0, kBackground});
        const double x = box.left + padding;
        double y = box.top + padding + px(size::LegendRow) / 2;
        for (LegendEntry& entry : entries) {
            if (entry.ring)
                scene_.markers.push_back({{x + px(size::LegendSample) / 2, y}, px(size::ExtractionRing), kInk,
                                          px(size::ExtractionRingWidth)});
            else
                AddLine({{x, y}, {x + px(size::LegendSample), y}}, entry.style);
            scene_.labels.push_back(MakeLabel({x + px(size::LegendSample + size::LegendGap), y},
                                              std::move(entry.text), size::LegendFont, HAnchor::Start,
                                              VAnchor::Middle));
            y += px(size::LegendRow);
        }
    }

    std::optional<DiagramData> converted_;  // the data in other units than the window's
    const DiagramData* data_ = nullptr;
    const ChartView& view_;
    ChartKind kind_;
    SceneStyle style_;
    UnitSystem units_;
    Scene scene_;
    LabelRoom room_;
    std::vector<LineValue> values_;  // isobars first, then quality lines and isotherms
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

Scene BuildScene(const DiagramData& data, const ChartView& view, double width, double height,
                 const SceneStyle& style, const UnitSystem& units)
{
    return SceneBuilder(data, view, width, height, style, units).Build();
}

Scene BuildScene(const DiagramData& data, ChartKind kind, double width, double height, const SceneStyle& style,
                 const UnitSystem& units, ChartRange range)
{
    IsothermCache isotherms;
    return BuildScene(data, MakeChartView(data, kind, range, units, isotherms), width, height, style, units);
}

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box LabelBox(const Label& label)
{
    const double width = TextWidth(label.text) * label.size, height = (kFontAscent + kFontDescent) * label.size;
    double left = 0.0, top = 0.0;  // from the anchor, along the text
    switch (label.h) {
    case HAnchor::Start: break;
    case HAnchor::Middle: left = -width / 2; break;
    case HAnchor::End: left = -width; break;
    }
    switch (label.v) {
    case VAnchor::Top: break;
    case VAnchor::Middle: top = -height / 2; break;
    case VAnchor::Bottom: top = -height; break;
    }
    const Pixel at = label.at;
    if (label.vertical)  // turned a quarter to the left about the anchor
        return {at.x + top, at.y - left - width, at.x + top + height, at.y - left};
    return {at.x + left, at.y + top, at.x + left + width, at.y + top + height};
}

}  // namespace quorix
