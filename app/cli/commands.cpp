#include "commands.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <ios>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/statecase.h"
#include "app/core/cases/statefigures.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/output/formats.h"
#include "app/core/text/inputexcerpt.h"
#include "app/core/text/language.h"
#include "app/core/text/numbertext.h"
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

constexpr std::string_view kTurbineOptions[] = {"p1", "t1", "p2", "efis", "flow", "power", "format", "plot", "report",
                                                "formulation", "units", "unit"};
constexpr std::string_view kStateOptions[] = {"p", "t", "h", "s", "x", "format", "formulation", "units", "unit"};
constexpr std::string_view kBatchOptions[] = {"threads", "formulation", "units", "unit"};
constexpr std::string_view kRepeatableOptions[] = {"unit"};
constexpr std::string_view kLanguageOption = "--lang";
constexpr std::string_view kStandardInput = "-";
constexpr std::string_view kStandardInputName = "the standard input";

// The property that accompanies the pressure in the state command.
struct SecondProperty {
    std::string_view option;
    int mode;  // of CalcState
    Quantity quantity;
};

constexpr SecondProperty kSecondProperties[] = {
    {"t", steam::kModeTemperature, Quantity::Temperature},
    {"h", steam::kModeEnthalpy, Quantity::SpecificEnergy},
    {"s", steam::kModeEntropy, Quantity::SpecificEntropy},
    {"x", steam::kModeQuality, Quantity::Ratio},
};

constexpr UnitOptionStyle kUnitOptionStyle = {"--unit", "QUANTITY=UNIT", &InputExcerpt};

// The units that --units and each --unit QUANTITY=UNIT name, in that order;
// nullopt when neither is given.
std::optional<UnitSystem> UnitsOption(const Arguments& arguments)
{
    const auto preset = FindOption(arguments, "units");
    const auto given = arguments.repeated.find("unit");
    if (!preset && given == arguments.repeated.end())
        return std::nullopt;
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
        return parser.Units();
    } catch (const UnitsOptionError& e) {
        throw UsageError(e.what());
    }
}

// The calculation, its failure naming the admitted pressures or
// temperatures in the units (the window's message otherwise).
template <typename Calculation>
auto InUnitsOfMessages(const UnitSystem& units, Calculation calculation)
{
    if (units == UnitSystem{})
        return calculation();
    try {
        return calculation();
    } catch (const std::exception& e) {
        if (const std::optional<CaseFailure> failure = ClassifyFailure(e, units))
            throw CaseError(failure->message);
        throw;
    }
}

void RejectOperands(const Arguments& arguments)
{
    if (!arguments.operands.empty())
        throw UsageError("unexpected argument '" + InputExcerpt(arguments.operands.front()) + "'");
}

OutputFormat FormatOption(const Arguments& arguments)
{
    const std::string_view name = FindOption(arguments, "format").value_or("text");
    if (const auto format = OutputFormatNamed(name))
        return *format;
    throw UsageError("unknown format '" + InputExcerpt(name) + "' (text, json, csv or fields)");
}

