/*
 * Carries out the command line: the language option is taken first, help and version are answered,
 * and then one of five commands (turbine, state, batch, expansion, offdesign) parses its own list
 * of options with ParseArguments. Each command checks its options and any output file paths before
 * it calculates, converts the option figures into base units through the chosen UnitSystem, runs
 * the calculation inside InUnitsOfMessages so that failures name figures in those units, and
 * writes its results to `out` before any --plot or --report file. Every refusal of the command
 * line is thrown as a UsageError; the commands return kExitSuccess, except batch, which returns
 * kExitFailed when any case failed.
 */
#include "commands.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <ios>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/performancetest.h"
#include "app/core/cases/statecase.h"
#include "app/core/cases/statefigures.h"
#include "app/core/cases/target.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/charts/conditionline.h"
#include "app/core/expansion/expansion.h"
#include "app/core/expansion/offdesign.h"
#include "app/core/output/sectionsfile.h"
#include "app/core/output/formats.h"
#include "app/core/report/report.h"
#include "app/core/report/reporttext.h"
#include "app/core/text/inputexcerpt.h"
#include "app/core/text/language.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/shortestnumber.h"
#include "app/core/units/unitsoption.h"
#include "app/core/units/unitsystem.h"
#include "app/core/version.h"
#include "arguments.h"
#include "batch.h"
#include "help.h"
#include "plot.h"
#include "steam/dtvp03.h"

