#include "app/core/expansion/expansiontables.h"

#include <charconv>
#include <cmath>

#include "app/core/cases/electricfigures.h"
#include "app/core/cases/press.h"
#include "app/core/cases/statefigures.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/shortestnumber.h"
#include "app/core/text/texts.h"

namespace quorix {

namespace {

// A new section's, after none.
constexpr double kFirstOutletBar = 1.0;
constexpr double kFirstEfficiency = 0.85;
constexpr double kNextOutletRatio = 0.1;

// The results as the window's electric line rounds its figures.
constexpr int kResultDigits = 5;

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

// The rates' labels and units, as the reports write them.
constexpr const ElectricQuantity& kSteamRate = kElectricQuantities[3];
constexpr const ElectricQuantity& kHeatRate = kElectricQuantities[4];
static_assert(kSteamRate.label == TextId::SteamRate && kHeatRate.label == TextId::HeatRate);

const SectionColumnFigure& Of(SectionColumn column) { return kSectionColumnsOf[static_cast<std::size_t>(column)]; }

// The column's unit in the system: a drop is a difference, in a gauge
// pressure's absolute counterpart, over no atmosphere.
Unit UnitOf(SectionColumn column, const UnitSystem& units)
{
    const Unit unit = units[Of(column).quantity];
    return column == SectionColumn::ReheatDropPressure ? AbsoluteUnit(unit) : unit;
}

std::string Result(double value, char separator)
{
    return NumberText(value, std::chars_format::general, kResultDigits, separator);
}

// The quality of a wet state; blank elsewhere.
std::string QualityText(double x, char separator)
{
    return x >= 0.0 && x <= 1.0 ? Result(x, separator) : std::string();
}

}  // namespace

std::string SectionColumnCaption(SectionColumn column, const UnitSystem& units)
{
    const SectionColumnFigure& of = Of(column);
    if (column == SectionColumn::ReheatDropPercent)
        return std::string(Text(of.label)).append(" (%)");
    return WithUnit(of.label, UnitOf(column, units));
}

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
    const bool drop = column == SectionColumn::ReheatDropPercent || column == SectionColumn::ReheatDropPressure;
    return !drop || section.reheat.has_value();
}

void SetSectionCell(SectionInputs& section, SectionColumn column, std::string_view text, const UnitSystem& units,
                    char separator)
{
    const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
    const bool required = column == SectionColumn::OutletPressure || column == SectionColumn::Efficiency;
    if (blank && !required) {
        switch (column) {
        case SectionColumn::ExtractionFlow:
            if (section.extraction.given == ExtractionGiven::Flow)
                section.extraction = {};
            break;
        case SectionColumn::ExtractionFraction:
            if (section.extraction.given == ExtractionGiven::Fraction)
                section.extraction = {};
            break;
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
    case SectionColumn::ExtractionFlow: section.extraction = {ExtractionGiven::Flow, value}; break;
    case SectionColumn::ExtractionFraction: section.extraction = {ExtractionGiven::Fraction, value}; break;
    case SectionColumn::ReheatTemperature:
        if (!section.reheat)
            section.reheat.emplace();
        section.reheat->T = value;
        break;
    case SectionColumn::ReheatDropPercent:
    case SectionColumn::ReheatDropPressure:
        if (section.reheat) {
            section.reheat->dropGiven =
                column == SectionColumn::ReheatDropPercent ? PressureDropGiven::Percent : PressureDropGiven::Pressure;
            section.reheat->drop = value;
        }
        break;
    case SectionColumn::BaumannAlpha: section.baumannAlpha = value; break;
    }
}

SectionInputs NextSection(const std::vector<SectionInputs>& sections)
{
    SectionInputs next;
    next.p2 = sections.empty() ? kFirstOutletBar : sections.back().p2 * kNextOutletRatio;
    next.efis = sections.empty() ? kFirstEfficiency : sections.back().efis;
    return next;
}

std::vector<std::string> SectionResultHeader(const UnitSystem& units)
{
    const auto with = [&](TextId label, Quantity quantity) { return WithUnit(label, units[quantity]); };
    return {with(TextId::InletPressure, Quantity::Pressure),   with(TextId::InletTemperature, Quantity::Temperature),
            std::string(Text(TextId::InletQuality)),           with(TextId::OutletPressure, Quantity::Pressure),
            with(TextId::OutletTemperature, Quantity::Temperature), std::string(Text(TextId::OutletQuality)),
            std::string(Text(TextId::IsentropicEfficiency)),   with(TextId::SteamFlow, Quantity::MassFlow),
            with(TextId::Power, Quantity::Power),              with(TextId::Extraction, Quantity::MassFlow),
            with(TextId::ReheatDuty, Quantity::Power),         with(TextId::Irreversibility, Quantity::Power)};
}

std::vector<std::string> SectionResultRow(const ExpansionRun& run, std::size_t k, const UnitSystem& units,
                                          char separator)
{
    const SectionRun& section = run.sections[k];
    const TTurbineResult& result = section.run.result;
    const auto figure = [&](Quantity quantity, double value) { return Result(units.FromBase(quantity, value), separator); };
    const StateFigures inlet = InWindowUnits(result.Estado1, result.Region1);
    const StateFigures outlet = InWindowUnits(result.Estado2, result.Region2);
    return {figure(Quantity::Pressure, inlet.p_bar),
            figure(Quantity::Temperature, inlet.t_C),
            QualityText(inlet.x, separator),
            figure(Quantity::Pressure, outlet.p_bar),
            figure(Quantity::Temperature, outlet.t_C),
            QualityText(outlet.x, separator),
            figure(Quantity::Ratio, section.run.inputs.efis),
            figure(Quantity::MassFlow, result.mvap),
            figure(Quantity::Power, result.W),
            figure(Quantity::MassFlow, section.extraction),
            figure(Quantity::Power, section.reheat),
            figure(Quantity::Power, result.Irr)};
}

std::vector<ExpansionTotal> ExpansionTotals(const ExpansionRun& run, const UnitSystem& units, char separator)
{
    std::vector<ExpansionTotal> totals;
    const auto add = [&](TextId label, Quantity quantity, double value) {
        totals.push_back({WithUnit(label, units[quantity]), Result(units.FromBase(quantity, value), separator)});
    };
    // The rates in their own units whatever the system.
    const auto addRate = [&](const ElectricQuantity& rate, double value) {
        totals.push_back({std::string(Text(rate.label)).append(" (").append(rate.rateUnit).append(")"),
                          Result(value, separator)});
    };
    add(TextId::SteamFlow, Quantity::MassFlow, run.sections.front().run.result.mvap);
    add(TextId::Power, Quantity::Power, run.W);
    add(TextId::ElectricPower, Quantity::Power, run.electric.electricPower);
    addRate(kSteamRate, run.electric.steamRate);
    addRate(kHeatRate, run.electric.heatRate);
    add(TextId::ReheatDuty, Quantity::Power, run.reheat);
    add(TextId::ExhaustMoisture, Quantity::Ratio, run.exhaustMoisture);
    if (!std::isnan(run.overallEfficiency))
        add(TextId::OverallEfficiency, Quantity::Ratio, run.overallEfficiency);
    add(TextId::Irreversibility, Quantity::Power, run.Irr);
    add(TextId::ExergyEfficiency, Quantity::Ratio, run.exergyEfficiency);
    return totals;
}

}  // namespace quorix