// The formulations that --formulation names, commas between them, in the
// order of kFormulations; the 1969 formulation when it is absent.
std::vector<Formulation> FormulationsOption(const Arguments& arguments)
{
    const auto text = FindOption(arguments, "formulation");
    if (!text)
        return {Formulation::Kkh1969};
    std::vector<bool> named(kFormulations.size(), false);
    for (std::size_t start = 0;;) {
        const std::size_t comma = text->find(',', start);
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
    std::vector<Formulation> formulations;
    for (const FormulationEntry& entry : kFormulations)
        if (named[static_cast<std::size_t>(entry.formulation)])
            formulations.push_back(entry.formulation);
    return formulations;
}

Formulation OneFormulation(const Arguments& arguments, std::string_view command)
{
    const std::vector<Formulation> formulations = FormulationsOption(arguments);
    if (formulations.size() != 1)
        throw UsageError(std::string(command) + " takes one formulation (--formulation 1969 or if97)");
    return formulations.front();
}

// Both formulations' results of one case, in a format that shows them side by side.
void CompareFormulations(std::ostream& out, const Arguments& arguments, OutputFormat format,
                         TurbineInputs inputs, const UnitSystem& units)
{
    if (!ComparesFormulations(format))
        throw UsageError("the " + InputExcerpt(FindOption(arguments, "format").value_or("")) +
                         " format shows one formulation (compare them in text or json)");
    if (FindOption(arguments, "plot"))
        throw UsageError("--plot draws one formulation (--formulation 1969 or if97)");
    if (FindOption(arguments, "report"))
        throw UsageError("--report shows one formulation (--formulation 1969 or if97)");
    inputs.formulation = Formulation::Kkh1969;
    const TurbineRun kkh1969 = InUnitsOfMessages(units, [&] { return RunTurbine(inputs, units); });
    inputs.formulation = Formulation::If97;
    const TurbineRun if97 = InUnitsOfMessages(units, [&] { return RunTurbine(inputs, units); });
    WriteTurbineComparison(out, format, kkh1969, if97, units);
}

int RunTurbineCommand(std::span<const std::string_view> args, std::ostream& out)
{
    const Arguments arguments = ParseArguments(args, kTurbineOptions, kRepeatableOptions);
    RejectOperands(arguments);
    const OutputFormat format = FormatOption(arguments);
    const UnitSystem units = UnitsOption(arguments).value_or(UnitSystem{});
    CaseTexts texts{};
    texts[kP1Column] = RequireOption(arguments, "p1");
    texts[kT1Column] = RequireOption(arguments, "t1");
    texts[kP2Column] = RequireOption(arguments, "p2");
    texts[kEfisColumn] = RequireOption(arguments, "efis");
    const auto flow = FindOption(arguments, "flow");
    const auto power = FindOption(arguments, "power");
    if (flow.has_value() == power.has_value())
        throw UsageError("give exactly one of --flow and --power");
    texts[kFlowColumn] = flow.value_or("");
    texts[kPowerColumn] = power.value_or("");
    const std::vector<Formulation> formulations = FormulationsOption(arguments);
    if (formulations.size() > 1) {
        CompareFormulations(out, arguments, format, ReadTurbineInputs(texts, power.has_value(), CaseUnitsOf(units)),
                            units);
        return kExitSuccess;
    }
    const auto plot = FindOption(arguments, "plot");
    if (plot)
        CheckPlotPath(*plot);
    const auto report = FindOption(arguments, "report");
    if (report)
        CheckReportPath(*report);

    TurbineInputs inputs = ReadTurbineInputs(texts, power.has_value(), CaseUnitsOf(units));
    inputs.formulation = formulations.front();
    const TurbineRun run = InUnitsOfMessages(units, [&] { return RunTurbine(inputs, units); });
    // The results come first: a plot that cannot be written loses nothing.
    WriteTurbineReport(out, format, texts, run, units);
    if (plot) {
        out.flush();
        WritePlot(*plot, run.result, units);
    }
    if (report) {
        out.flush();
        WriteReportPdf(*report, run, units);
    }
    return kExitSuccess;
}

int RunStateCommand(std::span<const std::string_view> args, std::ostream& out)
{
    const Arguments arguments = ParseArguments(args, kStateOptions, kRepeatableOptions);
    RejectOperands(arguments);
    const OutputFormat format = FormatOption(arguments);
    const UnitSystem units = UnitsOption(arguments).value_or(UnitSystem{});
    const std::string_view pressureText = RequireOption(arguments, "p");
    const SecondProperty* given = nullptr;
    std::string_view givenText;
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

    const Formulation formulation = OneFormulation(arguments, "state");

    const double p = units.ToBase(Quantity::Pressure, ReadNumber(pressureText, kDecimalPoint));
    const double value = units.ToBase(given->quantity, ReadNumber(givenText, kDecimalPoint));
    const StateFigures state = InUnitsOfMessages(units, [&] { return RunState(given->mode, p, value, formulation, units); });
    WriteStateReport(out, format, state, units);
    return kExitSuccess;
}

// RunBatch with the input's read errors (a directory, a failing device)
// reported as such, with the system's reason.
BatchSummary RunBatchReporting(std::istream& in, std::ostream& out, unsigned threads,
                               Formulation formulation, const std::optional<UnitSystem>& units,
                               std::string_view inputName)
{
    const std::ios::iostate thrown = in.exceptions();
    in.exceptions(thrown | std::ios::badbit);
    try {
        const BatchSummary summary = RunBatch(in, out, threads, formulation, units);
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
    const std::optional<UnitSystem> units = UnitsOption(arguments);
    const std::string_view path = arguments.operands.empty() ? kStandardInput : arguments.operands[0];

    BatchSummary summary;
    if (path == kStandardInput) {
        summary = RunBatchReporting(in, out, threads, formulation, units, kStandardInputName);
    } else {
        std::ifstream file{std::string(path)};
        if (!file)
            throw UsageError("cannot open the batch input " + InputExcerpt(path) + ": " +
                             std::strerror(errno));
        summary = RunBatchReporting(file, out, threads, formulation, units, "the batch input " + InputExcerpt(path));
    }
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
    Language language = LanguageOfEnvironment();
    if (code) {
        const std::optional<Language> chosen = ParseLanguage(*code);
        if (!chosen)
            throw UsageError(UnknownLanguageMessage(InputExcerpt(*code)));
        language = *chosen;
    }
    SetLanguage(language);
    return rest;
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> line, std::istream& in, std::ostream& out)
{
    const std::vector<std::string_view> rest = TakeLanguage(line);
    const std::span<const std::string_view> args = rest;
    if (AsksForHelp(args)) {
        out << HelpText();
        return kExitSuccess;
    }
    if (args.size() == 1 && args.front() == "--version") {
        out << "quorix-cli " << kVersion << '\n';
        return kExitSuccess;
    }
    if (args.empty())
        throw UsageError("missing command (turbine, state or batch)");
    const std::string_view command = args.front();
    const auto options = args.subspan(1);
    if (command == "turbine")
        return RunTurbineCommand(options, out);
    if (command == "state")
        return RunStateCommand(options, out);
    if (command == "batch")
        return RunBatchCommand(options, in, out);
    throw UsageError("unknown command '" + InputExcerpt(command) + "'");
}

}  // namespace quorix::cli
