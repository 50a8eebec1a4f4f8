/*
 * Turns sections and results into table text in the window's units, and reads edited cells back.
 * SectionCellText and SetSectionCell convert each column between its base value and the column's
 * unit. A blank cell clears an optional part of the section, and which cells can be edited depends
 * on whether a reheater exists. The result tables are built from fixed label-and-kind arrays:
 * section rows follow kSectionResults, and totals append labelled figures from an ExpansionRun, an
 * off-design point or a Willans line. Characteristic rows get default points and a flat default
 * curve.
 */
#include "app/core/expansion/expansiontables.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

#include "app/core/cases/electricfigures.h"
#include "app/core/cases/press.h"
#include "app/core/cases/statefigures.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/readablenumber.h"
#include "app/core/text/shortestnumber.h"
#include "app/core/text/texts.h"

namespace quorix {

namespace {

// A new section's, after none.
constexpr double kFirstOutletBar = 1.0;
// The efficiency of the first section added to an empty list; later sections copy the previous
// efficiency.
constexpr double kFirstEfficiency = 0.85;
// Each new section's outlet is a tenth of the previous one's: 1 bar, then 0.1 bar.
constexpr double kNextOutletRatio = 0.1;

// The results as the window's electric line rounds its figures.
constexpr int kResultDigits = 5;

// A section column's label and the quantity whose unit its cell uses.
struct SectionColumnFigure {
    TextId label;
    Quantity quantity;
};

// By SectionColumn.
constexpr SectionColumnFigure kSectionColumnsOf[kSectionColumns] = {
    {TextId::OutletPressure, Quantity::Pressure},
    {TextId::IsentropicEfficiency, Quantity::Ratio},
    {TextId::Extraction, Quantity::MassFlow},
    {TextId::ExtractionFraction, Quantity::Ratio},
    {TextId::ReheatTemperature, Quantity::Temperature},
    {TextId::ReheatPressureDrop, Quantity::Ratio},  // in per cent
    {TextId::ReheatPressureDrop, Quantity::Pressure},
    {TextId::BaumannAlpha, Quantity::Ratio},
};

// A characteristic's points, after none and after the last.
constexpr CharacteristicPoint kDesignPoint = {1.0, 1.0};
// A new point after the last raises the flow ratio by 0.1 and keeps its efficiency ratio.
constexpr double kNextFlowRatioStep = 0.1;
// The flat characteristic spans flow ratios 0.2 to 1.2 at an efficiency ratio of 1.
constexpr double kFlatCharacteristicFrom = 0.2;
constexpr double kFlatCharacteristicTo = 1.2;

// The rates' labels and units, as the reports write them.
constexpr const ElectricQuantity& kSteamRate = kElectricQuantities[3];
constexpr const ElectricQuantity& kHeatRate = kElectricQuantities[4];
// This guards the fixed indices 3 and 4 against a reordering of kElectricQuantities.
static_assert(kSteamRate.label == TextId::SteamRate && kHeatRate.label == TextId::HeatRate);

// Indexes by the enum's value, so kSectionColumnsOf must keep SectionColumn's order.
const SectionColumnFigure& Of(SectionColumn column) { return kSectionColumnsOf[static_cast<std::size_t>(column)]; }

// The column's unit in the system: a drop is a difference, in a gauge
// pressure's absolute counterpart, over no atmosphere.
Unit UnitOf(SectionColumn column, const UnitSystem& units)
{
    const Unit unit = units[Of(column).quantity];
    return column == SectionColumn::ReheatDropPressure ? AbsoluteUnit(unit) : unit;
}

// A result's label and what its figure is.
struct ResultFigure {
    TextId label;
    FigureKind kind;
};

// By SectionResultHeader's columns.
constexpr ResultFigure kSectionResults[] = {
    {TextId::InletPressure, FigureKind::Pressure},     {TextId::InletTemperature, FigureKind::Temperature},
    {TextId::InletQuality, FigureKind::Quality},       {TextId::OutletPressure, FigureKind::Pressure},
    {TextId::OutletTemperature, FigureKind::Temperature}, {TextId::OutletQuality, FigureKind::Quality},
    {TextId::IsentropicEfficiency, FigureKind::Efficiency}, {TextId::SteamFlow, FigureKind::MassFlow},
    {TextId::Power, FigureKind::Power},                {TextId::Extraction, FigureKind::MassFlow},
    {TextId::ReheatDuty, FigureKind::Power},           {TextId::Irreversibility, FigureKind::Power},
};

// "Label (unit)" in the unit that the figure is written in.
std::string Caption(const ResultFigure& result, const UnitSystem& units, TableFigures figures)
{
    // An empty unit, as for a ratio, leaves the caption without parentheses.
    std::string text(Text(result.label));
    const std::string_view unit = figures == TableFigures::Readable ? ReadableUnit(result.kind, units)
                                                                    : UnitSymbol(units[QuantityOf(result.kind)]);
    if (!unit.empty())
        text.append(" (").append(unit).append(")");
    return text;
}

// A figure given in the window's unit of its kind, in the system's.
std::string Figure(double base, FigureKind kind, const UnitSystem& units, char separator, TableFigures figures)
{
    // Readable figures use ReadableFigure. Otherwise the value is converted from base and written
    // to 5 significant digits in general format.
    if (figures == TableFigures::Readable)
        return ReadableFigure(base, kind, units, separator);
    return NumberText(units.FromBase(QuantityOf(kind), base), std::chars_format::general, kResultDigits, separator);
}

// "Consumo Específico de Calor (kJ/kWh)": a rate's caption in its own unit, whatever the system.
std::string RateCaption(TextId label, std::string_view rateUnit)
{
    return std::string(Text(label)).append(" (").append(rateUnit).append(")");
}

// A load column's figure; the rates in their own units.
ResultFigure LoadFigure(const LoadColumn& column)
{
    // Columns with their own rate unit are shown as rates; the others take the kind of their
    // quantity.
    return {column.label, column.rateUnit.empty() ? KindOf(column.quantity) : FigureKind::Rate};
}

}  // namespace

std::string SectionColumnCaption(SectionColumn column, const UnitSystem& units)
{
    const SectionColumnFigure& of = Of(column);
    // The per-cent drop is a ratio column but is captioned with "%" in every unit system.
    if (column == SectionColumn::ReheatDropPercent)
        return std::string(Text(of.label)).append(" (%)");
    return WithUnit(of.label, UnitOf(column, units));
}

// Optional parts show blank when absent or given the other way: a fraction leaves the flow cell
// blank, and vice versa. The atmosphere passed to the conversion serves gauge pressure units.
std::string SectionCellText(const SectionInputs& section, SectionColumn column, const UnitSystem& units,
                            char separator)
{
    const auto figure = [&](double value) {
        return LocalText(ShortestNumber(FromBaseUnit(UnitOf(column, units), value, units.atmosphere)), separator);
    };
    const Extraction& extraction = section.extraction;
    switch (column) {
    case SectionColumn::OutletPressure: return figure(section.p2);
    case SectionColumn::Efficiency: return figure(section.efis);
    case SectionColumn::ExtractionFlow:
        return extraction.given == ExtractionGiven::Flow ? figure(extraction.value) : std::string();
    case SectionColumn::ExtractionFraction:
        return extraction.given == ExtractionGiven::Fraction ? figure(extraction.value) : std::string();
    case SectionColumn::ReheatTemperature: return section.reheat ? figure(section.reheat->T) : std::string();
    case SectionColumn::ReheatDropPercent:
        return section.reheat && section.reheat->dropGiven == PressureDropGiven::Percent ? figure(section.reheat->drop)
                                                                                          : std::string();
    case SectionColumn::ReheatDropPressure:
        return section.reheat && section.reheat->dropGiven == PressureDropGiven::Pressure ? figure(section.reheat->drop)
                                                                                           : std::string();
    case SectionColumn::BaumannAlpha: return section.baumannAlpha ? figure(*section.baumannAlpha) : std::string();
    }
    return {};
}

bool SectionCellEditable(const SectionInputs& section, SectionColumn column)
{
    // The drop cells can be edited only when a reheater exists, since SetSectionCell ignores a
    // drop without one.
    const bool drop = column == SectionColumn::ReheatDropPercent || column == SectionColumn::ReheatDropPressure;
    return !drop || section.reheat.has_value();
}

void SetSectionCell(SectionInputs& section, SectionColumn column, std::string_view text, const UnitSystem& units,
                    char separator)
{
    // Text of only spaces and tabs, or no text at all, counts as blank.
    const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
    // The required columns never clear: blank text there goes on to be read as a number.
    const bool required = column == SectionColumn::OutletPressure || column == SectionColumn::Efficiency;
    if (blank && !required) {
        switch (column) {
        case SectionColumn::ExtractionFlow:
            // Blanking one extraction column clears only an extraction given that way, so a
            // fraction survives a blanked flow cell.
            if (section.extraction.given == ExtractionGiven::Flow)
                section.extraction = {};
            break;
        case SectionColumn::ExtractionFraction:
            if (section.extraction.given == ExtractionGiven::Fraction)
                section.extraction = {};
            break;
        // Blanking the temperature removes the whole reheater, its drop included.
        case SectionColumn::ReheatTemperature: section.reheat.reset(); break;
        case SectionColumn::ReheatDropPercent:
        case SectionColumn::ReheatDropPressure:
            // No drop at all: none in per cent.
            if (section.reheat)
                section.reheat->drop = 0.0;
            break;
        case SectionColumn::BaumannAlpha: section.baumannAlpha.reset(); break;
        default: break;
        }
        return;
    }
    // In the window's unit of the figure, a percentage as it is.
    const double value = ToBaseUnit(UnitOf(column, units), ReadNumber(text, separator), units.atmosphere);
    switch (column) {
    case SectionColumn::OutletPressure: section.p2 = value; break;
    case SectionColumn::Efficiency: section.efis = value; break;
    // Setting either extraction replaces the other kind, because a section has one extraction.
    case SectionColumn::ExtractionFlow: section.extraction = {ExtractionGiven::Flow, value}; break;
    case SectionColumn::ExtractionFraction: section.extraction = {ExtractionGiven::Fraction, value}; break;
    case SectionColumn::ReheatTemperature:
        // A reheater is created by its temperature, with a drop of 0 in per cent until one is set.
        if (!section.reheat)
            section.reheat.emplace();
        section.reheat->T = value;
        break;
    case SectionColumn::ReheatDropPercent:
    case SectionColumn::ReheatDropPressure:
        // A drop typed without a reheater is dropped.
        if (section.reheat) {
            section.reheat->dropGiven =
                column == SectionColumn::ReheatDropPercent ? PressureDropGiven::Percent : PressureDropGiven::Pressure;
            section.reheat->drop = value;
        }
        break;
    case SectionColumn::BaumannAlpha: section.baumannAlpha = value; break;
    }
}

// The new section has no extraction, reheater or Baumann coefficient.
SectionInputs NextSection(const std::vector<SectionInputs>& sections)
{
    SectionInputs next;
    next.p2 = sections.empty() ? kFirstOutletBar : sections.back().p2 * kNextOutletRatio;
    next.efis = sections.empty() ? kFirstEfficiency : sections.back().efis;
    return next;
}

std::vector<std::string> SectionResultHeader(const UnitSystem& units, TableFigures figures)
{
    std::vector<std::string> header;
    for (const ResultFigure& result : kSectionResults)
        header.push_back(Caption(result, units, figures));
    return header;
}

// The efficiency shown is the one used, Baumann's correction included. The static_assert checks
// only the count, so values must follow kSectionResults' order by hand.
std::vector<std::string> SectionResultRow(const ExpansionRun& run, std::size_t k, const UnitSystem& units,
                                          char separator, TableFigures figures)
{
    const SectionRun& section = run.sections[k];
    const TTurbineResult& result = section.run.result;
    const StateFigures inlet = InWindowUnits(result.Estado1, result.Region1);
    const StateFigures outlet = InWindowUnits(result.Estado2, result.Region2);
    const double values[] = {inlet.p_bar,         inlet.t_C,    inlet.x,           outlet.p_bar,
                             outlet.t_C,          outlet.x,     section.run.inputs.efis, result.mvap,
                             result.W,            section.extraction, section.reheat, result.Irr};
    static_assert(std::size(values) == std::size(kSectionResults));
    std::vector<std::string> row;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const FigureKind kind = kSectionResults[i].kind;
        // The quality of a wet state; blank elsewhere.
        const bool blank = kind == FigureKind::Quality && !(values[i] >= 0.0 && values[i] <= 1.0);
        row.push_back(blank ? std::string() : Figure(values[i], kind, units, separator, figures));
    }
    return row;
}