namespace quorix::cli {

namespace {

// These are the only names the turbine command accepts, and ParseArguments refuses any other, so a
// new turbine option must be added here as well as read below.
constexpr std::string_view kTurbineOptions[] = {
    "p1", "t1", "h1", "x1", "p2", "efis", "flow", "power", "format", "plot", "plot-range", "report", "formulation", "units",
    "unit", "p-atm",
    // the report's title block and paper
    "title", "notes", "paper",
    // electric output and rates
    "eta-mechanical", "eta-generator", "electric-power", "feedwater-p", "feedwater-t", "feedwater-h",
    // a performance test's readings and their uncertainties
    "t2", "h2", "x2", "u-p1", "u-t1", "u-h1", "u-x1", "u-p2", "u-t2", "u-h2", "u-x2", "u-flow", "u-power",
    // a target solved for one input
    "solve", "target", "bracket"};
// Any one of these turns on the electric figures (ElectricOptions); --electric-power is also an
// operating power in PowerOption.
constexpr std::string_view kElectricOptions[] = {"eta-mechanical", "eta-generator", "electric-power",
                                                 "feedwater-p",    "feedwater-t",   "feedwater-h"};

// A performance test's outlet readings, and the uncertainty option of each reading.
struct OutletOption {
    // The option name without "--".
    std::string_view option;
    OutletReading reading;
    // The quantity whose chosen unit the option's figure is read in.
    Quantity quantity;
};
// Each entry ties an outlet option of a performance test to its reading and its quantity;
// TestOptions accepts at most one of them, and never together with --efis.
constexpr OutletOption kOutletOptions[] = {
    {"t2", OutletReading::Temperature, Quantity::Temperature},
    {"h2", OutletReading::Enthalpy, Quantity::SpecificEnergy},
    {"x2", OutletReading::Quality, Quantity::Ratio},
};
// Every option that begins with this is an uncertainty; UncertaintyOptions strips the prefix to
// get the reading's name, so "u-p1" names "p1".
constexpr std::string_view kUncertaintyPrefix = "u-";
constexpr std::string_view kStateOptions[] = {"p",     "t",           "h",     "s",    "x",
                                              "format", "formulation", "units", "unit", "p-atm"};
// Batch output is always CSV, so batch takes no --format.
constexpr std::string_view kBatchOptions[] = {"threads", "formulation", "units", "unit", "p-atm"};
constexpr std::string_view kExpansionOptions[] = {"format", "plot", "plot-range", "report", "title", "notes", "paper",
                                                  "formulation", "units", "unit", "p-atm"};
// --unit may be given once per quantity, so ParseArguments collects its values in order in
// Arguments::repeated instead of refusing a second one.
constexpr std::string_view kRepeatableOptions[] = {"unit"};
constexpr std::string_view kOffDesignOptions[] = {"flow", "power", "electric-power", "load", "range", "governing",
                                                  "p2", "characteristic", "extraction", "format", "plot", "plot-range",
                                                  "report", "title", "notes", "paper",
                                                  "formulation", "units", "unit", "p-atm"};
// Offdesign also repeats --characteristic and --extraction, whose values name sections
// (SectionOptions).
constexpr std::string_view kOffDesignRepeatable[] = {"unit", "characteristic", "extraction"};
// The operating point's options: exactly one is given.
constexpr std::string_view kOperatingOptions[] = {"flow", "power", "electric-power", "load", "range"};
// TakeLanguage handles this before any command parses its options, which is why no command's
// option list contains it.
constexpr std::string_view kLanguageOption = "--lang";
// An operand of "-" stands for the standard input in the expansion, offdesign and batch commands.
constexpr std::string_view kStandardInput = "-";
constexpr std::string_view kStandardInputName = "the standard input";

// The property that accompanies the pressure in the state command.
struct SecondProperty {
    std::string_view option;
    // Handed to RunState to say which property the second figure is.
    int mode;  // of CalcState
    Quantity quantity;
};

// Each entry maps a state option to its mode and to the quantity its figure is read in;
// RunStateCommand requires exactly one of them.
constexpr SecondProperty kSecondProperties[] = {
    {"t", steam::kModeTemperature, Quantity::Temperature},
    {"h", steam::kModeEnthalpy, Quantity::SpecificEnergy},
    {"s", steam::kModeEntropy, Quantity::SpecificEntropy},
    {"x", steam::kModeQuality, Quantity::Ratio},
};

constexpr UnitOptionStyle kUnitOptionStyle = {"--unit", "QUANTITY=UNIT", "--p-atm", &InputExcerpt};

// The units that --units, each --unit QUANTITY=UNIT and --p-atm name, in
// that order; `chosen` unless neither --units nor --unit is given (a batch's
// results then follow its header).
struct UnitsOptions {
    UnitSystem units;
    // False only when neither --units nor --unit appears; --p-atm alone does not set it.
    bool chosen = false;
};

// The choices are applied in a fixed order, whatever their order on the line: the preset first,
// then each --unit after it, then --p-atm.
UnitsOptions UnitsOption(const Arguments& arguments)
{
    const auto preset = FindOption(arguments, "units");
    const auto given = arguments.repeated.find("unit");
    const auto atmosphere = FindOption(arguments, "p-atm");
    try {
        UnitsOptionParser parser(kUnitOptionStyle);
        if (preset)
            parser.ChoosePreset(*preset);
        if (given != arguments.repeated.end()) {
            for (const std::string_view text : given->second) {
                // Without "=" no quantity is named.
                const std::size_t equals = text.find('=');
                const std::string_view name = equals == std::string_view::npos ? "" : text.substr(0, equals);
                parser.ChooseUnit(parser.ChooseQuantity(name, text), text.substr(equals + 1));
            }
        }
        if (atmosphere)
            parser.ChooseAtmosphere(ReadNumber(*atmosphere, kDecimalPoint), *atmosphere);
        return {parser.Units(), preset || given != arguments.repeated.end()};
    } catch (const UnitsOptionError& e) {
        // The parser's errors become usage errors.
        throw UsageError(e.what());
    }
}

// The calculation, its failure naming the admitted pressures or
// temperatures in the units (the window's message otherwise).
template <typename Calculation>
auto InUnitsOfMessages(const UnitSystem& units, Calculation calculation)
{
    // With the default units, failures pass through untouched; only other units need their
    // messages restated.
    if (units == UnitSystem{})
        return calculation();
    try {
        return calculation();
    } catch (const std::exception& e) {
        // A failure that ClassifyFailure recognises is rethrown as a CaseError carrying the
        // message in `units`; anything else is rethrown unchanged.
        if (const std::optional<CaseFailure> failure = ClassifyFailure(e, units))
            throw CaseError(failure->message);
        throw;
    }
}

void RejectOperands(const Arguments& arguments)
{
    // Only the first extra operand is named in the message.
    if (!arguments.operands.empty())
        throw UsageError("unexpected argument '" + InputExcerpt(arguments.operands.front()) + "'");
}

OutputFormat FormatOption(const Arguments& arguments)
{
    // Without --format the output is text.
    const std::string_view name = FindOption(arguments, "format").value_or("text");
    if (const auto format = OutputFormatNamed(name))
        return *format;
    // Unknown names are refused here; "report" is not an OutputFormat, so it is handled by
    // FormatOrReportOption before this is reached.
    throw UsageError("unknown format '" + InputExcerpt(name) + "' (text, json, csv or fields)");
}

// --format report (turbine, expansion and offdesign): the report's text instead of a format's.
constexpr std::string_view kReportFormat = "report";
constexpr std::string_view kReportOptions[] = {"title", "notes", "paper"};

// This compares the optional with the string, which is false when --format is absent.
bool AsksForReportText(const Arguments& arguments) { return FindOption(arguments, "format") == kReportFormat; }

// The format of a command that writes reports: the report's stands in for
// the text's where the report is written.
OutputFormat FormatOrReportOption(const Arguments& arguments)
{
    // Report text has no OutputFormat of its own, so it maps to Text here, and WriteResults then
    // writes the report's text in its place.
    return AsksForReportText(arguments) ? OutputFormat::Text : FormatOption(arguments);
}

// --title, --notes and --paper shape a report: --report's or --format report's.
void CheckReportOptions(const Arguments& arguments)
{
    // Either way of asking for a report allows the options that shape it.
    if (AsksForReportText(arguments) || FindOption(arguments, "report"))
        return;
    for (const std::string_view option : kReportOptions)
        if (FindOption(arguments, option))
            throw UsageError("--" + std::string(option) + " is the report's (--report FILE.pdf or --format report)");
}

// The date and time of the report: the command line has no locale, so ISO 8601 in UTC.
std::string NowUtc()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // gmtime_r is the POSIX reentrant form, so the time is broken down in UTC without a shared
    // static buffer.
    gmtime_r(&now, &parts);
    char text[32];
    // The format gives 20 characters with a four-digit year, which fits the buffer; the length
    // strftime returns keeps the buffer's unused bytes out of the string.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts);
    return std::string(text, length);
}

// A4 unless --paper says otherwise or the locale is the United States'.
PaperSize PaperOption(const Arguments& arguments)
{
    // An explicit --paper wins, and an unknown name is refused even when the locale would have
    // decided.
    if (const auto name = FindOption(arguments, "paper")) {
        if (const auto paper = PaperNamed(*name))
            return *paper;
        throw UsageError("unknown paper '" + InputExcerpt(*name) + "' (a4 or letter)");
    }
    // The first non-empty variable in this order decides, as in POSIX locale precedence; an empty
    // value counts as unset.
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"})
        if (const char* locale = std::getenv(variable); locale && *locale)
            return PaperOfLocale(locale);
    return PaperSize::A4;
}

// What a case holds beyond its calculation, for its report.
struct ReportExtras {
    // Set for a performance test.
    std::optional<TestRecord> test;
    // Set for a case solved for a target.
    std::optional<TargetSolution> solution;
};

// --title, --notes and --paper, the time now and the units.
ReportOptions ReportOptionsOf(const Arguments& arguments, const UnitSystem& units)
{
    ReportOptions options;
    // Without --title or --notes these are empty strings; the date is taken when the report is
    // built.
    options.title = FindOption(arguments, "title").value_or("");
    options.notes = FindOption(arguments, "notes").value_or("");
    options.dateTime = NowUtc();
    options.units = units;
    options.paper = PaperOption(arguments);
    return options;
}

Report CaseReport(const Arguments& arguments, const TurbineRun& run, const UnitSystem& units,
                  const ReportExtras& extras)
{
    const ReportOptions options = ReportOptionsOf(arguments, units);
    Report report = BuildReport(run, options);
    // The callers here set at most one of the two: a test for RunTurbineCommand, a solution for
    // RunTargetCommand.
    if (extras.test)
        AddPerformanceTest(report, *extras.test, options);
    if (extras.solution)
        AddTargetSolution(report, *extras.solution, run, options);
    return report;
}

// --report's file, and --title, --notes and --paper (only with a report):
// checked before any calculation.
void CheckReportArguments(const Arguments& arguments)
{
    if (const auto pdf = FindOption(arguments, "report"))
        CheckReportPath(*pdf);
    CheckReportOptions(arguments);
    // Called only for its error, so that an unknown --paper fails before the calculation even when
    // no report is asked for.
    PaperOption(arguments);
}

// The report, built when --format report or --report asks for it; its
// text written instead of the format's (`write`).
template <typename Build, typename Write>
std::optional<Report> WriteResults(const Arguments& arguments, std::ostream& out, Build build, Write write)
{
    const bool reportText = AsksForReportText(arguments);
    // The report is built for --format report, for --report, or for both; it is returned so that
    // the PDF is written from the same report. When neither asks, the result is empty, and callers
    // dereference it only under --report.
    const std::optional<Report> report =
        reportText || FindOption(arguments, "report") ? std::optional<Report>(build()) : std::nullopt;
    if (reportText)
        out << ReportText(*report);
    else
        write();
    return report;
}

// The formulations that --formulation names, commas between them, in the
// order of kFormulations; the 1969 formulation when it is absent.
std::vector<Formulation> FormulationsOption(const Arguments& arguments)
{
    const auto text = FindOption(arguments, "formulation");
    if (!text)
        return {Formulation::Kkh1969};
    // One flag per formulation, indexed by its enum value, which catches a name given twice.
    std::vector<bool> named(kFormulations.size(), false);
    for (std::size_t start = 0;;) {
        const std::size_t comma = text->find(',', start);
        // With no comma left, comma is npos and substr takes the rest, so "1969,if97" yields
        // "1969" and then "if97", while a trailing comma yields an empty name for
        // FormulationNamed.
        const std::string_view name = text->substr(start, comma - start);
        const auto formulation = FormulationNamed(name);
        if (!formulation)
            throw UsageError("unknown formulation '" + InputExcerpt(name) + "' (1969 or if97)");
        const auto index = static_cast<std::size_t>(*formulation);
        if (named[index])
            throw UsageError("formulation " + std::string(FormulationName(*formulation)) + " given twice");
        named[index] = true;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // The result follows the order of kFormulations, not that of the command line, so "if97,1969"
    // and "1969,if97" give the same list.
    std::vector<Formulation> formulations;
    for (const FormulationEntry& entry : kFormulations)
        if (named[static_cast<std::size_t>(entry.formulation)])
            formulations.push_back(entry.formulation);
    return formulations;
}

Formulation OneFormulation(const Arguments& arguments, std::string_view command)
{
    const std::vector<Formulation> formulations = FormulationsOption(arguments);
    // Without --formulation the list has the single 1969 entry, so only a list of two is refused.
    if (formulations.size() != 1)
        throw UsageError(std::string(command) + " takes one formulation (--formulation 1969 or if97)");
    return formulations.front();
}

// Both formulations' results of one case, in a format that shows them side by side.
void CompareFormulations(std::ostream& out, const Arguments& arguments, OutputFormat format,
                         TurbineInputs inputs, const UnitSystem& units)
{
    // Side-by-side output exists only in the formats ComparesFormulations accepts, and never as
    // report text; plots and PDF reports show one formulation, so all of these are refused before
    // anything is calculated.
    if (!ComparesFormulations(format) || AsksForReportText(arguments))
        throw UsageError("the " + InputExcerpt(FindOption(arguments, "format").value_or("")) +
                         " format shows one formulation (compare them in text or json)");
    if (FindOption(arguments, "plot"))
        throw UsageError("--plot draws one formulation (--formulation 1969 or if97)");
    if (FindOption(arguments, "report"))
        throw UsageError("--report shows one formulation (--formulation 1969 or if97)");
    // --plot-range is still checked, as it is when no chart is drawn.
    PlotRangeOption(FindOption(arguments, "plot-range"), false);
    // inputs is taken by value, so setting each formulation in turn leaves the caller's copy
    // alone.
    inputs.formulation = Formulation::Kkh1969;
    const TurbineRun kkh1969 = InUnitsOfMessages(units, [&] { return RunTurbine(inputs, units); });
    inputs.formulation = Formulation::If97;
    const TurbineRun if97 = InUnitsOfMessages(units, [&] { return RunTurbine(inputs, units); });
    WriteTurbineComparison(out, format, kkh1969, if97, units);
}

// A figure given by an option, in the units.
double OptionNumber(std::string_view text, Quantity quantity, const UnitSystem& units)
{
    // The figure is read with the program's decimal point and converted from the chosen unit of
    // `quantity` to the base unit.
    return units.ToBase(quantity, ReadNumber(text, kDecimalPoint));
}

std::optional<double> OptionalNumber(const Arguments& arguments, std::string_view name, Quantity quantity,
                                     const UnitSystem& units)
{
    const auto text = FindOption(arguments, name);
    if (!text)
        return std::nullopt;
    return OptionNumber(*text, quantity, units);
}

// The efficiencies to the terminals and the feedwater, when any of their
// options is given; the power in inputs.W is then the terminals' with
// --electric-power.
std::optional<ElectricInputs> ElectricOptions(const Arguments& arguments, const UnitSystem& units)
{
    // When no electric option is given, inputs.electric stays empty.
    if (std::ranges::none_of(kElectricOptions, [&](std::string_view name) { return FindOption(arguments, name).has_value(); }))
        return std::nullopt;
    ElectricInputs electric;
    const auto etaMechanical = OptionalNumber(arguments, "eta-mechanical", Quantity::Ratio, units);
    const auto etaGenerator = OptionalNumber(arguments, "eta-generator", Quantity::Ratio, units);
    // A missing efficiency counts as 1.
    electric.etaMechanical = etaMechanical.value_or(1.0);
    electric.etaGenerator = etaGenerator.value_or(1.0);
    electric.electricPowerGiven = FindOption(arguments, "electric-power").has_value();
    // The power is per electric power when an efficiency or --electric-power is given; feedwater
    // options alone leave this false.
    electric.perElectricPower = etaMechanical || etaGenerator || electric.electricPowerGiven;
    const auto feedwaterP = FindOption(arguments, "feedwater-p");
    const auto feedwaterT = FindOption(arguments, "feedwater-t");
    const auto feedwaterH = FindOption(arguments, "feedwater-h");
    // Allowed are no feedwater option, --feedwater-p with --feedwater-t, or --feedwater-h alone;
    // --feedwater-h with only --feedwater-t fails the first test, because p and t differ.
    if (feedwaterP.has_value() != feedwaterT.has_value() || (feedwaterH && feedwaterP))
        throw UsageError("give the feedwater by --feedwater-p with --feedwater-t, or by --feedwater-h");
    if (feedwaterH) {
        electric.feedwater.source = FeedwaterSource::Enthalpy;
        electric.feedwater.h = OptionNumber(*feedwaterH, Quantity::SpecificEnergy, units);
    } else if (feedwaterP) {
        electric.feedwater.source = FeedwaterSource::PressureTemperature;
        electric.feedwater.p = OptionNumber(*feedwaterP, Quantity::Pressure, units);
        electric.feedwater.T = OptionNumber(*feedwaterT, Quantity::Temperature, units);
    }
    return electric;
}

// The uncertainties given (--u-p1 ...), each of a reading that the test
// has (the inlet's --u-t1, --u-h1 or --u-x1 as the inlet is given); none
// when no --u- option is.
std::optional<ReadingUncertainties> UncertaintyOptions(const Arguments& arguments, OutletReading outlet,
                                                       InletGiven inlet, const UnitSystem& units)
{
    std::optional<ReadingUncertainties> uncertainties;
    // options is a sorted map, so the --u- options are checked in name order, and the first one
    // that names no reading of this test is the one reported.
    for (const auto& [name, text] : arguments.options) {
        if (!name.starts_with(kUncertaintyPrefix))
            continue;
        const std::optional<TestReading> reading =
            ReadingNamed(std::string_view(name).substr(kUncertaintyPrefix.size()), outlet, inlet);
        if (!reading)
            throw UsageError("--" + name + " is the uncertainty of a reading that this test does not take");
        if (!uncertainties)
            uncertainties.emplace();
        (*uncertainties)[*reading] =
            UncertaintyToBase(ReadNumber(text, kDecimalPoint), ReadingQuantity(*reading, outlet, inlet), units);
    }
    return uncertainties;
}

// A performance test: the outlet reading that replaces --efis, or the flow
// and the power together without --efis; nothing for a forward case.
std::optional<TestReadings> TestOptions(const Arguments& arguments, const TurbineInputs& inputs, bool efisGiven,
                                        bool flowGiven, bool powerGiven, const UnitSystem& units)
{
    std::optional<TestReadings> test;
    // A second outlet reading, or one given with --efis, is refused when the loop reaches it.
    for (const OutletOption& option : kOutletOptions) {
        const auto text = FindOption(arguments, option.option);
        if (!text)
            continue;
        if (test || efisGiven)
            throw UsageError("give one of --efis, --t2, --h2 and --x2 (or --flow with a power, without --efis)");
        test.emplace(TestReadings{inputs, option.reading, OptionNumber(*text, option.quantity, units)});
    }
    // With flow and power both given and no --efis or outlet reading, the efficiency is the
    // unknown; this reading has no figure of its own, so it carries 0.
    if (!test && !efisGiven && flowGiven && powerGiven)
        test.emplace(TestReadings{inputs, OutletReading::FlowAndPower, 0.0});
    return test;
}

// "p1, t1, p2, efis, flow or power", "x2, t2, ... or second_law_efficiency".
std::string ChoiceList(const std::vector<std::string_view>& names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k)
        text.append(k == 0 ? "" : k + 1 == names.size() ? " or " : ", ").append(names[k]);
    return text;
}

std::string SolveVariableNames()
{
    std::vector<std::string_view> names;
    for (const SolveVariable variable : kSolveVariables)
        names.push_back(NameOf(variable));
    return ChoiceList(names);
}

std::string TargetQuantityNames()
{
    std::vector<std::string_view> names;
    for (const TargetQuantityEntry& entry : kTargetQuantities)
        names.push_back(entry.name);
    return ChoiceList(names);
}

// --solve VAR --target QTY=VALUE [--bracket LO,HI], the figures in the
// units; nothing without --solve.
std::optional<Target> TargetOption(const Arguments& arguments, const UnitSystem& units)
{
    const auto solve = FindOption(arguments, "solve");
    if (!solve) {
        // --target and --bracket without --solve are refused, not ignored.
        for (const std::string_view name : {"target", "bracket"})
            if (FindOption(arguments, name))
                throw UsageError("--" + std::string(name) + " goes with --solve VAR");
        return std::nullopt;
    }
    const std::optional<SolveVariable> variable = SolveVariableNamed(*solve);
    if (!variable)
        throw UsageError("unknown variable '" + InputExcerpt(*solve) + "' for --solve (" + SolveVariableNames() + ")");
    // --solve without --target is a usage error raised by RequireOption.
    const std::string_view targetText = RequireOption(arguments, "target");
    const std::size_t equals = targetText.find('=');
    const std::optional<TargetQuantity> quantity =
        equals == std::string_view::npos ? std::nullopt : TargetQuantityNamed(targetText.substr(0, equals));
    if (!quantity)
        throw UsageError("--target takes QTY=VALUE, QTY one of " + TargetQuantityNames() + ", not '" +
                         InputExcerpt(targetText) + "'");
    // The target's figure is converted in the unit of the target quantity, and the bracket's
    // figures in the unit of the solved variable; without --bracket the bracket stays empty.
    Target target{*variable, *quantity, OptionNumber(targetText.substr(equals + 1), EntryOf(*quantity).quantity, units),
                  std::nullopt};
    if (const auto bracket = FindOption(arguments, "bracket")) {
        // Only the first comma splits, so "1,2,3" gives LO "1" and HI "2,3", which ReadNumber then
        // reads.
        const std::size_t comma = bracket->find(',');
        if (comma == std::string_view::npos)
            throw UsageError("--bracket takes LO,HI, not '" + InputExcerpt(*bracket) + "'");
        const Quantity of = QuantityOf(*variable);
        target.bracket =
            Bracket{OptionNumber(bracket->substr(0, comma), of, units), OptionNumber(bracket->substr(comma + 1), of, units)};
    }
    return target;
}

// The power given: the shaft's (--power) or the terminals' (--electric-power),
// at most one of them.
std::optional<std::string_view> PowerOption(const Arguments& arguments)
{
    const auto shaftPower = FindOption(arguments, "power");
    const auto electricPower = FindOption(arguments, "electric-power");
    if (shaftPower && electricPower)
        throw UsageError("give at most one of --power and --electric-power");
    // Only the text is returned; ElectricOptions tells shaft power from terminal power by looking
    // for --electric-power.
    return shaftPower ? shaftPower : electricPower;
}

// The inlet's option, exactly one of --t1, --h1 and --x1, its text in texts.
InletGiven InletOption(const Arguments& arguments, CaseTexts& texts)
{
    const auto t1 = FindOption(arguments, "t1");
    const auto h1 = FindOption(arguments, "h1");
    const auto x1 = FindOption(arguments, "x1");
    // Adding the bools counts the options given, so zero, two or three are refused.
    if (t1.has_value() + h1.has_value() + x1.has_value() != 1)
        throw UsageError("give exactly one of --t1, --h1 and --x1");
    // The texts of the inlet options that are absent stay empty.
    texts[kT1Column] = t1.value_or("");
    texts[kH1Column] = h1.value_or("");
    texts[kX1Column] = x1.value_or("");
    return t1 ? InletGiven::Temperature : h1 ? InletGiven::Enthalpy : InletGiven::Quality;
}

// The input texts of a target's options, and the inlet property given: the
// unknown is none of them (its text is the solution's once solved), the
// others as for a forward case (the inlet by --t1, --h1 or --x1; the power
// the shaft's or, by --electric-power, the terminals'). Solving t1, the
// inlet is given by the temperature found.
std::pair<CaseTexts, InletGiven> TargetTexts(const Arguments& arguments, SolveVariable variable)
{
    const CaseColumn unknown = ColumnOf(variable);
    CaseTexts texts{};
    for (std::size_t column = 0; column < texts.size(); ++column) {
        const std::string_view name = kCaseColumnStems[column];
        const auto given = FindOption(arguments, name);
        // Every column is checked, so the unknown cannot also be given as an option.
        if (column == unknown && given)
            throw UsageError("--" + std::string(name) + " is what --solve " + std::string(name) + " finds: leave it out");
        // The columns ordered before kFlowColumn, except the unknown and t1, are required options;
        // t1 is left to the inlet handling below.
        if (column < kFlowColumn && column != unknown && column != kT1Column)
            texts[column] = RequireOption(arguments, name);
    }
    InletGiven inlet = InletGiven::Temperature;
    // Unless t1 is solved, the inlet comes from exactly one of --t1, --h1 and --x1; solving t1
    // forbids --h1 and --x1.
    if (unknown != kT1Column) {
        inlet = InletOption(arguments, texts);
    } else {
        for (const CaseColumn column : {kH1Column, kX1Column})
            if (FindOption(arguments, kCaseColumnStems[column]))
                throw UsageError("--solve t1 gives the inlet by the temperature it finds: leave out --" +
                                 std::string(kCaseColumnStems[column]));
    }
    const auto flow = FindOption(arguments, "flow");
    const auto power = PowerOption(arguments);
    // Solving flow or power forbids both --flow and --power; solving anything else requires
    // exactly one of them.
    if (unknown == kFlowColumn || unknown == kPowerColumn) {
        if (flow || power)
            throw UsageError("give neither --flow nor --power with --solve " + std::string(NameOf(variable)));
    } else if (flow.has_value() == power.has_value()) {
        throw UsageError("give exactly one of --flow and --power");
    }
    texts[kFlowColumn] = flow.value_or("");
    texts[kPowerColumn] = power.value_or("");
    texts[unknown] = "0";  // read, then replaced by each trial's value
    return {texts, inlet};
}

// --plot and --report: checked before the calculation, written after its
// results, so that a file that cannot be written loses nothing.
ChartRange PlotRange(const Arguments& arguments)
{
    // The range is checked against whether a chart is drawn, which happens with --plot or with
    // --report.
    return PlotRangeOption(FindOption(arguments, "plot-range"),
                           FindOption(arguments, "plot") || FindOption(arguments, "report"));
}

void CheckFileOptions(const Arguments& arguments)
{
    // Every file option is checked here, before the calculation, so a bad path, paper or range
    // fails without the calculation being run.
    PaperOption(arguments);
    if (const auto plot = FindOption(arguments, "plot"))
        CheckPlotPath(*plot);
    if (const auto report = FindOption(arguments, "report"))
        CheckReportPath(*report);
    PlotRange(arguments);
}

// The case's results in the format asked (the report's text, or a format's
// with the case's texts), then the --plot and --report files.
void WriteCase(const Arguments& arguments, OutputFormat format, const CaseTexts& texts, const TurbineRun& run,
               const UnitSystem& units, const ReportExtras& extras, std::ostream& out)
{
    // The results go to `out` first, and the report is built only when it is asked for.
    const std::optional<Report> report = WriteResults(
        arguments, out, [&] { return CaseReport(arguments, run, units, extras); },
        [&] {
            // A test's output is written from the test's readings, and any other case from its run
            // and any target solution.
            if (extras.test)
                WritePerformanceTestReport(out, format, texts, extras.test->test, units);
            else
                WriteTurbineReport(out, format, texts, run, units, extras.solution);
        });
    if (const auto plot = FindOption(arguments, "plot")) {
        // `out` is flushed so that the results are out before a file write that may throw.
        out.flush();
        WritePlot(*plot, run.result, units, PlotRange(arguments));
    }
    if (const auto pdf = FindOption(arguments, "report")) {
        out.flush();
        // The PDF reuses the report that WriteResults built because --report is given.
        WriteReportPdf(*pdf, *report, ExpansionOf(run.result), run.result.formulation, units,
                       PlotRange(arguments));
    }
}

// A case with one input solved for a target: a forward case's options but
// that input's, and no performance test's readings.
int RunTargetCommand(const Arguments& arguments, const Target& target, OutputFormat format, const UnitSystem& units,
                     std::ostream& out)
{
    // Any uncertainty or outlet-reading option belongs to a performance test, which cannot be
    // combined with --solve.
    for (const auto& option : arguments.options) {
        const std::string& name = option.first;  // Debian 12's clang cannot capture a structured binding
        if (name.starts_with(kUncertaintyPrefix) ||
            std::ranges::any_of(kOutletOptions, [&](const OutletOption& outlet) { return name == outlet.option; }))
            throw UsageError("--solve takes a forward case's inputs, not a performance test's --" + name);
    }
    auto [texts, inlet] = TargetTexts(arguments, target.variable);
    // From here on a single formulation is certain, so the front of the list read below is the one
    // asked for.
    if (FormulationsOption(arguments).size() > 1)
        throw UsageError("--solve takes one formulation (--formulation 1969 or if97)");
    CheckFileOptions(arguments);
    // Solving power counts as power given, because its column holds the trial text "0"; otherwise
    // power is given when --power or --electric-power was.
    const bool powerGiven = target.variable == SolveVariable::Power || !texts[kPowerColumn].empty();
    TurbineInputs inputs = ReadTurbineInputs(texts, powerGiven, CaseUnitsOf(units), kDecimalPoint, inlet);
    inputs.formulation = FormulationsOption(arguments).front();
    inputs.electric = ElectricOptions(arguments, units);
    const SolvedRun solved = InUnitsOfMessages(units, [&] { return SolveTarget(inputs, target, units); });
    // The solved input is converted from base to the chosen units and written in its shortest
    // form, so the output's input columns show the solution instead of "0".
    const std::string solvedText =
        ShortestNumber(units.FromBase(QuantityOf(target.variable), VariableValue(target.variable, solved.run.inputs)));
    texts[ColumnOf(target.variable)] = solvedText;
    WriteCase(arguments, format, texts, solved.run, units, {std::nullopt, solved.solution}, out);
    return kExitSuccess;
}

int RunTurbineCommand(std::span<const std::string_view> args, std::ostream& out)
{
    // The checks run in this order: unknown options, operands, format, report options and units,
    // and then --solve, which takes over the whole case when present.
    const Arguments arguments = ParseArguments(args, kTurbineOptions, kRepeatableOptions);
    RejectOperands(arguments);
    const OutputFormat format = FormatOrReportOption(arguments);
    CheckReportOptions(arguments);
    // Only the units matter here; whether they were chosen matters only to batch.
    const UnitSystem units = UnitsOption(arguments).units;
    if (const std::optional<Target> target = TargetOption(arguments, units))
        return RunTargetCommand(arguments, *target, format, units, out);
    CaseTexts texts{};
    texts[kP1Column] = RequireOption(arguments, "p1");
    const InletGiven inlet = InletOption(arguments, texts);
    texts[kP2Column] = RequireOption(arguments, "p2");
    const auto efis = FindOption(arguments, "efis");
    const auto flow = FindOption(arguments, "flow");
    const auto power = PowerOption(arguments);
    const bool outletRead = std::ranges::any_of(kOutletOptions, [&](const OutletOption& option) {
        return FindOption(arguments, option.option).has_value();
    });
    // Flow and power without --efis or any outlet reading make the test whose unknown is the
    // efficiency.
    const bool flowAndPowerRead = !efis && !outletRead && flow && power;
    if (!efis && !outletRead && !flowAndPowerRead)
        throw UsageError("missing option --efis (or a performance test's --t2, --h2, --x2, or --flow with a power)");
    // A forward case needs exactly one of flow and power, and an outlet reading allows at most
    // one; a reading together with --efis is refused later, by TestOptions.
    if (!flowAndPowerRead && !outletRead && flow.has_value() == power.has_value())
        throw UsageError("give exactly one of --flow and --power");
    if (outletRead && flow && power)
        throw UsageError("give at most one of --flow and --power with an outlet reading");
    texts[kEfisColumn] = efis.value_or("");
    texts[kFlowColumn] = flow.value_or("");
    texts[kPowerColumn] = power.value_or("");
    const std::vector<Formulation> formulations = FormulationsOption(arguments);
    const std::optional<ElectricInputs> electric = ElectricOptions(arguments, units);
    // Several formulations compare forward cases only, and file options are not checked on this
    // path, because CompareFormulations refuses --plot and --report.
    if (formulations.size() > 1) {
        if (outletRead || flowAndPowerRead)
            throw UsageError("a performance test takes one formulation (--formulation 1969 or if97)");
        // power.has_value() marks the power column, not the flow column, as the given one.
        TurbineInputs inputs = ReadTurbineInputs(texts, power.has_value(), CaseUnitsOf(units), kDecimalPoint, inlet);
        inputs.electric = electric;
        CompareFormulations(out, arguments, format, inputs, units);
        return kExitSuccess;
    }
    // Reached only with a single formulation, after the comparison path has returned.
    CheckFileOptions(arguments);

    TurbineInputs inputs;
    if (efis) {
        inputs = ReadTurbineInputs(texts, power.has_value(), CaseUnitsOf(units), kDecimalPoint, inlet);
    } else {
        // The unknown efficiency read as 1; an outlet reading without flow or power is taken per kg/s.
        CaseTexts known = texts;
        known[kEfisColumn] = "1";
        if (!flow && !power)
            known[kFlowColumn] = "1";
        // A flow-and-power test is read as a flow case, and its power is then put into inputs.W in
        // base units.
        inputs = ReadTurbineInputs(known, power.has_value() && !flowAndPowerRead, CaseUnitsOf(units), kDecimalPoint,
                                   inlet);
        if (flowAndPowerRead)
            inputs.W = OptionNumber(*power, Quantity::Power, units);
        else if (!flow && !power)
            inputs.mvap = 1.0;
    }
    inputs.formulation = formulations.front();
    inputs.electric = electric;
    // TestOptions gets the inputs as read above, including the placeholder efficiency.
    const std::optional<TestReadings> test =
        TestOptions(arguments, inputs, efis.has_value(), flow.has_value(), power.has_value(), units);
    // Uncertainties are read only for a test, against its outlet reading and inlet property.
    const std::optional<ReadingUncertainties> uncertainties =
        test ? UncertaintyOptions(arguments, test->reading, test->inputs.inlet, units) : std::nullopt;
    // Without a test, any --u- option is refused.
    if (!test && std::ranges::any_of(arguments.options, [](const auto& option) {
            return option.first.starts_with(kUncertaintyPrefix);
        }))
        throw UsageError("the uncertainties (--u-...) are a performance test's, which takes a reading for --efis");
    if (test) {
        const PerformanceTestRun tested =
            InUnitsOfMessages(units, [&] { return RunPerformanceTest(*test, uncertainties, units); });
        // The efficiency the test found replaces the empty efis text, so the output shows it among
        // the inputs.
        texts[kEfisColumn] = ShortestNumber(tested.run.inputs.efis);
        WriteCase(arguments, format, texts, tested.run, units, {TestRecord{*test, uncertainties, tested}, std::nullopt},
                  out);
    } else {
        // A forward case has neither a test nor a solution for its report.
        const TurbineRun run = InUnitsOfMessages(units, [&] { return RunTurbine(inputs, units); });
        WriteCase(arguments, format, texts, run, units, {}, out);
    }
    return kExitSuccess;
}

int RunStateCommand(std::span<const std::string_view> args, std::ostream& out)
{
    const Arguments arguments = ParseArguments(args, kStateOptions, kRepeatableOptions);
    RejectOperands(arguments);
    const OutputFormat format = FormatOption(arguments);
    const UnitSystem units = UnitsOption(arguments).units;
    const std::string_view pressureText = RequireOption(arguments, "p");
    const SecondProperty* given = nullptr;
    std::string_view givenText;
    // given points into kSecondProperties, and a second match is refused at once.
    for (const SecondProperty& property : kSecondProperties) {
        if (const auto text = FindOption(arguments, property.option)) {
            if (given)
                throw UsageError("give exactly one of --t, --h, --s and --x");
            given = &property;
            givenText = *text;
        }
    }
    if (!given)
        throw UsageError("give exactly one of --t, --h, --s and --x");

    // The formulation is read only after the state's own options have been checked.
    const Formulation formulation = OneFormulation(arguments, "state");

    // Both figures are converted to base units before RunState.
    const double p = units.ToBase(Quantity::Pressure, ReadNumber(pressureText, kDecimalPoint));
    const double value = units.ToBase(given->quantity, ReadNumber(givenText, kDecimalPoint));
    const StateFigures state = InUnitsOfMessages(units, [&] { return RunState(given->mode, p, value, formulation, units); });
    WriteStateReport(out, format, state, units);
    return kExitSuccess;
}

// The whole text of a file, or of the standard input for "-".
std::string ReadInputText(std::string_view path, std::istream& in, std::string_view what)
{
    // For "-" the whole standard input is read through its buffer; only a bad stream counts as a
    // failure to read, so an empty input gives an empty text.
    if (path == kStandardInput) {
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad())
            throw UsageError("cannot read " + std::string(kStandardInputName));
        // Moving out of the ostringstream (C++20) hands over its buffer without copying it.
        return std::move(text).str();
    }
    // Files are opened in binary mode, so every byte, line endings included, reaches
    // ReadSectionsFile unchanged.
    std::ifstream file{std::string(path), std::ios::binary};
    if (!file)
        throw UsageError("cannot open the " + std::string(what) + " " + InputExcerpt(path) + ": " + std::strerror(errno));
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw UsageError("cannot read the " + std::string(what) + " " + InputExcerpt(path));
    return text;
}

