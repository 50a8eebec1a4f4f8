/*
 * Builds the program's reports on turbine runs, water states, multi-section expansions, part-load
 * points and load tables, in four formats: aligned text, JSON, CSV and name=value fields. Each
 * public Write function switches on the OutputFormat and calls a builder in the anonymous
 * namespace. The builder assembles the whole report as a std::string, and the Write function then
 * sends it to the stream. The builders share a few helpers: AppendTextLine pads labels to a fixed
 * column, AppendJsonMember adds commas by looking at the last character written, and figures held
 * in base units pass through InUnits or UnitSystem::FromBase before formatting. A report kind with
 * no layout in the chosen format throws std::logic_error, and ComparesFormulations lets callers
 * test first for comparisons.
 */
#include "app/core/output/formats.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/core/cases/csv.h"
#include "app/core/cases/electricfigures.h"
#include "app/core/cases/turbinecsv.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/text/jsontext.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/shortestnumber.h"
#include "app/core/text/texts.h"

namespace quorix {

namespace {

// The names OutputFormatNamed accepts. A name must match one of these exactly, case included; any
// other name gives no format.
constexpr std::pair<std::string_view, OutputFormat> kFormatNames[] = {
    {"text", OutputFormat::Text},
    {"json", OutputFormat::Json},
    {"csv", OutputFormat::Csv},
    {"fields", OutputFormat::Fields},
};

// Starts every line that AppendTextLine writes, and its width counts toward kLabelWidth.
constexpr std::string_view kIndent = "  ";
// Values start at this column when the label is short enough. A 20-character label uses 2 + 20 =
// 22 columns and gets 8 spaces of padding.
constexpr std::size_t kLabelWidth = 30;  // characters, indent included
// The column width Cell right-aligns into, and the width that Cell-built rows in the comparison
// and solution blocks assume.
constexpr std::size_t kNumberWidth = 15;

// Text and field reports write figures through FormatNumber with the program's decimal point. JSON
// and CSV use the shortest round-trip form instead.
std::string Formatted(double value) { return FormatNumber(value, kDecimalPoint); }

// ---- text ----

std::size_t DisplayWidth(std::string_view utf8)
{
    // Counts code points, not bytes, so that padding lines up for accented labels. "Específico" is
    // 11 bytes but 10 wide. A character shown two columns wide still counts as one.
    std::size_t width = 0;
    for (const char c : utf8)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

// Writes one report line: indent, label, padding up to kLabelWidth, value and newline.
void AppendTextLine(std::string& out, std::string_view label, std::string_view value)
{
    out.append(kIndent).append(label);
    const std::size_t used = kIndent.size() + DisplayWidth(label);
    // When the indent and label already fill 30 columns or more, no padding is added and the value
    // follows the label directly.
    if (used < kLabelWidth)
        out.append(kLabelWidth - used, ' ');
    out.append(value).append("\n");
}

// A text right-aligned in a column of kNumberWidth characters.
std::string Cell(std::string_view text)
{
    // Text wider than kNumberWidth is neither cut nor padded. "3" becomes 14 spaces followed by
    // "3".
    const std::size_t width = DisplayWidth(text);
    std::string cell(width < kNumberWidth ? kNumberWidth - width : 0, ' ');
    return cell.append(text);
}

// The label of a figure, with its unit in the system.
std::string Label(TextId label, Quantity quantity, const UnitSystem& units)
{
    // The unit is the one this system chooses for the quantity, so the same figure is labelled
    // differently under different unit systems.
    return WithUnit(label, units[quantity]);
}

// state in the system's units
void AppendTextState(std::string& out, TextId title, const StateFigures& state, const UnitSystem& units)
{
    // Writes a title line, then one line for each entry of kStateQuantities, read through its
    // pointer to a StateFigures member. The state must already be converted into the system's
    // units.
    out.append(Text(title)).append("\n");
    for (const StateQuantity& quantity : kStateQuantities)
        AppendTextLine(out, Label(quantity.label, quantity.quantity, units),
                       Formatted(state.*quantity.member));
    // The region line holds the region's number, right-aligned in a cell, then the indent and the
    // region's name.
    AppendTextLine(out, Text(TextId::Region),
                   Cell(std::to_string(state.region)).append(kIndent).append(RegionName(state.region)));
    // Only the IF97 formulation carries a sub-region, so 1969 states get no such line.
    if (state.formulation == Formulation::If97)
        AppendTextLine(out, Text(TextId::If97Region), Cell(std::to_string(state.if97Region)));
}

// The title lines: the 1969 formulation's as they always were, another's named.
void AppendTextHeading(std::string& out, Formulation formulation)
{
    // The dead-state line is written in every case. The formulation line appears for any
    // formulation except Kkh1969. A blank line follows either way.
    out.append(Text(TextId::DeadState)).append("\n");
    if (formulation != Formulation::Kkh1969)
        out.append(Text(TextId::Formulation)).append(": ").append(FormulationName(formulation)).append("\n");
    out += '\n';
}

// "Consumo Específico de Vapor (kg/kWh, por potência elétrica)": a label
// with its unit and what it is per, or where it came from.
std::string ElectricLabel(const ElectricQuantity& quantity, const ElectricInputs& electric, const UnitSystem& units)
{
    // A rate figure is labelled with its own rate unit and with what the electric inputs say the
    // rate is per.
    if (!quantity.rateUnit.empty())
        return std::string(Text(quantity.label))
            .append(" (")
            .append(quantity.rateUnit)
            .append(", ")
            .append(Text(RatesPerText(electric)))
            .append(")");
    // A specific energy is labelled with the system's unit and with where the feedwater figure
    // came from.
    if (quantity.quantity == Quantity::SpecificEnergy)
        return std::string(Text(quantity.label))
            .append(" (")
            .append(UnitSymbol(units[quantity.quantity]))
            .append(", ")
            .append(Text(FeedwaterOriginText(electric)))
            .append(")");
    // Any other electric figure gets the ordinary label with its unit.
    return Label(quantity.label, quantity.quantity, units);
}

void AppendTextElectric(std::string& out, const TurbineRun& run, const UnitSystem& units)
{
    for (const ElectricQuantity& quantity : kElectricQuantities) {
        // ElectricValueIn gives the value already in the system's units, so no FromBase is applied
        // here.
        const double value = ElectricValueIn(quantity, run, units);
        // In text a missing figure drops the whole line. The JSON writers put null in its place
        // instead.
        if (!std::isnan(value))  // no rates without power
            AppendTextLine(out, ElectricLabel(quantity, *run.inputs.electric, units), Formatted(value));
    }
}

// Writes a single turbine's report in this order: title, heading, each state of kTurbineStates
// with a blank line after it, the turbine block, and the electric figures when the run has them.
std::string TurbineText(const TurbineRun& run, const UnitSystem& units)
{
    std::string out;
    out.append(Text(TextId::TurbineTitle)).append("\n");
    AppendTextHeading(out, run.result.formulation);
    for (const TurbineState& state : kTurbineStates) {
        AppendTextState(out, state.title, InUnits(TurbineStateFigures(run.result, state), units), units);
        out += '\n';
    }
    out.append(Text(TextId::TurbineBlock)).append("\n");
    std::string efisLabel(Text(TextId::IsentropicEfficiency));
    // A solved efficiency is marked as calculated from readings rather than given.
    if (run.efisSolved)
        efisLabel.append(" (").append(Text(TextId::EfficiencyFromReadings)).append(")");
    // The efficiency is written as it stands in the inputs, with no unit conversion.
    AppendTextLine(out, efisLabel, Formatted(run.inputs.efis));
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        AppendTextLine(out, Label(quantity.label, quantity.quantity, units),
                       Formatted(units.FromBase(quantity.quantity, run.result.*quantity.member)));
    // AppendTextElectric dereferences run.inputs.electric, so it is reached only when the run
    // carries electric figures.
    if (run.electric)
        AppendTextElectric(out, run, units);
    return out;
}

// The efficiency's uncertainty budget, after the turbine's figures; nothing without one.
std::string UncertaintyText(const PerformanceTestRun& test)
{
    std::string out;
    // A test without an uncertainty budget adds nothing, so the caller can append the result
    // unconditionally.
    if (!test.uncertainty)
        return out;
    const EfficiencyUncertainty& budget = *test.uncertainty;
    out.append("\n").append(Text(TextId::EfficiencyUncertainty)).append("\n");
    AppendTextLine(out, Text(TextId::StandardUncertainty), Formatted(budget.standard));
    AppendTextLine(out, Text(TextId::ExpandedUncertainty), Formatted(budget.expanded));
    // counted and contributions are parallel arrays indexed by TestReading. Only the readings that
    // were counted get a line.
    for (std::size_t i = 0; i < kTestReadings; ++i)
        if (budget.counted[i])
            AppendTextLine(out,
                           FillText(Text(TextId::UncertaintyContribution),
                                    {ReadingName(static_cast<TestReading>(i), test.reading, test.run.inputs.inlet)}),
                           Formatted(budget.contributions[i]));
    return out;
}

// The target's figure in the units, as the reports write it.
double TargetInUnits(const TargetSolution& solution, const UnitSystem& units)
{
    // solution.value is held in base units. It is converted using the quantity of the target's
    // table entry, not of the solved variable.
    return units.FromBase(EntryOf(solution.quantity).quantity, solution.value);
}

// "t1 = 521.7346468034464 °C": a name, a figure in the system and its unit.
std::string Equation(std::string_view name, double value, Quantity quantity, const UnitSystem& units)
{
    std::string text(name);
    text.append(" = ").append(ShortestNumber(units.FromBase(quantity, value)));
    // Quantities whose unit symbol is empty, such as ratios, get no trailing space or unit.
    if (const std::string_view unit = UnitSymbol(units[quantity]); !unit.empty())
        text.append(" ").append(unit);
    return text;
}

// Adds the goal-seek block after a turbine report. It writes the solved variable with the value it
// settled on, which is read back from run.inputs, then the target sought and how many evaluations
// it took.
void AppendTextSolution(std::string& out, const TargetSolution& solution, const TurbineRun& run,
                        const UnitSystem& units)
{
    const TargetQuantityEntry& target = EntryOf(solution.quantity);
    out.append("\n").append(Text(TextId::TargetBlock)).append("\n");
    // Equations are usually longer than a cell. Cell then adds no padding, so these values simply
    // follow the label column.
    AppendTextLine(out, Text(TextId::SolvedVariable),
                   Cell(Equation(NameOf(solution.variable), VariableValue(solution.variable, run.inputs),
                                 QuantityOf(solution.variable), units)));
    AppendTextLine(out, Text(TextId::TargetSought), Cell(Equation(target.name, solution.value, target.quantity, units)));
    AppendTextLine(out, Text(TextId::TargetEvaluations), Cell(std::to_string(solution.evaluations)));
}

std::string StateText(const StateFigures& state, const UnitSystem& units)
{
    std::string out;
    AppendTextHeading(out, state.formulation);
    // Converts into the system's units before AppendTextState formats the state, because that
    // function does no conversion of its own.
    AppendTextState(out, TextId::WaterState, InUnits(state, units), units);
    return out;
}

// The headline results whose difference a comparison shows: the turbine's
// figures, and the outlet's temperature and quality.
bool ShowsDifference(const TurbineState& state, const StateQuantity& quantity)
{
    // The match is by member pointer, so a quantity qualifies by the field it reads, whatever its
    // label says.
    return state.member == &TTurbineResult::Estado2 &&
           (quantity.member == &StateFigures::t_C || quantity.member == &StateFigures::x);
}

// One table, a column for each formulation and one for the difference.
std::string ComparisonText(const TurbineRun& kkh1969, const TurbineRun& if97, const UnitSystem& units)
{
    // The result rows each hold the 1969 value, the IF97 value and, where a difference is shown,
    // IF97 less 1969.
    std::string out;
    out.append(Text(TextId::TurbineTitle)).append("\n");
    out.append(Text(TextId::DeadState)).append("\n\n");
    // The header row is built from Cells, so each formulation's name sits right-aligned over its
    // column.
    AppendTextLine(out, Text(TextId::Formulation),
                   Cell(FormulationName(Formulation::Kkh1969)) + Cell(FormulationName(Formulation::If97)) +
                       Cell(Text(TextId::Difference)));
    out += '\n';
    for (const TurbineState& state : kTurbineStates) {
        const StateFigures a = InUnits(TurbineStateFigures(kkh1969.result, state), units);
        const StateFigures b = InUnits(TurbineStateFigures(if97.result, state), units);
        out.append(Text(state.title)).append("\n");
        for (const StateQuantity& quantity : kStateQuantities) {
            // Most state rows have two cells. Only the figures ShowsDifference picks get a third.
            std::string cells = Formatted(a.*quantity.member) + Formatted(b.*quantity.member);
            if (ShowsDifference(state, quantity))
                cells += Formatted(b.*quantity.member - a.*quantity.member);
            AppendTextLine(out, Label(quantity.label, quantity.quantity, units), cells);
        }
        // The region row gives each formulation's region number, with no names.
        AppendTextLine(out, Text(TextId::Region), Cell(std::to_string(a.region)) + Cell(std::to_string(b.region)));
        // The empty first cell keeps the IF97 sub-region under the IF97 column, since the 1969
        // formulation has none.
        AppendTextLine(out, Text(TextId::If97Region), Cell("") + Cell(std::to_string(b.if97Region)));
        out += '\n';
    }
    out.append(Text(TextId::TurbineBlock)).append("\n");
    // The efficiency is an input shared by both runs, so its row has no difference cell.
    AppendTextLine(out, Text(TextId::IsentropicEfficiency),
                   Formatted(kkh1969.inputs.efis) + Formatted(if97.inputs.efis));
    for (const TurbineQuantity& quantity : kTurbineQuantities) {
        // Turbine figures convert from base units for both runs before subtracting. The difference
        // is therefore in the system's units, and every turbine quantity gets one.
        const double a = units.FromBase(quantity.quantity, kkh1969.result.*quantity.member);
        const double b = units.FromBase(quantity.quantity, if97.result.*quantity.member);
        AppendTextLine(out, Label(quantity.label, quantity.quantity, units),
                       Formatted(a) + Formatted(b) + Formatted(b - a));
    }
    return out;
}

// ---- json ----

std::string JsonNumber(double value)
{
    std::string text;
    // JSON has no literal for NaN or infinity, so any non-finite figure becomes null. Missing
    // electric figures rely on this.
    if (std::isfinite(value))
        AppendShortestNumber(text, value);
    else
        text = "null";
    return text;
}

void AppendJsonMember(std::string& out, std::string_view key, std::string_view value)
{
    // Adds no comma when the object was just opened. Every object must therefore be begun with "{"
    // in out before its first member, and out must not be empty, because back() is undefined on an
    // empty string.
    if (out.back() != '{')
        out += ',';
    // The value goes in raw, so callers pass text that is already JSON: a number, a nested object,
    // or a string made by JsonString.
    out.append("\"").append(key).append("\":").append(value);
}

// A figure's key with its unit in the system ("p_psia").
std::string Key(std::string_view baseKey, Quantity quantity, const UnitSystem& units)
{
    return UnitKey(baseKey, units[quantity]);
}

// The members of a state in the system's units, without its braces.
void AppendJsonStateMembers(std::string& out, const StateFigures& state, const UnitSystem& units)
{
    // The state's members in the order of kStateQuantities, then the region's number and name,
    // then the IF97 sub-region for IF97 states only.
    for (const StateQuantity& quantity : kStateQuantities)
        AppendJsonMember(out, Key(quantity.key, quantity.quantity, units), JsonNumber(state.*quantity.member));
    AppendJsonMember(out, kRegionKey, std::to_string(state.region));
    AppendJsonMember(out, kRegionNameKey, JsonString(RegionName(state.region)));
    if (state.formulation == Formulation::If97)
        AppendJsonMember(out, kIf97RegionKey, std::to_string(state.if97Region));
}

void AppendJsonFormulation(std::string& out, Formulation formulation)
{
    AppendJsonMember(out, kFormulationKey, JsonString(FormulationName(formulation)));
}

// Requires test.uncertainty to hold a budget, since it is dereferenced without a check;
// TurbineJsonObject checks before calling. The result has the shape {"efis": {"standard",
// "expanded", "k", "contributions": {reading name: value}}}.
std::string UncertaintyJson(const PerformanceTestRun& test)
{
    const EfficiencyUncertainty& budget = *test.uncertainty;
    std::string contributions = "{";
    // Contribution keys are the readings' display names, and only counted readings appear.
    for (std::size_t i = 0; i < kTestReadings; ++i)
        if (budget.counted[i])
            AppendJsonMember(contributions,
                             ReadingName(static_cast<TestReading>(i), test.reading, test.run.inputs.inlet),
                             JsonNumber(budget.contributions[i]));
    std::string efis = "{";
    AppendJsonMember(efis, "standard", JsonNumber(budget.standard));
    AppendJsonMember(efis, "expanded", JsonNumber(budget.expanded));
    // Writes the constant coverage factor next to the budget.
    AppendJsonMember(efis, "k", JsonNumber(kCoverageFactor));
    AppendJsonMember(efis, "contributions", contributions + '}');
    std::string object = "{";
    AppendJsonMember(object, kEfisKey, efis + '}');
    return object + '}';
}

// The object without a line break; a performance test's with its uncertainty.
std::string TurbineJsonObject(const TurbineRun& run, const UnitSystem& units,
                              const PerformanceTestRun* test = nullptr)
{
    // Each state becomes a nested object under its key. Then come the turbine figures converted
    // from base units, the electric figures with their "per" and feedwater labels when present,
    // and the efficiency only when it was solved. The formulation always comes last, and no
    // newline follows, so the object can be nested or reopened.
    std::string out = "{";
    for (const TurbineState& state : kTurbineStates) {
        std::string object = "{";
        AppendJsonStateMembers(object, InUnits(TurbineStateFigures(run.result, state), units), units);
        AppendJsonMember(out, state.key, object + '}');
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        AppendJsonMember(out, Key(quantity.key, quantity.quantity, units),
                         JsonNumber(units.FromBase(quantity.quantity, run.result.*quantity.member)));
    if (run.electric) {
        for (const ElectricQuantity& quantity : kElectricQuantities)
            AppendJsonMember(out, Key(quantity.key, quantity.quantity, units),
                             JsonNumber(ElectricValueIn(quantity, run, units)));
        // The electric members are read only when run.electric is set, because run.inputs.electric
        // is dereferenced here.
        AppendJsonMember(out, kRatesPerKey, JsonString(RatesPer(*run.inputs.electric)));
        AppendJsonMember(out, kFeedwaterKey, JsonString(FeedwaterOrigin(*run.inputs.electric)));
    }
    if (run.efisSolved) {
        AppendJsonMember(out, kEfisKey, JsonNumber(run.inputs.efis));
        AppendJsonMember(out, kEfisSolvedKey, "true");
    }
    // A plain turbine report passes no test, and a test without a budget adds nothing.
    if (test != nullptr && test->uncertainty)
        AppendJsonMember(out, kUncertaintyKey, UncertaintyJson(*test));
    AppendJsonFormulation(out, run.result.formulation);
    out += '}';
    return out;
}

// "solved": {"variable": "t1", "t1_C": 521.73, "target": "x2", "value": 0.88,
// "evaluations": 12}: the variable's value as calculated, under its batch
// column's name (a state's pressure is its solve's), and the efficiency
// under "efis" too, which no other key holds.
void AppendJsonSolution(std::string& out, const TargetSolution& solution, const TurbineRun& run,
                        const UnitSystem& units)
{
    const Quantity quantity = QuantityOf(solution.variable);
    // The variable's value is read back from the inputs the solve settled on, then converted into
    // the system's units.
    const double solved = units.FromBase(quantity, VariableValue(solution.variable, run.inputs));
    if (solution.variable == SolveVariable::Efis)
        AppendJsonMember(out, kEfisKey, JsonNumber(solved));
    std::string object = "{";
    AppendJsonMember(object, "variable", JsonString(NameOf(solution.variable)));
    // The key is the variable's batch column name in the case's units, so this member matches a
    // batch file's column.
    AppendJsonMember(object, CaseColumnName(ColumnOf(solution.variable), CaseUnitsOf(units)), JsonNumber(solved));
    AppendJsonMember(object, "target", JsonString(EntryOf(solution.quantity).name));
    // The target's value is converted with the target's own quantity.
    AppendJsonMember(object, "value", JsonNumber(TargetInUnits(solution, units)));
    AppendJsonMember(object, kEvaluationsKey, std::to_string(solution.evaluations));
    AppendJsonMember(out, "solved", object + '}');
}

std::string TurbineJson(const TurbineRun& run, const UnitSystem& units, const std::optional<TargetSolution>& solution)
{
    // The JSON object is built complete, then reopened to add "solved".
    std::string out = TurbineJsonObject(run, units);
    if (solution) {
        // Removing the closing brace leaves the last character as something other than "{", so
        // AppendJsonMember puts a comma before "solved".
        out.pop_back();  // its closing brace
        AppendJsonSolution(out, *solution, run, units);
        out += '}';
    }
    // A newline ends each top-level JSON report, but not the objects that get nested.
    return out + '\n';
}

std::string StateJson(const StateFigures& state, const UnitSystem& units)
{
    // The same members a turbine state carries, plus the formulation, as one object.
    std::string out = "{";
    AppendJsonStateMembers(out, InUnits(state, units), units);
    AppendJsonFormulation(out, state.formulation);
    out += "}\n";
    return out;
}

// Each formulation's object under its name, and the differences (IF97 less
// 1969) of the headline results under "difference", keyed as in the objects.
std::string ComparisonJson(const TurbineRun& kkh1969, const TurbineRun& if97, const UnitSystem& units)
{
    std::string out = "{";
    // Each run's full object is placed under its formulation's name.
    AppendJsonMember(out, FormulationName(Formulation::Kkh1969), TurbineJsonObject(kkh1969, units));
    AppendJsonMember(out, FormulationName(Formulation::If97), TurbineJsonObject(if97, units));
    std::string difference = "{";
    for (const TurbineState& state : kTurbineStates) {
        const StateFigures a = InUnits(TurbineStateFigures(kkh1969.result, state), units);
        const StateFigures b = InUnits(TurbineStateFigures(if97.result, state), units);
        std::string object = "{";
        for (const StateQuantity& quantity : kStateQuantities)
            if (ShowsDifference(state, quantity))
                AppendJsonMember(object, Key(quantity.key, quantity.quantity, units),
                                 JsonNumber(b.*quantity.member - a.*quantity.member));
        // A state with no differenced figure would leave only "{". Such states are left out, so
        // only the outlet's object appears.
        if (object.size() > 1)
            AppendJsonMember(difference, state.key, object + '}');
    }
    // Every turbine figure gets a difference, IF97 less 1969, each converted before subtracting.
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        AppendJsonMember(difference, Key(quantity.key, quantity.quantity, units),
                         JsonNumber(units.FromBase(quantity.quantity, if97.result.*quantity.member) -
                                    units.FromBase(quantity.quantity, kkh1969.result.*quantity.member)));
    AppendJsonMember(out, "difference", difference + '}');
    out += "}\n";
    return out;
}

// ---- csv ----

// A solved case's row ends in solved_variable, solved_target, solved_value
// (in the units) and solved_evaluations: columns that a study ignores.
std::string TurbineCsv(const CaseTexts& texts, const TurbineRun& run, const UnitSystem& units,
                       const std::optional<TargetSolution>& solution)
{
    // h1 and x1 as columns when given, as the batch writes a file holding them.
    const CaseColumnSet columns = ColumnsGiven(texts);
    // The header depends on the formulation, the case's units and which optional input columns
    // were given, so the header and the row describe the same columns.
    std::string header = TurbineCsvHeader(run.result.formulation, CaseUnitsOf(units), units, columns);
    std::string row;
    AppendTurbineCsvRow(row, texts, run, units, std::nullopt, columns);
    // The four solved columns are appended to both lines only when there is a solution. The rows
    // of plain runs keep the shorter header.
    if (solution) {
        // The header and the row each end in a newline. It is removed so the extra columns join
        // the same line, then restored.
        header.pop_back();
        header.append(",solved_variable,solved_target,solved_value,solved_evaluations\n");
        row.pop_back();
        row.append(",").append(NameOf(solution->variable)).append(",").append(EntryOf(solution->quantity).name);
        row += ',';
        // The target value goes in the system's units, written in shortest form like the other
        // numeric cells.
        AppendShortestNumber(row, TargetInUnits(*solution, units));
        row.append(",").append(std::to_string(solution->evaluations)).append("\n");
    }
    return header + row;
}

std::string StateCsv(const StateFigures& shown, const UnitSystem& units)
{
    // Converts before writing, as the shown figures are held in base units.
    const StateFigures state = InUnits(shown, units);
    std::string header, row;
    for (const StateQuantity& quantity : kStateQuantities) {
        // Each state column ends in a comma, so the region column follows with no extra separator.
        header.append(Key(quantity.key, quantity.quantity, units)).append(",");
        AppendShortestNumber(row, state.*quantity.member);
        row += ',';
    }
    header.append(kRegionKey);
    row.append(std::to_string(state.region));
    // IF97 states add two columns, sub-region and formulation name. A 1969 state's header and row
    // end at region, so the two formulations give different column counts.
    if (state.formulation == Formulation::If97) {
        header.append(",").append(kIf97RegionKey).append(",").append(kFormulationKey);
        row.append(",").append(std::to_string(state.if97Region)).append(",").append(FormulationName(state.formulation));
    }
    return header + "\n" + row + "\n";
}

// ---- fields ----

void AppendField(std::string& out, std::string_view name, std::string_view text)
{
    // One "name=text" line per figure, with no quoting.
    out.append(name).append("=").append(text).append("\n");
}

// The twenty texts that the window writes after a press, in its order.
// The window's field names carry no unit; their figures are in the system's.
std::string TurbineFields(const TurbineRun& run, const UnitSystem& units)
{
    // The readings the window shows besides the calculated results. ShownValue picks each field's
    // figure from the result or from these.
    const ReadInputs read{run.inputs.T1, run.inputs.efis};
    std::string text;
    for (const WindowField& field : kWindowFields)
        AppendField(text, field.name, Formatted(units.FromBase(field.quantity, ShownValue(field, run.result, read))));
    return text;
}

std::string StateFields(const StateFigures& shown, const UnitSystem& units)
{
    // The same figures and order as StateCsv, one line per figure, ending with the region and, for
    // IF97, the sub-region. The formulation's name is not written.
    const StateFigures state = InUnits(shown, units);
    std::string text;
    for (const StateQuantity& quantity : kStateQuantities)
        AppendField(text, Key(quantity.key, quantity.quantity, units), Formatted(state.*quantity.member));
    AppendField(text, kRegionKey, std::to_string(state.region));
    if (state.formulation == Formulation::If97)
        AppendField(text, kIf97RegionKey, std::to_string(state.if97Region));
    return text;
}

// ---- a turbine of several sections ----

// The figures that each section adds to a turbine case's, and the whole's.
struct ExpansionFigure {
    // Key turns this key into the system's unit by way of the quantity, as JSON keys and CSV
    // columns do.
    std::string_view key;  // json key and csv column, in the window's units
    // Used in text reports, where Label adds the unit.
    TextId label;
    // Chooses both the unit conversion from base and the unit in the label or key.
    Quantity quantity;
};
constexpr ExpansionFigure kEfisUsed{"efis_used", TextId::IsentropicEfficiency, Quantity::Ratio};
constexpr ExpansionFigure kDryEfis{"efis", TextId::DryIsentropicEfficiency, Quantity::Ratio};
constexpr ExpansionFigure kBaumannAlpha{"baumann_alpha", TextId::BaumannAlpha, Quantity::Ratio};
constexpr ExpansionFigure kExtraction{"extraction_kg_s", TextId::Extraction, Quantity::MassFlow};
constexpr ExpansionFigure kReheat{"reheat_kW", TextId::ReheatDuty, Quantity::Power};
// The inlet flow and kExhaustFlow share the key "flow_kg_s". JSON keeps them apart by writing the
// exhaust flow inside the "exhaust" object.
constexpr ExpansionFigure kInletFlow{"flow_kg_s", TextId::SteamFlow, Quantity::MassFlow};
constexpr ExpansionFigure kPower{"power_kW", TextId::Power, Quantity::Power};
constexpr ExpansionFigure kIrreversibility{"irreversibility_kW", TextId::Irreversibility, Quantity::Power};
constexpr ExpansionFigure kExergyEfficiency{"exergy_efficiency", TextId::ExergyEfficiency, Quantity::Ratio};
constexpr ExpansionFigure kOverallEfficiency{"overall_efficiency", TextId::OverallEfficiency, Quantity::Ratio};
constexpr ExpansionFigure kExhaustFlow{"flow_kg_s", TextId::ExhaustFlow, Quantity::MassFlow};
constexpr ExpansionFigure kExhaustMoisture{"exhaust_moisture", TextId::ExhaustMoisture, Quantity::Ratio};
// The JSON key for the array of section objects.
constexpr std::string_view kSectionsKey = "sections";
constexpr std::string_view kExhaustKey = "exhaust";

// The whole turbine as the electric figures' table reads a case.
TurbineRun WholeTurbine(const ExpansionRun& run)
{
    // Copies only the electric inputs and the electric result; every other member keeps its
    // default. This lets the turbine's electric-figure code serve the expansion as a whole.
    // Setting inputs.electric here gives AppendTextElectric the value it dereferences.
    TurbineRun whole;
    whole.inputs.electric = run.inputs.electric;
    whole.electric = run.electric;
    return whole;
}

// The value is taken in base units, and both its label and its conversion come from the figure's
// quantity.
void AppendTextFigure(std::string& out, const ExpansionFigure& figure, double value, const UnitSystem& units)
{
    AppendTextLine(out, Label(figure.label, figure.quantity, units), Formatted(units.FromBase(figure.quantity, value)));
}

// For each section, numbered from 1: its states, its efficiencies, its turbine figures, its
// extraction and its reheat. Then the totals of the whole expansion.
std::string ExpansionText(const ExpansionRun& run, const UnitSystem& units)
{
    std::string out;
    out.append(Text(TextId::ExpansionTitle)).append("\n");
    AppendTextHeading(out, run.inputs.formulation);
    for (std::size_t k = 0; k < run.sections.size(); ++k) {
        const SectionRun& section = run.sections[k];
        // The given inputs are indexed in step with the sections that ran, so there must be at
        // least as many given as ran.
        const SectionInputs& given = run.inputs.sections[k];
        out.append(FillText(Text(TextId::SectionTitle), {std::to_string(k + 1)})).append("\n");
        for (const TurbineState& state : kTurbineStates) {
            AppendTextState(out, state.title, InUnits(TurbineStateFigures(section.run.result, state), units), units);
            out += '\n';
        }
        // The dry efficiency and Baumann alpha appear only when an alpha was given. The efficiency
        // actually used then comes from the run and can differ from the dry one.
        if (given.baumannAlpha) {
            AppendTextFigure(out, kDryEfis, given.efis, units);
            AppendTextFigure(out, kBaumannAlpha, *given.baumannAlpha, units);
        }
        AppendTextFigure(out, kEfisUsed, section.run.inputs.efis, units);
        for (const TurbineQuantity& quantity : kTurbineQuantities)
            AppendTextLine(out, Label(quantity.label, quantity.quantity, units),
                           Formatted(units.FromBase(quantity.quantity, section.run.result.*quantity.member)));
        AppendTextFigure(out, kExtraction, section.extraction, units);
        AppendTextFigure(out, kReheat, section.reheat, units);
        out += '\n';
    }
    out.append(Text(TextId::ExpansionTotals)).append("\n");
    // front() has no defined result on an empty vector, so an expansion run must hold at least one
    // section. The inlet flow is the first section's steam flow.
    AppendTextFigure(out, kInletFlow, run.sections.front().run.result.mvap, units);
    AppendTextFigure(out, kPower, run.W, units);
    AppendTextElectric(out, WholeTurbine(run), units);
    AppendTextFigure(out, kReheat, run.reheat, units);
    AppendTextFigure(out, kIrreversibility, run.Irr, units);
    AppendTextFigure(out, kExergyEfficiency, run.exergyEfficiency, units);
    // A NaN overall efficiency drops this line in text. JSON writes null instead.
    if (!std::isnan(run.overallEfficiency))
        AppendTextFigure(out, kOverallEfficiency, run.overallEfficiency, units);
    AppendTextFigure(out, kExhaustFlow, run.exhaustFlow, units);
    AppendTextFigure(out, kExhaustMoisture, run.exhaustMoisture, units);
    return out;
}

void AppendJsonFigure(std::string& out, const ExpansionFigure& figure, double value, const UnitSystem& units)
{
    AppendJsonMember(out, Key(figure.key, figure.quantity, units), JsonNumber(units.FromBase(figure.quantity, value)));
}

// Unlike the text report, JSON always writes the dry efficiency. Baumann alpha and the number of
// calculations appear only when an alpha was given.
std::string SectionJson(const SectionRun& section, const SectionInputs& given, const UnitSystem& units)
{
    std::string out = "{";
    for (const TurbineState& state : kTurbineStates) {
        std::string object = "{";
        AppendJsonStateMembers(object, InUnits(TurbineStateFigures(section.run.result, state), units), units);
        AppendJsonMember(out, state.key, object + '}');
    }
    AppendJsonFigure(out, kDryEfis, given.efis, units);
    AppendJsonFigure(out, kEfisUsed, section.run.inputs.efis, units);
    if (given.baumannAlpha) {
        AppendJsonFigure(out, kBaumannAlpha, *given.baumannAlpha, units);
        AppendJsonMember(out, kCalculationsKey, std::to_string(section.calculations));
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        AppendJsonMember(out, Key(quantity.key, quantity.quantity, units),
                         JsonNumber(units.FromBase(quantity.quantity, section.run.result.*quantity.member)));
    AppendJsonFigure(out, kExtraction, section.extraction, units);
    AppendJsonFigure(out, kReheat, section.reheat, units);
    return out + '}';
}

// The expansion's members but its formulation, into an object begun in out.
void AppendExpansionJsonMembers(std::string& out, const ExpansionRun& run, const UnitSystem& units)
{
    // Sections go into a JSON array with a comma before every element but the first, each from
    // SectionJson with its given inputs.
    std::string sections = "[";
    for (std::size_t k = 0; k < run.sections.size(); ++k)
        sections.append(k == 0 ? "" : ",").append(SectionJson(run.sections[k], run.inputs.sections[k], units));
    AppendJsonMember(out, kSectionsKey, sections + ']');
    AppendJsonFigure(out, kInletFlow, run.sections.front().run.result.mvap, units);
    AppendJsonFigure(out, kPower, run.W, units);
    const TurbineRun whole = WholeTurbine(run);
    for (const ElectricQuantity& quantity : kElectricQuantities)
        AppendJsonMember(out, Key(quantity.key, quantity.quantity, units),
                         JsonNumber(ElectricValueIn(quantity, whole, units)));
    AppendJsonMember(out, kRatesPerKey, JsonString(RatesPer(run.inputs.electric)));
    AppendJsonMember(out, kFeedwaterKey, JsonString(FeedwaterOrigin(run.inputs.electric)));
    AppendJsonFigure(out, kReheat, run.reheat, units);
    std::string exhaust = "{";
    // The exhaust is the final state in kTurbineStates of the last section, with the exhaust flow
    // added inside its object.
    const TTurbineResult& last = run.sections.back().run.result;
    AppendJsonStateMembers(exhaust, InUnits(TurbineStateFigures(last, kTurbineStates.back()), units), units);
    AppendJsonFigure(exhaust, kExhaustFlow, run.exhaustFlow, units);
    AppendJsonMember(out, kExhaustKey, exhaust + '}');
    AppendJsonFigure(out, kExhaustMoisture, run.exhaustMoisture, units);
    AppendJsonFigure(out, kIrreversibility, run.Irr, units);
    AppendJsonFigure(out, kExergyEfficiency, run.exergyEfficiency, units);
    // The overall efficiency is always written; JsonNumber turns a NaN into null.
    AppendJsonFigure(out, kOverallEfficiency, run.overallEfficiency, units);
}

std::string ExpansionJson(const ExpansionRun& run, const UnitSystem& units)
{
    std::string out = "{";
    AppendExpansionJsonMembers(out, run, units);
    // The formulation is kept out of AppendExpansionJsonMembers so that OffDesignJson can add its
    // own members before it.
    AppendJsonFormulation(out, run.inputs.formulation);
    return out + "}\n";
}

// The states' figures that a section's csv row gives, at its inlet and outlet.
constexpr std::array<const StateQuantity*, 5> kCsvStateQuantities = {
    &kStateQuantities[0], &kStateQuantities[1], &kStateQuantities[4], &kStateQuantities[5], &kStateQuantities[7]};

// A figure that a csv adds to the whole's row, as a column of its own.
struct TotalColumn {
    // The column's key, label source and quantity, which picks both the unit in the column name
    // and the conversion.
    ExpansionFigure figure;
    // In base units; cell converts it when the whole's row is written.
    double value;
};

// Writes one row per section, then a "total" row. Columns from added are left empty in section
// rows and filled only in the total row.
std::string ExpansionCsv(const ExpansionRun& run, const UnitSystem& units, std::span<const TotalColumn> added = {})
{
    const auto column = [&](std::string_view key, Quantity quantity) { return Key(key, quantity, units); };
    std::string out = "section";
    for (const std::string_view end : {"_in", "_out"})
        for (const StateQuantity* quantity : kCsvStateQuantities) {
            // "p_in_bar": the end after the figure's stem.
            const std::string key = column(quantity->key, quantity->quantity);
            // "p_bar" becomes "p_in_bar" and "p_out_bar". A key without an underscore just takes
            // the end as a suffix: "x" becomes "x_in".
            const std::size_t stem = key.find('_');
            out.append(",").append(key.substr(0, stem)).append(end).append(stem == std::string::npos ? "" : key.substr(stem));
        }
    // efis_used is a ratio, and its column name is used as it stands, without passing through Key.
    out.append(",").append(kEfisUsed.key);
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        out.append(",").append(column(quantity.key, quantity.quantity));
    out.append(",").append(column(kExtraction.key, kExtraction.quantity));
    out.append(",").append(column(kReheat.key, kReheat.quantity));
    for (const TotalColumn& total : added)
        out.append(",").append(column(total.figure.key, total.figure.quantity));
    out += '\n';
    // Every numeric cell is written with a comma in front, so each row begins with its first
    // field, the section number or "total", and has no trailing comma.
    const auto cell = [&](double value, Quantity quantity) {
        out += ',';
        AppendShortestNumber(out, units.FromBase(quantity, value));
    };
    // The extractions summed across sections; the total row reports this sum.
    double extracted = 0.0;
    for (std::size_t k = 0; k < run.sections.size(); ++k) {
        const SectionRun& section = run.sections[k];
        out.append(std::to_string(k + 1));
        // The inlet and the outlet of each section give the _in and _out columns, in the order the
        // header wrote them.
        for (const steam::TSteamState TTurbineResult::*state : {&TTurbineResult::Estado1, &TTurbineResult::Estado2}) {
            const StateFigures figures = InWindowUnits(section.run.result.*state, 0);
            for (const StateQuantity* quantity : kCsvStateQuantities)
                cell(figures.*quantity->member, quantity->quantity);
        }
        cell(section.run.inputs.efis, Quantity::Ratio);
        for (const TurbineQuantity& quantity : kTurbineQuantities)
            cell(section.run.result.*quantity.member, quantity.quantity);
        cell(section.extraction, Quantity::MassFlow);
        cell(section.reheat, Quantity::Power);
        // One empty field for each added column, keeping section rows as wide as the header.
        out.append(added.size(), ',');
        out += '\n';
        extracted += section.extraction;
    }
    // The whole: its inlet flow, power, extractions, reheat, irreversibility and exergy efficiency.
    out.append("total").append(2 * kCsvStateQuantities.size() + 2, ',');
    // The whole's figures go in after the empty leading fields, in the order set here: inlet flow,
    // power, irreversibility, exergy efficiency, extraction and reheat.
    cell(run.sections.front().run.result.mvap, Quantity::MassFlow);
    cell(run.W, Quantity::Power);
    cell(run.Irr, Quantity::Power);
    cell(run.exergyEfficiency, Quantity::Ratio);
    cell(extracted, Quantity::MassFlow);
    cell(run.reheat, Quantity::Power);
    // The added figures close the total row, in the order of their header columns.
    for (const TotalColumn& total : added)
        cell(total.value, total.figure.quantity);
    return out + '\n';
}

// ---- a designed turbine at part load ----

constexpr ExpansionFigure kLoad{"load", TextId::Load, Quantity::Ratio};
// Keys carry the unit as written in the window's units; Key rewrites it for the system in use.
constexpr ExpansionFigure kValveInlet{"p_valve_in_bar", TextId::ValveInletPressure, Quantity::Pressure};
constexpr ExpansionFigure kValveOutlet{"p_valve_out_bar", TextId::ValveOutletPressure, Quantity::Pressure};
constexpr ExpansionFigure kThrottleLoss{"throttle_loss_kW", TextId::ThrottleLoss, Quantity::Power};
constexpr ExpansionFigure kWillansSlope{"slope_kJ_kg", TextId::WillansSlope, Quantity::SpecificEnergy};
constexpr ExpansionFigure kNoLoadFlow{"no_load_flow_kg_s", TextId::NoLoadFlow, Quantity::MassFlow};
// The JSON keys of part-load and load-table reports.
constexpr std::string_view kGoverningKey = "governing";
constexpr std::string_view kValveKey = "valve";
constexpr std::string_view kExpansionsKey = "expansions";
constexpr std::string_view kPointsKey = "points";
constexpr std::string_view kWillansKey = "willans";
constexpr std::string_view kErrorKey = "error";

std::string_view GoverningText(Governing governing)
{
    // Throttle governing has its own text; every other governing is labelled as sliding pressure.
    return Text(governing == Governing::Throttle ? TextId::ThrottleGoverning : TextId::SlidingPressure);
}

// The part-load title and a line naming the governing, shared by a single point and by the load
// table.
void AppendTextOffDesign(std::string& out, Governing governing)
{
    out.append(Text(TextId::OffDesignTitle)).append("\n");
    AppendTextLine(out, Text(TextId::Governing), GoverningText(governing));
}

// The part-load figures come first, then a blank line, then the full expansion report of the
// point's run.
std::string OffDesignText(const OffDesignRun& point, const UnitSystem& units)
{
    std::string out;
    AppendTextOffDesign(out, point.governing);
    AppendTextFigure(out, kLoad, point.load, units);
    AppendTextFigure(out, kValveInlet, point.valveInlet, units);
    AppendTextFigure(out, kValveOutlet, point.valveOutlet, units);
    AppendTextFigure(out, kThrottleLoss, point.throttleLoss, units);
    return out + '\n' + ExpansionText(point.run, units);
}

// A single object: the expansion's members, then the load, the governing, the valve pressures, the
// throttle loss and the number of expansions, with the formulation last.
std::string OffDesignJson(const OffDesignRun& point, const UnitSystem& units)
{
    std::string out = "{";
    AppendExpansionJsonMembers(out, point.run, units);
    AppendJsonFigure(out, kLoad, point.load, units);
    AppendJsonMember(out, kGoverningKey, JsonString(GoverningName(point.governing)));
    std::string valve = "{";
    // The valve's inlet and outlet pressures are each converted from base, and their keys are
    // given the system's unit.
    for (const auto& [key, p] : {std::pair{"p_in_bar", point.valveInlet}, std::pair{"p_out_bar", point.valveOutlet}})
        AppendJsonMember(valve, Key(key, Quantity::Pressure, units), JsonNumber(units.FromBase(Quantity::Pressure, p)));
    AppendJsonMember(out, kValveKey, valve + '}');
    AppendJsonFigure(out, kThrottleLoss, point.throttleLoss, units);
    AppendJsonMember(out, kExpansionsKey, std::to_string(point.expansions));
    AppendJsonFormulation(out, point.run.inputs.formulation);
    return out + "}\n";
}

// The part-load figures become extra columns of the expansion CSV. Section rows leave them empty,
// and the total row fills them.
std::string OffDesignCsv(const OffDesignRun& point, const UnitSystem& units)
{
    const TotalColumn added[] = {{kLoad, point.load},
                                 {kValveInlet, point.valveInlet},
                                 {kValveOutlet, point.valveOutlet},
                                 {kThrottleLoss, point.throttleLoss}};
    return ExpansionCsv(point.run, units, added);
}

// A load column's key in the units, and its value there.
std::string LoadKey(const LoadColumn& column, const UnitSystem& units) { return Key(column.key, column.quantity, units); }
double LoadValue(const LoadColumn& column, const OffDesignRun& point, const UnitSystem& units)
{
    // The column computes its value from the point in base units, and it is converted for the
    // system here. A NaN stays NaN.
    return units.FromBase(column.quantity, column.value(point));
}

// The load table's governing and formulation, from its first point that ran.
Formulation TableFormulation(const LoadTable& table, Formulation otherwise)
{
    // The first point that ran decides the formulation. A table where no point ran keeps the one
    // passed in.
    for (const LoadPoint& point : table.points)
        if (point.run)
            return point.run->run.inputs.formulation;
    return otherwise;
}

// Writes the part-load heading and then a legend that pairs each column's key with its label and
// unit. After that comes a table headed by the keys, with one row per load point, and the Willans
// fit when the table has one.
std::string LoadTableText(const LoadTable& table, Governing governing, Formulation formulation, const UnitSystem& units)
{
    std::string out;
    AppendTextOffDesign(out, governing);
    AppendTextHeading(out, formulation);
    // A legend of the columns, then the table under their keys.
    for (const LoadColumn& column : kLoadColumns) {
        std::string label(Text(column.label));
        // A rate column shows its own rate unit; any other column shows the system's unit, except
        // ratios, which show none.
        if (!column.rateUnit.empty())
            label.append(" (").append(column.rateUnit).append(")");
        else if (column.quantity != Quantity::Ratio)
            label.append(" (").append(UnitSymbol(units[column.quantity])).append(")");
        // The key goes in the label column and the description in the value column, so the legend
        // reads key first.
        AppendTextLine(out, LoadKey(column, units), label);
    }
    out += '\n';
    std::vector<std::string> keys;
    std::size_t width = 0;
    for (const LoadColumn& column : kLoadColumns) {
        keys.push_back(LoadKey(column, units));
        // Every table column is as wide as the longest key, plus two spaces.
        width = std::max(width, keys.back().size());
    }
    const auto pad = [&](std::string_view text) {
        // Right-aligns into width + 2 columns. The min keeps at least one space when the text is
        // longer than the width. With width 10, "0.5" gets 9 spaces, and a 15-character text gets
        // 1.
        out.append(width + 2 - std::min(width + 1, text.size()), ' ').append(text);
    };
    for (const std::string& key : keys)
        pad(key);
    out += '\n';
    for (const LoadPoint& point : table.points) {
        // A point that did not run shows its load in the first column and its failure message on
        // the same line, in place of the other columns.
        if (!point.run) {
            pad(Formatted(point.load));
            out.append("  ").append(LoadFailureMessage(point, units)).append("\n");
            continue;
        }
        for (const LoadColumn& column : kLoadColumns) {
            const double value = LoadValue(column, *point.run, units);
            // A NaN figure leaves an empty cell, keeping later columns in place.
            pad(std::isnan(value) ? std::string() : Formatted(value));  // no rates without power
        }
        out += '\n';
    }
    if (table.willans) {
        out += '\n';
        AppendTextFigure(out, kWillansSlope, table.willans->slope, units);
        AppendTextFigure(out, kNoLoadFlow, table.willans->noLoadFlow, units);
    }
    return out;
}

// Each point is an object. One that ran has every column, with null for NaN figures. One that
// failed has only its load and an "error" message.
std::string LoadTableJson(const LoadTable& table, Governing governing, Formulation formulation, const UnitSystem& units)
{
    std::string points = "[";
    for (const LoadPoint& point : table.points) {
        std::string row = "{";
        if (point.run) {
            for (const LoadColumn& column : kLoadColumns)
                AppendJsonMember(row, LoadKey(column, units), JsonNumber(LoadValue(column, *point.run, units)));
        } else {
            AppendJsonFigure(row, kLoad, point.load, units);
            AppendJsonMember(row, kErrorKey, JsonString(LoadFailureMessage(point, units)));
        }
        // Adds no comma before the first point, since points is then still just "[".
        points.append(points.size() > 1 ? "," : "").append(row + '}');
    }
    std::string out = "{";
    AppendJsonMember(out, kGoverningKey, JsonString(GoverningName(governing)));
    AppendJsonMember(out, kPointsKey, points + ']');
    // The Willans fit is written as null when the table has none, so the key is always present.
    std::string willans = "null";
    if (table.willans) {
        willans = "{";
        AppendJsonFigure(willans, kWillansSlope, table.willans->slope, units);
        AppendJsonFigure(willans, kNoLoadFlow, table.willans->noLoadFlow, units);
        willans += '}';
    }
    AppendJsonMember(out, kWillansKey, willans);
    // formulation was already settled by TableFormulation in WriteLoadTable.
    AppendJsonFormulation(out, formulation);
    return out + "}\n";
}

// One header of column keys plus an error column, then one row per point. Points that ran leave
// the error empty, and failed points fill only the load and the error.
std::string LoadTableCsv(const LoadTable& table, const UnitSystem& units)
{
    std::string out;
    for (const LoadColumn& column : kLoadColumns)
        out.append(out.empty() ? "" : ",").append(LoadKey(column, units));
    out.append(",").append(kErrorKey).append("\n");
    for (const LoadPoint& point : table.points) {
        std::string row;
        if (point.run) {
            for (const LoadColumn& column : kLoadColumns) {
                // kLoadColumns decays to a pointer to its first element, so every column except
                // the first gets a comma in front.
                if (&column != kLoadColumns)
                    row += ',';
                const double value = LoadValue(column, *point.run, units);
                // A NaN figure leaves an empty field rather than a word.
                if (!std::isnan(value))  // no rates without power
                    AppendShortestNumber(row, value);
            }
            // This comma opens the empty error field, so the row has as many fields as the header.
            row += ',';
        } else {
            AppendShortestNumber(row, point.load);
            // The load fills the first column. The commas then leave the other columns empty and
            // open the error field, which makes C + 1 fields for C columns.
            row.append(std::size(kLoadColumns), ',');
            // The failure message is written through AppendCsvField.
            AppendCsvField(row, LoadFailureMessage(point, units));
        }
        out.append(row).append("\n");
    }
    return out;
}

}  // namespace

// Linear search of kFormatNames. The first exact match wins.
std::optional<OutputFormat> OutputFormatNamed(std::string_view name)
{
    for (const auto& [formatName, format] : kFormatNames)
        if (name == formatName)
            return format;
    return std::nullopt;
}

// Text adds the solution block after the report is built, while JSON and CSV fold the solution
// into their own layout. Fields ignores both the solution and texts, and only CSV uses texts.
void WriteTurbineReport(std::ostream& out, OutputFormat format, const CaseTexts& texts,
                        const TurbineRun& run, const UnitSystem& units, const std::optional<TargetSolution>& solution)
{
    switch (format) {
    case OutputFormat::Text: {
        std::string text = TurbineText(run, units);
        if (solution)
            AppendTextSolution(text, *solution, run, units);
        out << text;
        break;
    }
    case OutputFormat::Json: out << TurbineJson(run, units, solution); break;
    case OutputFormat::Csv: out << TurbineCsv(texts, run, units, solution); break;
    case OutputFormat::Fields: out << TurbineFields(run, units); break;
    }
}

// Text and JSON carry the uncertainty budget. CSV and fields fall back to a plain turbine report
// with no solution, so the budget is left out there.
void WritePerformanceTestReport(std::ostream& out, OutputFormat format, const CaseTexts& texts,
                                const PerformanceTestRun& test, const UnitSystem& units)
{
    switch (format) {
    case OutputFormat::Text: out << TurbineText(test.run, units) << UncertaintyText(test); break;
    // Uses the object form and passes the test, so its budget goes in, then ends the line itself.
    case OutputFormat::Json: out << TurbineJsonObject(test.run, units, &test) << '\n'; break;
    case OutputFormat::Csv:
    case OutputFormat::Fields: WriteTurbineReport(out, format, texts, test.run, units); break;
    }
}

// The formats WriteTurbineComparison handles. Checking this first avoids the logic_error it throws
// for any other format.
bool ComparesFormulations(OutputFormat format)
{
    return format == OutputFormat::Text || format == OutputFormat::Json;
}

void WriteTurbineComparison(std::ostream& out, OutputFormat format, const TurbineRun& kkh1969,
                            const TurbineRun& if97, const UnitSystem& units)
{
    switch (format) {
    case OutputFormat::Text: out << ComparisonText(kkh1969, if97, units); break;
    case OutputFormat::Json: out << ComparisonJson(kkh1969, if97, units); break;
    case OutputFormat::Csv:
    // CSV and fields have no layout for a comparison.
    case OutputFormat::Fields: throw std::logic_error("no comparison in this format");
    }
}

void WriteExpansionReport(std::ostream& out, OutputFormat format, const ExpansionRun& run, const UnitSystem& units)
{
    switch (format) {
    case OutputFormat::Text: out << ExpansionText(run, units); break;
    case OutputFormat::Json: out << ExpansionJson(run, units); break;
    case OutputFormat::Csv: out << ExpansionCsv(run, units); break;
    // Multi-section results have text, JSON and CSV forms only.
    case OutputFormat::Fields: throw std::logic_error("no expansion in fields");
    }
}

void WriteOffDesignReport(std::ostream& out, OutputFormat format, const OffDesignRun& point, const UnitSystem& units)
{
    switch (format) {
    case OutputFormat::Text: out << OffDesignText(point, units); break;
    case OutputFormat::Json: out << OffDesignJson(point, units); break;
    case OutputFormat::Csv: out << OffDesignCsv(point, units); break;
    // Part-load points have the same three forms as expansions.
    case OutputFormat::Fields: throw std::logic_error("no part load in fields");
    }
}

void WriteLoadTable(std::ostream& out, OutputFormat format, const LoadTable& table, Governing governing,
                    Formulation formulation, const UnitSystem& units)
{
    // The formulation is replaced by that of the first point that ran before any format is chosen.
    // CSV then uses neither the formulation nor the governing.
    formulation = TableFormulation(table, formulation);
    switch (format) {
    case OutputFormat::Text: out << LoadTableText(table, governing, formulation, units); break;
    case OutputFormat::Json: out << LoadTableJson(table, governing, formulation, units); break;
    case OutputFormat::Csv: out << LoadTableCsv(table, units); break;
    case OutputFormat::Fields: throw std::logic_error("no load table in fields");
    }
}

void WriteStateReport(std::ostream& out, OutputFormat format, const StateFigures& state,
                      const UnitSystem& units)
{
    // State reports exist in all four formats, so this switch throws nothing.
    switch (format) {
    case OutputFormat::Text: out << StateText(state, units); break;
    case OutputFormat::Json: out << StateJson(state, units); break;
    case OutputFormat::Csv: out << StateCsv(state, units); break;
    case OutputFormat::Fields: out << StateFields(state, units); break;
    }
}

}  // namespace quorix