// The steam flow shown is the first section's, the inlet flow. The overall efficiency row is left
// out when it is NaN, so the number of totals varies.
std::vector<ExpansionTotal> ExpansionTotals(const ExpansionRun& run, const UnitSystem& units, char separator,
                                            TableFigures figures)
{
    std::vector<ExpansionTotal> totals;
    const auto add = [&](TextId label, FigureKind kind, double value) {
        totals.push_back({Caption({label, kind}, units, figures), Figure(value, kind, units, separator, figures)});
    };
    // The rates in their own units whatever the system.
    const auto addRate = [&](const ElectricQuantity& rate, double value) {
        totals.push_back({RateCaption(rate.label, rate.rateUnit), Figure(value, FigureKind::Rate, units, separator, figures)});
    };
    add(TextId::SteamFlow, FigureKind::MassFlow, run.sections.front().run.result.mvap);
    add(TextId::Power, FigureKind::Power, run.W);
    add(TextId::ElectricPower, FigureKind::Power, run.electric.electricPower);
    addRate(kSteamRate, run.electric.steamRate);
    addRate(kHeatRate, run.electric.heatRate);
    add(TextId::ReheatDuty, FigureKind::Power, run.reheat);
    add(TextId::ExhaustMoisture, FigureKind::Quality, run.exhaustMoisture);
    if (!std::isnan(run.overallEfficiency))
        add(TextId::OverallEfficiency, FigureKind::Efficiency, run.overallEfficiency);
    add(TextId::Irreversibility, FigureKind::Power, run.Irr);
    add(TextId::ExergyEfficiency, FigureKind::Efficiency, run.exergyEfficiency);
    return totals;
}