// The sections file that the command's operand names, in the formulation
// of --formulation when given, else the file's (1969 when neither names
// one). A file that is no sections file is a bad input, as a batch input
// with a bad header is; the figures it holds are the calculation's to refuse.
ExpansionInputs SectionsOperand(const Arguments& arguments, std::istream& in, const UnitSystem& units,
                                Formulation formulation)
{
    // operands[0] must exist; both callers require exactly one operand first.
    const std::string text = ReadInputText(arguments.operands[0], in, "sections file");
    try {
        SectionsFile file = ReadSectionsFile(text, units.atmosphere);
        // --formulation overrides the file's own; without it, a file that names none gets
        // `formulation`, which is 1969 when --formulation is absent.
        if (FindOption(arguments, "formulation") || !file.formulationNamed)
            file.inputs.formulation = formulation;
        return std::move(file.inputs);
    } catch (const SectionsFileError& e) {
        // A sections-file error becomes a usage error, its message restated in the chosen units.
        throw UsageError(ClassifyFailure(e, units)->message);
    }
}

// A turbine of several sections from its sections file.
int RunExpansionCommand(std::span<const std::string_view> args, std::istream& in, std::ostream& out)
{
    const Arguments arguments = ParseArguments(args, kExpansionOptions, kRepeatableOptions);
    if (arguments.operands.size() != 1)
        throw UsageError("expansion takes one sections file (or - for the standard input)");
    const OutputFormat format = FormatOrReportOption(arguments);
    // --format fields is refused for expansion.
    if (format == OutputFormat::Fields)
        throw UsageError("expansion writes text, json, csv or report");
    const UnitSystem units = UnitsOption(arguments).units;
    const Formulation formulation = OneFormulation(arguments, "expansion");
    // The plot path, the report arguments and the plot range are all checked before the sections
    // file is read.
    if (const auto plot = FindOption(arguments, "plot"))
        CheckPlotPath(*plot);
    CheckReportArguments(arguments);
    PlotRange(arguments);
    const ExpansionInputs inputs = SectionsOperand(arguments, in, units, formulation);
    const ExpansionRun run = InUnitsOfMessages(units, [&] { return RunExpansion(inputs, units); });
    const std::optional<Report> report = WriteResults(
        arguments, out, [&] { return BuildExpansionReport(run, ReportOptionsOf(arguments, units)); },
        [&] { WriteExpansionReport(out, format, run, units); });
    // The h–s plot and the PDF both draw the condition line of the calculated expansion.
    if (const auto plot = FindOption(arguments, "plot")) {
        out.flush();
        WritePlot(*plot, ConditionLineOf(run), run.inputs.formulation, units, PlotRange(arguments));
    }
    if (const auto pdf = FindOption(arguments, "report")) {
        out.flush();
        WriteReportPdf(*pdf, *report, ConditionLineOf(run), run.inputs.formulation, units, PlotRange(arguments));
    }
    return kExitSuccess;
}

