/*
 * Turns a turbine run, a comparison of two runs or a single state into text, JSON, CSV or
 * name=value fields, each built as a whole string before it reaches the stream. Every format walks
 * the same tables, kStateQuantities, kTurbineStates and kTurbineQuantities, so a quantity added
 * there appears in each format in the same order. Text aligns labels and numbers in fixed columns
 * measured in UTF-8 characters; JSON is assembled by hand, with AppendJsonMember placing the
 * commas. Comparisons exist only in text and JSON, and always subtract the 1969 figure from the
 * IF97 one.
 */
#include "report.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/core/inputexcerpt.h"
#include "app/core/numbertext.h"
#include "app/core/texts.h"
#include "app/core/windowmodel.h"
#include "arguments.h"
#include "turbinecsv.h"
#include "units.h"

namespace quorix::cli {

namespace {

// Matched exactly and case-sensitively by ParseOutputFormat, so JSON in capitals is refused.
constexpr std::pair<std::string_view, OutputFormat> kFormatNames[] = {
    {"text", OutputFormat::Text},
    {"json", OutputFormat::Json},
    {"csv", OutputFormat::Csv},
    {"fields", OutputFormat::Fields},
};

constexpr std::string_view kIndent = "  ";
// Labels are padded so every value starts in the same column; a label that already reaches it gets
// no padding and its value follows directly.
constexpr std::size_t kLabelWidth = 30;  // characters, indent included
constexpr std::size_t kNumberWidth = 15;

std::string Formatted(double value) { return FormatNumber(value, kDecimalPoint); }

// ---- text ----

std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    for (const char c : utf8)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

void AppendTextLine(std::string& out, std::string_view label, std::string_view value)
{
    out.append(kIndent).append(label);
    // A 16-character label makes used 18 and gets 12 spaces; a label of 13 characters in 14 bytes
    // is padded as 13, not 14.
    const std::size_t used = kIndent.size() + DisplayWidth(label);
    if (used < kLabelWidth)
        out.append(kLabelWidth - used, ' ');
    out.append(value).append("\n");
}

// A text right-aligned in a column of kNumberWidth characters.
std::string Cell(std::string_view text)
{
    const std::size_t width = DisplayWidth(text);
    // A text of 15 characters or more gets no padding and overflows the column rather than being
    // cut.
    std::string cell(width < kNumberWidth ? kNumberWidth - width : 0, ' ');
    return cell.append(text);
}

void AppendTextState(std::string& out, TextId title, const StateFigures& state)
{
    out.append(Text(title)).append("\n");
    for (const StateQuantity& quantity : kStateQuantities)
        AppendTextLine(out, WithUnit(quantity.label, quantity.quantity),
                       Formatted(state.*quantity.member));
    // The region's number is right-aligned like a figure, and its name follows after the indent.
    AppendTextLine(out, Text(TextId::Region),
                   Cell(std::to_string(state.region)).append(kIndent).append(RegionName(state.region)));
    // Only an IF97 state's text carries the IF97 region line.
    if (state.formulation == Formulation::If97)
        AppendTextLine(out, Text(TextId::If97Region), Cell(std::to_string(state.if97Region)));
}

// The title lines: the 1969 formulation's as they always were, another's named.
void AppendTextHeading(std::string& out, Formulation formulation)
{
    out.append(Text(TextId::DeadState)).append("\n");
    if (formulation != Formulation::Kkh1969)
        out.append(Text(TextId::Formulation)).append(": ").append(FormulationName(formulation)).append("\n");
    out += '\n';
}

std::string TurbineText(const TurbineRun& run)
{
    std::string out;
    out.append(Text(TextId::TurbineTitle)).append("\n");
    AppendTextHeading(out, run.result.formulation);
    for (const TurbineState& state : kTurbineStates) {
        AppendTextState(out, state.title, TurbineStateFigures(run.result, state));
        out += '\n';
    }
    out.append(Text(TextId::TurbineBlock)).append("\n");
    AppendTextLine(out, Text(TextId::IsentropicEfficiency), Formatted(run.inputs.efis));
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        AppendTextLine(out, WithUnit(quantity.label, quantity.quantity),
                       Formatted(run.result.*quantity.member));
    return out;
}

std::string StateText(const StateFigures& state)
{
    std::string out;
    AppendTextHeading(out, state.formulation);
    AppendTextState(out, TextId::WaterState, state);
    return out;
}

// The headline results whose difference a comparison shows: the turbine's
// figures, and the outlet's temperature and quality.
bool ShowsDifference(const TurbineState& state, const StateQuantity& quantity)
{
    // Only the outlet's temperature and quality qualify; for the inlet and the isentropic outlet
    // no difference is shown or written.
    return state.member == &TTurbineResult::Estado2 &&
           (quantity.member == &StateFigures::t_C || quantity.member == &StateFigures::x);
}

// One table, a column for each formulation and one for the difference.
std::string ComparisonText(const TurbineRun& kkh1969, const TurbineRun& if97)
{
    std::string out;
    out.append(Text(TextId::TurbineTitle)).append("\n");
    out.append(Text(TextId::DeadState)).append("\n\n");
    AppendTextLine(out, Text(TextId::Formulation),
                   Cell(FormulationName(Formulation::Kkh1969)) + Cell(FormulationName(Formulation::If97)) +
                       Cell(Text(TextId::Difference)));
    out += '\n';
    for (const TurbineState& state : kTurbineStates) {
        const StateFigures a = TurbineStateFigures(kkh1969.result, state);
        const StateFigures b = TurbineStateFigures(if97.result, state);
        out.append(Text(state.title)).append("\n");
        for (const StateQuantity& quantity : kStateQuantities) {
            // The values are joined without Cell; a third value is added only when ShowsDifference
            // allows it, so other rows have two.
            std::string cells = Formatted(a.*quantity.member) + Formatted(b.*quantity.member);
            if (ShowsDifference(state, quantity))
                cells += Formatted(b.*quantity.member - a.*quantity.member);
            AppendTextLine(out, WithUnit(quantity.label, quantity.quantity), cells);
        }
        AppendTextLine(out, Text(TextId::Region), Cell(std::to_string(a.region)) + Cell(std::to_string(b.region)));
        // An empty first cell keeps the IF97 region under its own column, leaving the 1969 column
        // blank.
        AppendTextLine(out, Text(TextId::If97Region), Cell("") + Cell(std::to_string(b.if97Region)));
        out += '\n';
    }
    out.append(Text(TextId::TurbineBlock)).append("\n");
    // The efficiency row gets no difference, unlike the turbine quantities below.
    AppendTextLine(out, Text(TextId::IsentropicEfficiency),
                   Formatted(kkh1969.inputs.efis) + Formatted(if97.inputs.efis));
    for (const TurbineQuantity& quantity : kTurbineQuantities) {
        const double a = kkh1969.result.*quantity.member;
        const double b = if97.result.*quantity.member;
        AppendTextLine(out, WithUnit(quantity.label, quantity.quantity), Formatted(a) + Formatted(b) + Formatted(b - a));
    }
    return out;
}

// ---- json ----

std::string JsonNumber(double value)
{
    std::string text;
    // JSON has no NaN or infinity, so a non-finite value becomes null; finite ones use the
    // shortest text that reads back.
    if (std::isfinite(value))
        AppendShortestNumber(text, value);
    else
        text = "null";
    return text;
}

void AppendJsonMember(std::string& out, std::string_view key, std::string_view value)
{
    // Needs out non-empty and opened with '{': the first member follows the brace directly and
    // later ones get a comma, so adding a then b to "{" gives {"a":1,"b":2}.
    if (out.back() != '{')
        out += ',';
    out.append("\"").append(key).append("\":").append(value);
}

std::string JsonString(std::string_view text)
{
    std::string quoted(1, '"');
    return quoted.append(text).append("\"");
}

// The members of a state, without its braces.
void AppendJsonStateMembers(std::string& out, const StateFigures& state)
{
    for (const StateQuantity& quantity : kStateQuantities)
        AppendJsonMember(out, quantity.key, JsonNumber(state.*quantity.member));
    AppendJsonMember(out, kRegionKey, std::to_string(state.region));
    AppendJsonMember(out, kRegionNameKey, JsonString(RegionName(state.region)));
    // The IF97 region member is present only for IF97 states, so a 1969 object has one member
    // fewer.
    if (state.formulation == Formulation::If97)
        AppendJsonMember(out, kIf97RegionKey, std::to_string(state.if97Region));
}

void AppendJsonFormulation(std::string& out, Formulation formulation)
{
    AppendJsonMember(out, kFormulationKey, JsonString(FormulationName(formulation)));
}

// The object without a line break.
std::string TurbineJsonObject(const TurbineRun& run)
{
    std::string out = "{";
    for (const TurbineState& state : kTurbineStates) {
        std::string object = "{";
        AppendJsonStateMembers(object, TurbineStateFigures(run.result, state));
        // Each state becomes a nested object under its key (inlet, outlet_isentropic, outlet),
        // ahead of the turbine figures and the formulation.
        AppendJsonMember(out, state.key, object + '}');
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        AppendJsonMember(out, quantity.key, JsonNumber(run.result.*quantity.member));
    AppendJsonFormulation(out, run.result.formulation);
    out += '}';
    return out;
}

// Adds the newline that TurbineJsonObject leaves off, so ComparisonJson can nest the object
// mid-line.
std::string TurbineJson(const TurbineRun& run) { return TurbineJsonObject(run) + '\n'; }

std::string StateJson(const StateFigures& state)
{
    std::string out = "{";
    AppendJsonStateMembers(out, state);
    AppendJsonFormulation(out, state.formulation);
    out += "}\n";
    return out;
}

// Each formulation's object under its name, and the differences (IF97 less
// 1969) of the headline results under "difference", keyed as in the objects.
std::string ComparisonJson(const TurbineRun& kkh1969, const TurbineRun& if97)
{
    std::string out = "{";
    AppendJsonMember(out, FormulationName(Formulation::Kkh1969), TurbineJsonObject(kkh1969));
    AppendJsonMember(out, FormulationName(Formulation::If97), TurbineJsonObject(if97));
    std::string difference = "{";
    for (const TurbineState& state : kTurbineStates) {
        const StateFigures a = TurbineStateFigures(kkh1969.result, state);
        const StateFigures b = TurbineStateFigures(if97.result, state);
        std::string object = "{";
        for (const StateQuantity& quantity : kStateQuantities)
            if (ShowsDifference(state, quantity))
                AppendJsonMember(object, quantity.key, JsonNumber(b.*quantity.member - a.*quantity.member));
        // An object holding only its opening brace got no members and is left out; with the
        // current tables only outlet, with t_C and x, remains.
        if (object.size() > 1)
            AppendJsonMember(difference, state.key, object + '}');
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        AppendJsonMember(difference, quantity.key,
                         JsonNumber(if97.result.*quantity.member - kkh1969.result.*quantity.member));
    AppendJsonMember(out, "difference", difference + '}');
    out += "}\n";
    return out;
}

// ---- csv ----

std::string TurbineCsv(const CaseTexts& texts, const TurbineRun& run)
{
    // The header takes the formulation; the row takes the inputs as given and the run.
    std::string out = TurbineCsvHeader(run.result.formulation);
    AppendTurbineCsvRow(out, texts, run);
    return out;
}

std::string StateCsv(const StateFigures& state)
{
    std::string header, row;
    for (const StateQuantity& quantity : kStateQuantities) {
        header.append(quantity.key).append(",");
        // CSV uses the shortest round-trip text rather than Formatted, so a reader gets back the
        // same double.
        AppendShortestNumber(row, state.*quantity.member);
        row += ',';
    }
    header.append(kRegionKey);
    row.append(std::to_string(state.region));
    // Only IF97 rows carry the IF97 region and formulation columns; a 1969 row ends at the region,
    // so the two kinds of file differ in width.
    if (state.formulation == Formulation::If97) {
        header.append(",").append(kIf97RegionKey).append(",").append(kFormulationKey);
        row.append(",").append(std::to_string(state.if97Region)).append(",").append(FormulationName(state.formulation));
    }
    return header + "\n" + row + "\n";
}

// ---- fields ----

void AppendField(std::string& out, std::string_view name, std::string_view text)
{
    out.append(name).append("=").append(text).append("\n");
}

// The twenty texts that the window writes after a press, in its order.
std::string TurbineFields(const TurbineRun& run)
{
    // ShownValue also needs two inputs, T1 and efis, as the window would have read them.
    const ReadInputs read{run.inputs.T1, run.inputs.efis};
    std::string text;
    for (const WindowField& field : kWindowFields)
        AppendField(text, field.name, Formatted(ShownValue(field, run.result, read)));
    return text;
}

std::string StateFields(const StateFigures& state)
{
    std::string text;
    for (const StateQuantity& quantity : kStateQuantities)
        AppendField(text, quantity.key, Formatted(state.*quantity.member));
    AppendField(text, kRegionKey, std::to_string(state.region));
    if (state.formulation == Formulation::If97)
        AppendField(text, kIf97RegionKey, std::to_string(state.if97Region));
    return text;
}

}  // namespace

OutputFormat ParseOutputFormat(std::string_view name)
{
    // A linear search over the four names; anything else is a usage error quoting an excerpt of
    // the input.
    for (const auto& [formatName, format] : kFormatNames)
        if (name == formatName)
            return format;
    throw UsageError("unknown format '" + InputExcerpt(name) + "' (text, json, csv or fields)");
}

void WriteTurbineReport(std::ostream& out, OutputFormat format, const CaseTexts& texts,
                        const TurbineRun& run)
{
    switch (format) {
    case OutputFormat::Text: out << TurbineText(run); break;
    case OutputFormat::Json: out << TurbineJson(run); break;
    case OutputFormat::Csv: out << TurbineCsv(texts, run); break;
    case OutputFormat::Fields: out << TurbineFields(run); break;
    }
}

bool ComparesFormulations(OutputFormat format)
{
    // Callers check this before WriteTurbineComparison, which throws logic_error for csv and
    // fields; main reports that as an internal error, not a usage one.
    return format == OutputFormat::Text || format == OutputFormat::Json;
}

void WriteTurbineComparison(std::ostream& out, OutputFormat format, const TurbineRun& kkh1969,
                            const TurbineRun& if97)
{
    switch (format) {
    case OutputFormat::Text: out << ComparisonText(kkh1969, if97); break;
    case OutputFormat::Json: out << ComparisonJson(kkh1969, if97); break;
    case OutputFormat::Csv:
    case OutputFormat::Fields: throw std::logic_error("no comparison in this format");
    }
}

void WriteStateReport(std::ostream& out, OutputFormat format, const StateFigures& state)
{
    switch (format) {
    case OutputFormat::Text: out << StateText(state); break;
    case OutputFormat::Json: out << StateJson(state); break;
    case OutputFormat::Csv: out << StateCsv(state); break;
    case OutputFormat::Fields: out << StateFields(state); break;
    }
}

}  // namespace quorix::cli
