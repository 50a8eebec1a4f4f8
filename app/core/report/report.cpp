#include "report.h"

#include <algorithm>

#include "app/core/text/numbertext.h"
#include "app/core/cases/statefigures.h"
#include "app/core/expansion/expansiontables.h"
#include "app/core/text/texts.h"

namespace quorix {

namespace {

// The value in the window's units, shown in the system's.
ReportLine Figure(TextId label, Quantity quantity, double value, char separator, const UnitSystem& units)
{
    return {WithUnit(label, units[quantity]), FormatNumber(units.FromBase(quantity, value), separator)};
}

// A figure as FormatNumber pads it, for a value of two figures.
std::string_view WithoutPadding(std::string_view figure)
{
    figure.remove_prefix(std::min(figure.find_first_not_of(' '), figure.size()));
    return figure;
}

std::vector<ReportLine> Heading(std::string_view date, Formulation formulation)
{
    return {{std::string(Text(TextId::ReportDate)), std::string(date)},
            {std::string(Text(TextId::Formulation)),
             std::string(Text(formulation == Formulation::If97 ? TextId::FormulationIf97 : TextId::Formulation1969))}};
}

}  // namespace

Report BuildReport(const TurbineRun& run, std::string_view date, char decimalSeparator, const UnitSystem& units)
{
    const TurbineInputs& in = run.inputs;
    const TTurbineResult& result = run.result;
    Report report;
    report.title = std::string(Text(TextId::ReportTitle));
    report.casesTitle = std::string(Text(TextId::ReportCases));
    report.heading = Heading(date, result.formulation);

    ReportSection inputs{std::string(Text(TextId::ReportInputs)), {}};
    inputs.lines.push_back(Figure(TextId::InletPressure, Quantity::Pressure, in.p1, decimalSeparator, units));
    inputs.lines.push_back(Figure(TextId::InletTemperature, Quantity::Temperature, in.T1, decimalSeparator, units));
    inputs.lines.push_back(Figure(TextId::OutletPressure, Quantity::Pressure, in.p2, decimalSeparator, units));
    inputs.lines.push_back(
        Figure(TextId::IsentropicEfficiency, Quantity::Ratio, in.efis, decimalSeparator, units));
    inputs.lines.push_back(in.powerGiven
                               ? Figure(TextId::Power, Quantity::Power, in.W, decimalSeparator, units)
                               : Figure(TextId::SteamFlow, Quantity::MassFlow, in.mvap, decimalSeparator, units));
    report.sections.push_back(std::move(inputs));

    for (const TurbineState& which : kTurbineStates) {
        const StateFigures figures = TurbineStateFigures(result, which);
        ReportSection state{std::string(Text(which.title)), {}};
        for (const StateQuantity& quantity : kStateQuantities)
            state.lines.push_back(
                Figure(quantity.label, quantity.quantity, figures.*quantity.member, decimalSeparator, units));
        state.lines.push_back({std::string(Text(TextId::Region)), std::string(RegionName(figures.region))});
        if (result.formulation == Formulation::If97)
            state.lines.push_back({std::string(Text(TextId::If97Region)), std::to_string(figures.if97Region)});
        report.sections.push_back(std::move(state));
    }

    ReportSection turbine{std::string(Text(TextId::ReportResults)), {}};
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        turbine.lines.push_back(
            Figure(quantity.label, quantity.quantity, result.*quantity.member, decimalSeparator, units));
    report.sections.push_back(std::move(turbine));
    return report;
}

void AddPerformanceTest(Report& report, const TestRecord& record, char separator, const UnitSystem& units)
{
    const TestReadings& readings = record.readings;
    ReportSection section{std::string(Text(TextId::TestReadings)), {}};
    for (std::size_t i = 0; i < kTestReadings; ++i) {
        const auto reading = static_cast<TestReading>(i);
        if (!ReadingCounts(reading, readings.reading))
            continue;
        const Quantity quantity = ReadingQuantity(reading, readings.reading);
        ReportLine line = Figure(ReadingLabel(reading, readings), quantity, ReadingValue(readings, reading), separator,
                                 units);
        if (record.uncertainties && (*record.uncertainties)[i] > 0.0) {
            const std::string u = FormatNumber(UncertaintyFromBase((*record.uncertainties)[i], quantity, units), separator);
            line.value = FillText(Text(TextId::ReadingWithUncertainty), {WithoutPadding(line.value), WithoutPadding(u)});
        }
        section.lines.push_back(std::move(line));
    }
    if (readings.inputs.electric) {
        section.lines.push_back(Figure(TextId::MechanicalEfficiency, Quantity::Ratio,
                                       readings.inputs.electric->etaMechanical, separator, units));
        section.lines.push_back(Figure(TextId::GeneratorEfficiency, Quantity::Ratio,
                                       readings.inputs.electric->etaGenerator, separator, units));
    }
    section.lines.push_back(Figure(TextId::IsentropicEfficiency, Quantity::Ratio, record.test.run.inputs.efis,
                                   separator, units));
    report.sections.push_back(std::move(section));

    if (!record.test.uncertainty)
        return;
    const EfficiencyUncertainty& budget = *record.test.uncertainty;
    ReportSection uncertainty{std::string(Text(TextId::EfficiencyUncertainty)), {}};
    uncertainty.lines.push_back({std::string(Text(TextId::StandardUncertainty)), FormatNumber(budget.standard, separator)});
    uncertainty.lines.push_back({std::string(Text(TextId::ExpandedUncertainty)), FormatNumber(budget.expanded, separator)});
    for (std::size_t i = 0; i < kTestReadings; ++i)
        if (budget.counted[i])
            uncertainty.lines.push_back(
                {FillText(Text(TextId::UncertaintyContribution),
                          {Text(ReadingLabel(static_cast<TestReading>(i), readings))}),
                 FormatNumber(budget.contributions[i], separator)});
    report.sections.push_back(std::move(uncertainty));
}

Report BuildExpansionReport(const ExpansionRun& run, std::string_view date, char decimalSeparator,
                            const UnitSystem& units)
{
    Report report;
    report.title = std::string(Text(TextId::ExpansionTitle));
    report.heading = Heading(date, run.inputs.formulation);
    const std::vector<std::string> header = SectionResultHeader(units);
    for (std::size_t k = 0; k < run.sections.size(); ++k) {
        ReportSection section{FillText(Text(TextId::SectionTitle), {std::to_string(k + 1)}), {}};
        const std::vector<std::string> row = SectionResultRow(run, k, units, decimalSeparator);
        for (std::size_t i = 0; i < header.size(); ++i)
            if (!row[i].empty())  // a quality outside the wet region
                section.lines.push_back({header[i], row[i]});
        report.sections.push_back(std::move(section));
    }
    ReportSection whole{std::string(Text(TextId::ExpansionTotals)), {}};
    for (ExpansionTotal& total : ExpansionTotals(run, units, decimalSeparator))
        whole.lines.push_back({std::move(total.label), std::move(total.value)});
    report.sections.push_back(std::move(whole));
    return report;
}

}  // namespace quorix