// "N=TEXT" of a per-section option: the section (from 1, at most count)
// and the text; without "N=" no section (0).
std::pair<std::size_t, std::string_view> SectionAndText(std::string_view option, std::string_view value,
                                                        std::size_t count)
{
    const std::size_t equals = value.find('=');
    // With no "=", the whole value is the text and applies to no particular section.
    if (equals == std::string_view::npos)
        return {0, value};
    const std::string_view number = value.substr(0, equals);
    std::size_t section = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), section);
    // With count 3, "2=0.9:0.8" gives {2, "0.9:0.8"}, while "0=1:1", "4=1:1", "x=1:1" and "2a=1:1"
    // are refused; from_chars into an unsigned also refuses a sign.
    if (error != std::errc{} || end != number.data() + number.size() || section < 1 || section > count)
        throw UsageError("--" + std::string(option) + " names no section of the design's " + std::to_string(count) +
                         ": '" + InputExcerpt(value) + "'");
    return {section, value.substr(equals + 1)};
}

// "R:E,R:E,...": a part-load characteristic's points.
Characteristic CharacteristicText(std::string_view text)
{
    Characteristic characteristic;
    // Clamping a missing comma to the size makes the last point end there, and start then becomes
    // size + 1, which ends the loop; "1:1,0.5:0.8" gives two points, and an empty text or a
    // trailing comma gives an empty point, refused for having no ':'.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view point = text.substr(start, comma - start);
        const std::size_t colon = point.find(':');
        if (colon == std::string_view::npos)
            throw UsageError("--characteristic takes FLOW_RATIO:EFFICIENCY_RATIO pairs with commas, not '" +
                             InputExcerpt(point) + "'");
        characteristic.push_back({ReadNumber(point.substr(0, colon), kDecimalPoint),
                                  ReadNumber(point.substr(colon + 1), kDecimalPoint)});
        start = comma + 1;
    }
    return characteristic;
}

