/*
 * Builds the printable reports: one turbine run (BuildReport), a turbine of several sections at
 * design or off design (BuildExpansionReport, BuildOffDesignReport) and a table of loads
 * (BuildLoadReport). Each report starts from ReportShell's title and heading, then fills its lists
 * of tables: states, turbine, more and cases. AddPerformanceTest and AddTargetSolution append to
 * the `more` list of a report already built, so they are called after a Build function. Every
 * figure is converted to options.units and written with options.decimalSeparator; its label
 * carries the unit in brackets when the unit has a symbol.
 */
#include "report.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "app/core/cases/electricfigures.h"
#include "app/core/cases/statefigures.h"
#include "app/core/expansion/expansiontables.h"
#include "app/core/text/language.h"
#include "app/core/text/readablenumber.h"
#include "app/core/text/texts.h"
#include "app/core/version.h"

namespace quorix {

namespace {

// Joined with kVersion to make report.creator, which is also the heading's program row.
constexpr std::string_view kProgramName = "Quorix";

std::string Label(TextId label, FigureKind kind, const UnitSystem& units)
{
    // The unit is appended only when ReadableUnit gives one, so a label L becomes "L (bar)" for a
    // figure in bar and stays "L" for a figure without a unit.
    std::string text(Text(label));
    if (const std::string_view unit = ReadableUnit(kind, units); !unit.empty())
        text.append(" (").append(unit).append(")");
    return text;
}

// A label and its figure, in the units.
std::vector<std::string> FigureRow(TextId label, FigureKind kind, double base, const ReportOptions& options)
{
    return {Label(label, kind, options.units),
            ReadableFigure(base, kind, options.units, options.decimalSeparator)};
}

// The ratios of the turbine's and the electric figures are efficiencies.
FigureKind ResultKind(Quantity quantity)
{
    // Only the result and electric tables use this mapping; the states table calls KindOf
    // directly, so a Ratio there keeps its own kind.
    return quantity == Quantity::Ratio ? FigureKind::Efficiency : KindOf(quantity);
}

// "Estado 2s (Saída Isentrópica)" on two lines, so that the columns stay narrow.
std::string HeaderOnTwoLines(std::string_view title)
{
    std::string text(title);
    // Only the first " (" is split, and its space becomes the line break: "Estado 2s (Saída
    // Isentrópica)" becomes "Estado 2s\n(Saída Isentrópica)". A title without " (" is returned
    // unchanged.
    if (const std::size_t bracket = text.find(" ("); bracket != std::string::npos)
        text[bracket] = '\n';
    return text;
}

std::string UnitsText(const UnitSystem& units)
{
    std::string text;
    for (const Unit unit : units.units) {
        const std::string_view symbol = UnitSymbol(unit);
        // Units without a symbol are skipped, and the separator goes only between written symbols,
        // so the text never starts with a comma or holds two in a row.
        if (symbol.empty())
            continue;
        if (!text.empty())
            text += ", ";
        text.append(symbol);
    }
    return text;
}

// The title block and the metadata, before any table.
Report ReportShell(const ReportOptions& options, Formulation formulation, TextId defaultTitle)
{
    Report report;
    // An empty title falls back to the default title's text; the notes are copied as given.
    report.title = options.title.empty() ? std::string(Text(defaultTitle)) : options.title;
    report.notes = options.notes;
    report.creator = std::string(kProgramName) + " " + std::string(kVersion);
    report.subject = std::string(Text(TextId::ReportSubject));
    report.paper = options.paper;
    report.casesTitle = std::string(Text(TextId::ReportCases));
    // The heading rows run in this order: date, formulation, units, language, program. Any
    // formulation other than If97 is shown as 1969.
    report.heading = {
        {std::string(Text(TextId::ReportDate)), options.dateTime},
        {std::string(Text(TextId::Formulation)),
         std::string(Text(formulation == Formulation::If97 ? TextId::FormulationIf97 : TextId::Formulation1969))},
        {std::string(Text(TextId::ReportUnits)), UnitsText(options.units)},
        {std::string(Text(TextId::ReportLanguage)), std::string(LanguageName(CurrentLanguage()))},
        {std::string(Text(TextId::ReportProgram)), report.creator},
    };
    return report;
}

ReportTable StatesTable(const TTurbineResult& result, std::string_view title, const ReportOptions& options)
{
    ReportTable table{std::string(title), {}, true, {}};
    std::vector<std::string> header{std::string(Text(TextId::ReportProperty))};
    // Each state's figures are taken once and reused by every row. The first row holds the
    // property caption, then each state's title split over two lines.
    std::vector<StateFigures> states;
    for (const TurbineState& which : kTurbineStates) {
        header.push_back(HeaderOnTwoLines(Text(which.title)));
        states.push_back(TurbineStateFigures(result, which));
    }
    table.rows.push_back(std::move(header));
    for (const StateQuantity& quantity : kStateQuantities) {
        const FigureKind kind = KindOf(quantity.quantity);
        std::vector<std::string> row{Label(quantity.label, kind, options.units)};
        // quantity.member points into StateFigures, so each row reads the same member from every
        // state, in the order of kTurbineStates.
        for (const StateFigures& figures : states)
            row.push_back(ReadableFigure(figures.*quantity.member, kind, options.units, options.decimalSeparator));
        table.rows.push_back(std::move(row));
    }
    std::vector<std::string> region{std::string(Text(TextId::Region))};
    std::vector<std::string> if97Region{std::string(Text(TextId::If97Region))};
    for (const StateFigures& figures : states) {
        region.emplace_back(RegionName(figures.region));
        if97Region.push_back(std::to_string(figures.if97Region));
    }
    table.rows.push_back(std::move(region));
    // The region row is always added. The IF97 region row is built for every state but kept only
    // for results computed with IF97.
    if (result.formulation == Formulation::If97)
        table.rows.push_back(std::move(if97Region));
    return table;
}

ReportTable InputsTable(const TurbineInputs& in, const ReportOptions& options)
{
    ReportTable table{std::string(Text(TextId::ReportInputs)), {}, false, {}};
    table.rows.push_back(FigureRow(TextId::InletPressure, FigureKind::Pressure, in.p1, options));
    table.rows.push_back(FigureRow(TextId::InletTemperature, FigureKind::Temperature, in.T1, options));
    table.rows.push_back(FigureRow(TextId::OutletPressure, FigureKind::Pressure, in.p2, options));
    table.rows.push_back(FigureRow(TextId::IsentropicEfficiency, FigureKind::Efficiency, in.efis, options));
    // Only one of power and flow is listed, chosen by powerGiven, because the other was computed
    // from it.
    table.rows.push_back(in.powerGiven ? FigureRow(TextId::Power, FigureKind::Power, in.W, options)
                                       : FigureRow(TextId::SteamFlow, FigureKind::MassFlow, in.mvap, options));
    return table;
}

ReportTable ResultsTable(const TTurbineResult& result, const ReportOptions& options)
{
    ReportTable table{std::string(Text(TextId::ReportResults)), {}, false, {}};
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        table.rows.push_back(FigureRow(quantity.label, ResultKind(quantity.quantity), result.*quantity.member, options));
    return table;
}

ReportTable ElectricTable(const TurbineRun& run, const ReportOptions& options)
{
    ReportTable table{std::string(Text(TextId::ReportElectric)), {}, false, {}};
    for (const ElectricQuantity& quantity : kElectricQuantities) {
        // A quantity without a rate unit is an ordinary figure in the units. One with a rate unit
        // has that unit written as it is after the label, and its number is formatted as a Rate
        // without conversion.
        if (quantity.rateUnit.empty()) {
            table.rows.push_back(FigureRow(quantity.label, ResultKind(quantity.quantity), quantity.value(run), options));
            continue;
        }
        std::string label(Text(quantity.label));
        label.append(" (").append(quantity.rateUnit).append(")");
        table.rows.push_back(
            {std::move(label), ReadableNumber(quantity.value(run), FigureKind::Rate, options.decimalSeparator)});
    }
    // Dereferences the electric inputs unchecked; BuildReport adds this table only when both
    // run.electric and run.inputs.electric are set.
    const ElectricInputs& electric = *run.inputs.electric;
    table.rows.push_back({std::string(Text(TextId::ReportRatesBasis)), std::string(Text(RatesPerText(electric)))});
    table.rows.push_back(
        {std::string(Text(TextId::ReportFeedwater)), std::string(Text(FeedwaterOriginText(electric)))});
    return table;
}

// "name = value unit", the value readable.
std::string Equation(std::string_view name, double base, FigureKind kind, const UnitSystem& units,
                     char decimalSeparator)
{
    std::string text(name);
    text.append(" = ").append(ReadableFigure(base, kind, units, decimalSeparator));
    if (const std::string_view unit = ReadableUnit(kind, units); !unit.empty())
        text.append(" ").append(unit);
    return text;
}

FigureKind KindOf(SolveVariable variable)
{
    // The efficiency variable is shown as an efficiency; every other variable takes the kind of
    // its quantity.
    return variable == SolveVariable::Efis ? FigureKind::Efficiency : KindOf(QuantityOf(variable));
}

FigureKind KindOf(TargetQuantity target)
{
    // The second-law efficiency is shown as an efficiency; every other target takes the kind of
    // its entry's quantity.
    return target == TargetQuantity::SecondLawEfficiency ? FigureKind::Efficiency
                                                          : KindOf(EntryOf(target).quantity);
}

// The whole turbine's figures, for people.
ReportTable TotalsTable(const ExpansionRun& run, std::string_view title, const ReportOptions& options)
{
    ReportTable totals{std::string(title), {}, false, {}};
    // The totals come already labelled and formatted for reading, so each becomes a two-cell row
    // as it is.
    for (ExpansionTotal& total : ExpansionTotals(run, options.units, options.decimalSeparator, TableFigures::Readable))
        totals.rows.push_back({std::move(total.label), std::move(total.value)});
    return totals;
}

}  // namespace

PaperSize PaperOfLocale(std::string_view locale)
{
    // The territory is the part before the first '.' or '@'. "en_US.UTF-8" gives "en_US": it is
    // longer than three, ends in "US" and has '_' at size-3, so the paper is Letter. "en-US" is
    // also Letter; "US", an empty locale and every other locale give A4.
    const std::string_view territory = locale.substr(0, locale.find_first_of(".@"));
    return territory.size() > 3 && territory.ends_with("US") && (territory[territory.size() - 3] == '_' ||
                                                                  territory[territory.size() - 3] == '-')
               ? PaperSize::Letter
               : PaperSize::A4;
}

std::optional<PaperSize> PaperNamed(std::string_view name)
{
    for (const PaperSize paper : {PaperSize::A4, PaperSize::Letter}) {
        const std::string_view known = PaperName(paper);
        // The match ignores case but needs equal length, so "A4" and "Letter" are found while "a4
        // " is not.
        if (std::ranges::equal(name, known, [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return paper;
    }
    return std::nullopt;
}

std::string_view PaperName(PaperSize paper) { return paper == PaperSize::Letter ? "letter" : "a4"; }

Report BuildReport(const TurbineRun& run, const ReportOptions& options)
{
    const TTurbineResult& result = run.result;
    // The states table goes into `states`, inputs and results into `turbine`, and the electric
    // table into `more`, only when the run has both electric results and electric inputs.
    Report report = ReportShell(options, result.formulation, TextId::ReportTitle);
    report.states.push_back(StatesTable(result, Text(TextId::ReportStates), options));
    report.turbine.push_back(InputsTable(run.inputs, options));
    report.turbine.push_back(ResultsTable(result, options));
    if (run.electric && run.inputs.electric)
        report.more.push_back(ElectricTable(run, options));
    return report;
}

void AddPerformanceTest(Report& report, const TestRecord& record, const ReportOptions& options)
{
    const TestReadings& readings = record.readings;
    const UnitSystem& units = options.units;
    const char separator = options.decimalSeparator;
    ReportTable table{std::string(Text(TextId::TestReadings)), {}, false, {}};
    for (std::size_t i = 0; i < kTestReadings; ++i) {
        const auto reading = static_cast<TestReading>(i);
        // Readings that do not count for the reading chosen in the test are left out; the others
        // are labelled and converted by the quantity each stands for.
        if (!ReadingCounts(reading, readings.reading))
            continue;
        const Quantity quantity = ReadingQuantity(reading, readings.reading, readings.inputs.inlet);
        const FigureKind kind = KindOf(quantity);
        std::vector<std::string> row = FigureRow(ReadingLabel(reading, readings), kind, ReadingValue(readings, reading),
                                                 options);
        // The uncertainty is shown only when uncertainties were given and this reading's is
        // positive. It is converted into the reading's unit, and FillText then replaces the value
        // cell with the value and its uncertainty together.
        if (record.uncertainties && (*record.uncertainties)[i] > 0.0) {
            const std::string u = ReadableNumber(UncertaintyFromBase((*record.uncertainties)[i], quantity, units),
                                                 kind, separator);
            row[1] = FillText(Text(TextId::ReadingWithUncertainty), {row[1], u});
        }
        table.rows.push_back(std::move(row));
    }
    if (readings.inputs.electric) {
        table.rows.push_back(FigureRow(TextId::MechanicalEfficiency, FigureKind::Efficiency,
                                       readings.inputs.electric->etaMechanical, options));
        table.rows.push_back(FigureRow(TextId::GeneratorEfficiency, FigureKind::Efficiency,
                                       readings.inputs.electric->etaGenerator, options));
    }
    // Formats an efficiency-like number directly, without the unit system, for the efficiency's
    // uncertainty, the contributions and the shares.
    const auto percent = [&](double value) { return ReadableNumber(value, FigureKind::Efficiency, separator); };
    // The efficiency found, with its standard uncertainty as the readings have theirs.
    std::vector<std::string> efficiency =
        FigureRow(TextId::IsentropicEfficiency, FigureKind::Efficiency, record.test.run.inputs.efis, options);
    if (record.test.uncertainty)
        efficiency[1] = FillText(Text(TextId::ReadingWithUncertainty),
                                 {efficiency[1], percent(record.test.uncertainty->standard)});
    table.rows.push_back(std::move(efficiency));
    report.more.push_back(std::move(table));

    // Without an uncertainty budget the report gets only the readings table.
    if (!record.test.uncertainty)
        return;
    const EfficiencyUncertainty& budget = *record.test.uncertainty;
    ReportTable uncertainty{std::string(Text(TextId::EfficiencyUncertainty)), {}, true, {}};
    uncertainty.rows.push_back({std::string(Text(TextId::TestReadingColumn)),
                                std::string(Text(TextId::ReportContribution)) + " (%)",
                                std::string(Text(TextId::ReportShare)) + " (%)"});
    // Each reading's share is its contribution squared over the variance. With a standard
    // uncertainty of 0.5 and a contribution of 0.3, the share is 0.09 / 0.25 = 0.36. A zero
    // variance gives a share of 0 rather than a division by zero.
    const double variance = budget.standard * budget.standard;
    for (std::size_t i = 0; i < kTestReadings; ++i) {
        if (!budget.counted[i])
            continue;
        const std::string name(Text(ReadingLabel(static_cast<TestReading>(i), readings)));
        const double share = variance > 0.0 ? budget.contributions[i] * budget.contributions[i] / variance : 0.0;
        uncertainty.rows.push_back({name, percent(budget.contributions[i]), percent(share)});
        // The bars repeat each counted reading's share, as a number and as readable text, for the
        // chart drawn beside the table.
        uncertainty.bars.push_back({name, share, percent(share)});
    }
    // The standard and expanded rows leave the share cell empty.
    uncertainty.rows.push_back({std::string(Text(TextId::StandardUncertainty)), percent(budget.standard), ""});
    uncertainty.rows.push_back({std::string(Text(TextId::ExpandedUncertainty)), percent(budget.expanded), ""});
    report.more.push_back(std::move(uncertainty));
}

void AddTargetSolution(Report& report, const TargetSolution& solution, const TurbineRun& run,
                       const ReportOptions& options)
{
    ReportTable table{std::string(Text(TextId::TargetBlock)), {}, false, {}};
    // The solved value is read back from the run's inputs, not from the solution, so it is the
    // value the shown run actually used.
    table.rows.push_back({std::string(Text(TextId::SolvedVariable)),
                          Equation(NameOf(solution.variable), VariableValue(solution.variable, run.inputs),
                                   KindOf(solution.variable), options.units, options.decimalSeparator)});
    table.rows.push_back({std::string(Text(TextId::TargetSought)),
                          Equation(EntryOf(solution.quantity).name, solution.value, KindOf(solution.quantity),
                                   options.units, options.decimalSeparator)});
    // The evaluation count is written as a plain integer, not as a readable figure.
    table.rows.push_back({std::string(Text(TextId::TargetEvaluations)), std::to_string(solution.evaluations)});
    report.more.push_back(std::move(table));
}

namespace {

// A turbine of several sections under its default title.
Report ExpansionReport(const ExpansionRun& run, const ReportOptions& options, TextId defaultTitle)
{
    Report report = ReportShell(options, run.inputs.formulation, defaultTitle);
    // One states table per section, titled with the section's number counted from 1.
    for (std::size_t k = 0; k < run.sections.size(); ++k)
        report.states.push_back(StatesTable(run.sections[k].run.result,
                                            FillText(Text(TextId::SectionTitle), {std::to_string(k + 1)}), options));

    // The sections' results side by side, without the inlet's and outlet's
    // p, T and x that their states tables hold.
    constexpr std::size_t kStateColumns = 6;
    // The table is transposed: each caption after the first six becomes a row, and each section a
    // column. The header row holds the property caption, then "Section k" for each section.
    const std::vector<std::string> captions = SectionResultHeader(options.units, TableFigures::Readable);
    ReportTable sections{std::string(Text(TextId::ExpansionTitle)), {{std::string(Text(TextId::ReportProperty))}},
                         true, {}};
    for (std::size_t i = kStateColumns; i < captions.size(); ++i)
        sections.rows.push_back({captions[i]});
    for (std::size_t k = 0; k < run.sections.size(); ++k) {
        const std::vector<std::string> row =
            SectionResultRow(run, k, options.units, options.decimalSeparator, TableFigures::Readable);
        sections.rows.front().push_back(FillText(Text(TextId::SectionTitle), {std::to_string(k + 1)}));
        // Column i of a section's row goes to table row i - 6 + 1, so caption 6 lands in row 1,
        // under the header. Each row must follow the header's column order and must not be longer
        // than it.
        for (std::size_t i = kStateColumns; i < row.size(); ++i)
            sections.rows[i - kStateColumns + 1].push_back(row[i]);
    }
    report.more.push_back(std::move(sections));

    // The whole turbine's totals go into `turbine`, after the states and section tables.
    report.turbine.push_back(TotalsTable(run, Text(TextId::ExpansionTotals), options));
    return report;
}

// The governing, then the figures given.
ReportTable PartLoadTable(Governing governing, std::vector<ExpansionTotal> figures)
{
    ReportTable table{std::string(Text(TextId::OffDesignTitle)), {}, false, {}};
    table.rows.push_back({std::string(Text(TextId::Governing)),
                          std::string(Text(governing == Governing::Throttle ? TextId::ThrottleGoverning
                                                                             : TextId::SlidingPressure))});
    for (ExpansionTotal& figure : figures)
        table.rows.push_back({std::move(figure.label), std::move(figure.value)});
    return table;
}

}  // namespace

Report BuildExpansionReport(const ExpansionRun& run, const ReportOptions& options)
{
    return ExpansionReport(run, options, TextId::ExpansionTitle);
}

Report BuildOffDesignReport(const OffDesignRun& point, const ReportOptions& options)
{
    // The part-load table replaces the totals table that ExpansionReport put into `turbine`, while
    // the states and section tables stay.
    Report report = ExpansionReport(point.run, options, TextId::OffDesignTitle);
    // The whole turbine's figures after the load's and the valve's, as the window's dialog lists them.
    report.turbine = {PartLoadTable(
        point.governing, OffDesignTotals(point, options.units, options.decimalSeparator, TableFigures::Readable))};
    return report;
}

Report BuildLoadReport(const ExpansionRun& design, const LoadTable& table, Governing governing,
                       const ReportOptions& options)
{
    // A load report has no states tables. Its turbine tables are the part-load table, which holds
    // only the governing row when the table has no Willans fit, then the design point's totals.
    Report report = ReportShell(options, design.inputs.formulation, TextId::OffDesignTitle);
    report.turbine.push_back(PartLoadTable(
        governing, table.willans ? WillansTotals(*table.willans, options.units, options.decimalSeparator,
                                                 TableFigures::Readable)
                                 : std::vector<ExpansionTotal>{}));
    report.turbine.push_back(TotalsTable(design, Text(TextId::DesignPoint), options));

    // Its captions on two lines, so that the nine columns fit across a page.
    report.casesTitle = std::string(Text(TextId::OffDesignTitle));
    report.fewestCases = 1;
    std::vector<std::string> header = LoadTableHeader(options.units, TableFigures::Readable);
    // Every caption of the load table is split at its " (".
    std::ranges::transform(header, header.begin(), HeaderOnTwoLines);
    report.cases.push_back(std::move(header));
    ReportTable failed{std::string(Text(TextId::LoadsNotCalculated)), {}, false, {}};
    // Loads that ran become rows of the cases table. Failed ones go to a separate table with the
    // load, formatted as a Quality, and their message; that table is added only when a load
    // failed.
    for (const LoadPoint& point : table.points) {
        if (point.run)
            report.cases.push_back(
                LoadTableRow(*point.run, options.units, options.decimalSeparator, TableFigures::Readable));
        else
            failed.rows.push_back({ReadableNumber(point.load, FigureKind::Quality, options.decimalSeparator),
                                   LoadFailureMessage(point, options.units, options.decimalSeparator)});
    }
    if (!failed.rows.empty())
        report.more.push_back(std::move(failed));
    return report;
}

}  // namespace quorix