// The off-design figures come first, then the same totals as a design expansion.
std::vector<ExpansionTotal> OffDesignTotals(const OffDesignRun& point, const UnitSystem& units, char separator,
                                            TableFigures figures)
{
    std::vector<ExpansionTotal> totals;
    const auto add = [&](TextId label, FigureKind kind, double value) {
        totals.push_back({Caption({label, kind}, units, figures), Figure(value, kind, units, separator, figures)});
    };
    add(TextId::Load, KindOf(Quantity::Ratio), point.load);
    add(TextId::ValveInletPressure, FigureKind::Pressure, point.valveInlet);
    add(TextId::ValveOutletPressure, FigureKind::Pressure, point.valveOutlet);
    add(TextId::ThrottleLoss, FigureKind::Power, point.throttleLoss);
    for (ExpansionTotal& total : ExpansionTotals(point.run, units, separator, figures))
        totals.push_back(std::move(total));
    return totals;
}

std::vector<std::string> LoadTableHeader(const UnitSystem& units, TableFigures figures)
{
    std::vector<std::string> header;
    // Rate columns are captioned in their own unit whatever the unit system.
    for (const LoadColumn& column : kLoadColumns)
        header.push_back(column.rateUnit.empty() ? Caption(LoadFigure(column), units, figures)
                                                 : RateCaption(column.label, column.rateUnit));
    return header;
}