// --characteristic [N=]R:E,... (for every section, or section N's) and
// --extraction N=FLOW, for a design of `count` sections.
void SectionOptions(const Arguments& arguments, std::size_t count, const UnitSystem& units, OffDesignInputs& inputs)
{
    if (const auto given = arguments.repeated.find("characteristic"); given != arguments.repeated.end()) {
        for (const std::string_view value : given->second) {
            const auto [section, text] = SectionAndText("characteristic", value, count);
            // An unnumbered characteristic must stand alone; mixing it with any other
            // --characteristic is refused.
            if (section == 0 && given->second.size() > 1)
                throw UsageError("give one --characteristic for all sections, or one N=... for each section");
            if (section == 0) {
                // A lone unnumbered characteristic is stored as a one-entry list, for every
                // section.
                inputs.characteristics = {CharacteristicText(text)};
            } else {
                // Numbered characteristics fill a list of count entries; sections not named keep a
                // default one, and a section named twice takes its last value.
                inputs.characteristics.resize(count);
                inputs.characteristics[section - 1] = CharacteristicText(text);
            }
        }
    }
    if (const auto given = arguments.repeated.find("extraction"); given != arguments.repeated.end()) {
        // Extractions always get one entry per section, and sections not named keep the default
        // value.
        inputs.extractions.resize(count);
        for (const std::string_view value : given->second) {
            const auto [section, text] = SectionAndText("extraction", value, count);
            if (section == 0)
                throw UsageError("--extraction takes N=FLOW, N the section");
            inputs.extractions[section - 1] = OptionNumber(text, Quantity::MassFlow, units);
        }
    }
}