std::vector<std::string> LoadTableRow(const OffDesignRun& point, const UnitSystem& units, char separator,
                                      TableFigures figures)
{
    std::vector<std::string> row;
    for (const LoadColumn& column : kLoadColumns)
        row.push_back(Figure(column.value(point), LoadFigure(column).kind, units, separator, figures));
    return row;
}

std::vector<ExpansionTotal> WillansTotals(const WillansLine& line, const UnitSystem& units, char separator,
                                          TableFigures figures)
{
    const auto total = [&](TextId label, FigureKind kind, double value) {
        return ExpansionTotal{Caption({label, kind}, units, figures), Figure(value, kind, units, separator, figures)};
    };
    return {total(TextId::WillansSlope, FigureKind::SpecificEnergy, line.slope),
            total(TextId::NoLoadFlow, FigureKind::MassFlow, line.noLoadFlow)};
}

std::string CharacteristicColumnCaption(std::size_t column)
{
    // Column 0 is the flow ratio; any other column is captioned as the efficiency ratio.
    return std::string(Text(column == 0 ? TextId::CharacteristicFlowRatio : TextId::CharacteristicEfficiencyRatio));
}

std::string CharacteristicCellText(const CharacteristicPoint& point, std::size_t column, char separator)
{
    return LocalText(ShortestNumber(point.at(column)), separator);
}

void SetCharacteristicCell(CharacteristicPoint& point, std::size_t column, std::string_view text, char separator)
{
    point.at(column) = ReadNumber(text, separator);
}

// Example: a last point {1.0, 0.95} gives {1.1, 0.95}. An empty list starts at the design point
// {1, 1}.
CharacteristicPoint NextCharacteristicPoint(const Characteristic& points)
{
    if (points.empty())
        return kDesignPoint;
    return {points.back()[0] + kNextFlowRatioStep, points.back()[1]};
}

Characteristic FlatCharacteristic()
{
    return {{kFlatCharacteristicFrom, 1.0}, {kFlatCharacteristicTo, 1.0}};
}

}  // namespace quorix