// --range FROM,TO,STEP: loads.
std::vector<double> RangeOption(std::string_view text)
{
    const std::size_t first = text.find(',');
    const std::size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
    // Two commas are needed, and the text after the second (commas included) is STEP's for
    // ReadNumber; "0.5,1,0.1" reads 0.5, 1 and 0.1 for LoadSteps.
    if (second == std::string_view::npos)
        throw UsageError("--range takes FROM,TO,STEP (loads, 1 the design flow)");
    return LoadSteps(ReadNumber(text.substr(0, first), kDecimalPoint),
                     ReadNumber(text.substr(first + 1, second - first - 1), kDecimalPoint),
                     ReadNumber(text.substr(second + 1), kDecimalPoint));
}

// A designed turbine (a sections file, calculated) at part load: one
// operating point, or a range of loads.
int RunOffDesignCommand(std::span<const std::string_view> args, std::istream& in, std::ostream& out)
{
    const Arguments arguments = ParseArguments(args, kOffDesignOptions, kOffDesignRepeatable);
    if (arguments.operands.size() != 1)
        throw UsageError("offdesign takes one sections file, the design (or - for the standard input)");
    // Exactly one operating option is required, counted over kOperatingOptions.
    if (std::ranges::count_if(kOperatingOptions, [&](std::string_view name) { return FindOption(arguments, name).has_value(); }) != 1)
        throw UsageError("give exactly one of --flow, --power, --electric-power, --load and --range");
    const OutputFormat format = FormatOrReportOption(arguments);
    if (format == OutputFormat::Fields)
        throw UsageError("offdesign writes text, json, csv or report");
    const UnitSystem units = UnitsOption(arguments).units;
    const Formulation formulation = OneFormulation(arguments, "offdesign");
    const auto range = FindOption(arguments, "range");
    const auto plot = FindOption(arguments, "plot");
    if (plot)
        CheckPlotPath(*plot);
    CheckReportArguments(arguments);
    const auto pdf = FindOption(arguments, "report");
    // With --range, --plot draws the load chart, so --plot-range is allowed only when the PDF
    // report's h–s chart will use it.
    if (range && !pdf && FindOption(arguments, "plot-range"))
        throw UsageError("--plot-range is the h–s chart's: with --range, the report's (--plot draws the load chart)");
    PlotRange(arguments);
    OffDesignInputs inputs;
    // Without --governing, the default of OffDesignInputs stays.
    if (const auto governing = FindOption(arguments, "governing")) {
        const std::optional<Governing> named = GoverningNamed(*governing);
        if (!named)
            throw UsageError("--governing is throttle or sliding, not '" + InputExcerpt(*governing) + "'");
        inputs.governing = *named;
    }
    // Without --p2, lastPressure stays empty.
    inputs.lastPressure = OptionalNumber(arguments, "p2", Quantity::Pressure, units);
    // The range is read before the sections file, so a malformed --range fails first.
    const std::vector<double> loads = range ? RangeOption(*range) : std::vector<double>{};
    if (const auto flow = FindOption(arguments, "flow")) {
        inputs.given = OffDesignGiven::Flow;
        inputs.value = OptionNumber(*flow, Quantity::MassFlow, units);
    } else if (const auto power = FindOption(arguments, "power")) {
        inputs.given = OffDesignGiven::Power;
        inputs.value = OptionNumber(*power, Quantity::Power, units);
    } else if (const auto electric = FindOption(arguments, "electric-power")) {
        inputs.given = OffDesignGiven::ElectricPower;
        inputs.value = OptionNumber(*electric, Quantity::Power, units);
    } else if (const auto load = FindOption(arguments, "load")) {
        inputs.given = OffDesignGiven::Load;
        inputs.value = OptionNumber(*load, Quantity::Ratio, units);
    }
    // The design is read and calculated before the operating point, and SectionOptions needs its
    // section count.
    const ExpansionInputs designInputs = SectionsOperand(arguments, in, units, formulation);
    SectionOptions(arguments, designInputs.sections.size(), units, inputs);
    const ExpansionRun design = InUnitsOfMessages(units, [&] { return RunExpansion(designInputs, units); });
    if (range) {
        // A range calculates every load; the PDF then draws the design's condition line together
        // with the load table.
        const LoadTable table = RunLoadRange(design, inputs, loads, units);
        const std::optional<Report> report = WriteResults(
            arguments, out,
            [&] { return BuildLoadReport(design, table, inputs.governing, ReportOptionsOf(arguments, units)); },
            [&] { WriteLoadTable(out, format, table, inputs.governing, designInputs.formulation, units); });
        if (plot) {
            out.flush();
            WriteLoadPlot(*plot, table, units);
        }
        if (pdf) {
            out.flush();
            WriteReportPdf(*pdf, *report, ConditionLineOf(design), design.inputs.formulation, units,
                           PlotRange(arguments), &table);
        }
        return kExitSuccess;
    }
    // A single operating point is calculated against the calculated design.
    const OffDesignRun point = InUnitsOfMessages(units, [&] { return RunOffDesign(design, inputs, units); });
    const std::optional<Report> report = WriteResults(
        arguments, out, [&] { return BuildOffDesignReport(point, ReportOptionsOf(arguments, units)); },
        [&] { WriteOffDesignReport(out, format, point, units); });
    if (plot) {
        out.flush();
        IsobarCache isobars;
        // The plot shows the part-load condition line over the design's.
        WritePlot(*plot,
                  OffDesignDiagram(ConditionLineOf(point.run), ConditionLineOf(design), point.run.inputs.formulation,
                                   isobars),
                  units, PlotRange(arguments));
    }
    if (pdf) {
        out.flush();
        WriteReportPdf(*pdf, *report, ConditionLineOf(point.run), point.run.inputs.formulation, units,
                       PlotRange(arguments));
    }
    return kExitSuccess;
}

// RunBatch with the input's read errors (a directory, a failing device)
// reported as such, with the system's reason.
BatchSummary RunBatchReporting(std::istream& in, std::ostream& out, unsigned threads,
                               Formulation formulation, const UnitsOptions& units, std::string_view inputName)
{
    const std::ios::iostate thrown = in.exceptions();
    // Turning on badbit exceptions makes a failing read surface with its std::error_code; the
    // caller's mask is restored on every way out, normal or thrown.
    in.exceptions(thrown | std::ios::badbit);
    try {
        const BatchSummary summary =
            RunBatch(in, out, threads, formulation, units.chosen ? std::optional(units.units) : std::nullopt,
                     units.units.atmosphere);
        in.exceptions(thrown);
        return summary;
    } catch (const std::ios_base::failure& e) {
        in.exceptions(thrown);
        throw UsageError("cannot read " + std::string(inputName) + ": " + e.code().message());
    } catch (...) {
        in.exceptions(thrown);
        throw;
    }
}

unsigned ParseThreadCount(std::string_view text)
{
    unsigned count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars into an unsigned accepts digits only, so "-2", "+2", "2x" and "" are refused, as
    // are 0, anything above kMaxThreads, and anything too large for an unsigned.
    if (error != std::errc() || end != text.data() + text.size() || count < 1 || count > kMaxThreads)
        throw UsageError("--threads takes a whole number from 1 to " + std::to_string(kMaxThreads));
    return count;
}

int RunBatchCommand(std::span<const std::string_view> args, std::istream& in, std::ostream& out)
{
    const Arguments arguments = ParseArguments(args, kBatchOptions, kRepeatableOptions);
    if (arguments.operands.size() > 1)
        throw UsageError("batch takes at most one input file");
    const auto threadsText = FindOption(arguments, "threads");
    const unsigned threads = threadsText ? ParseThreadCount(*threadsText) : DefaultThreadCount();
    const Formulation formulation = OneFormulation(arguments, "batch");
    const UnitsOptions units = UnitsOption(arguments);
    // With no operand, or with "-", the batch reads the standard input.
    const std::string_view path = arguments.operands.empty() ? kStandardInput : arguments.operands[0];

    BatchSummary summary;
    if (path == kStandardInput) {
        summary = RunBatchReporting(in, out, threads, formulation, units, kStandardInputName);
    } else {
        // A named file is opened in text mode, and an open error is reported with errno's reason.
        std::ifstream file{std::string(path)};
        if (!file)
            throw UsageError("cannot open the batch input " + InputExcerpt(path) + ": " +
                             std::strerror(errno));
        summary = RunBatchReporting(file, out, threads, formulation, units, "the batch input " + InputExcerpt(path));
    }
    // Any failed case makes the exit status kExitFailed, even though every row was written.
    return summary.failed == 0 ? kExitSuccess : kExitFailed;
}

// Sets the language of --lang, which may stand anywhere on the line, or else
// the locale's; returns the arguments without it.
std::vector<std::string_view> TakeLanguage(std::span<const std::string_view> args)
{
    std::vector<std::string_view> rest;
    std::optional<std::string_view> code;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string_view value;
        if (arg == kLanguageOption) {
            // --lang takes the next argument unless there is none or it starts with "--".
            if (i + 1 == args.size() || args[i + 1].starts_with("--"))
                throw UsageError("option " + std::string(kLanguageOption) + " needs a value");
            value = args[++i];
        } else if (arg.starts_with(kLanguageOption) && arg.substr(kLanguageOption.size()).starts_with('=')) {
            value = arg.substr(kLanguageOption.size() + 1);
        } else {
            rest.push_back(arg);
            continue;
        }
        if (code)
            throw UsageError("option " + std::string(kLanguageOption) + " given twice");
        code = value;
    }
    // The environment's language applies when no --lang is given; an unknown code is refused
    // before anything is set.
    Language language = LanguageOfEnvironment();
    if (code) {
        const std::optional<Language> chosen = ParseLanguage(*code);
        if (!chosen)
            throw UsageError(UnknownLanguageMessage(InputExcerpt(*code)));
        language = *chosen;
    }
    // The language is set before help or any command runs, so every later message uses it.
    SetLanguage(language);
    return rest;
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> line, std::istream& in, std::ostream& out)
{
    const std::vector<std::string_view> rest = TakeLanguage(line);
    const std::span<const std::string_view> args = rest;
    // Help wins over everything else once --lang is gone, wherever it stands, unless it is an
    // option's value.
    if (AsksForHelp(args)) {
        out << HelpText();
        return kExitSuccess;
    }
    // --version is answered only when it is the whole line.
    if (args.size() == 1 && args.front() == "--version") {
        out << "quorix-cli " << kVersion << '\n';
        return kExitSuccess;
    }
    if (args.empty())
        throw UsageError("missing command (turbine, state, batch, expansion or offdesign)");
    const std::string_view command = args.front();
    // Each command gets the arguments that follow its name.
    const auto options = args.subspan(1);
    if (command == "turbine")
        return RunTurbineCommand(options, out);
    if (command == "state")
        return RunStateCommand(options, out);
    if (command == "batch")
        return RunBatchCommand(options, in, out);
    if (command == "expansion")
        return RunExpansionCommand(options, in, out);
    if (command == "offdesign")
        return RunOffDesignCommand(options, in, out);
    throw UsageError("unknown command '" + InputExcerpt(command) + "'");
}

}  // namespace quorix::cli
