#include "report.h"

#include <cmath>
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

constexpr std::pair<std::string_view, OutputFormat> kFormatNames[] = {
    {"text", OutputFormat::Text},
    {"json", OutputFormat::Json},
    {"csv", OutputFormat::Csv},
    {"fields", OutputFormat::Fields},
};

constexpr std::string_view kIndent = "  ";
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
    const std::size_t used = kIndent.size() + DisplayWidth(label);
    if (used < kLabelWidth)
        out.append(kLabelWidth - used, ' ');
    out.append(value).append("\n");
}

void AppendTextState(std::string& out, TextId title, const StateFigures& state)
{
    out.append(Text(title)).append("\n");
    for (const StateQuantity& quantity : kStateQuantities)
        AppendTextLine(out, WithUnit(quantity.label, quantity.quantity),
                       Formatted(state.*quantity.member));
    std::string region = std::to_string(state.region);
    region.insert(0, kNumberWidth - region.size(), ' ');
    region.append(kIndent).append(RegionName(state.region));
    AppendTextLine(out, Text(TextId::Region), region);
}

std::string TurbineText(const TurbineRun& run)
{
    std::string out;
    out.append(Text(TextId::TurbineTitle)).append("\n");
    out.append(Text(TextId::DeadState)).append("\n\n");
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
    out.append(Text(TextId::DeadState)).append("\n\n");
    AppendTextState(out, TextId::WaterState, state);
    return out;
}

// ---- json ----

std::string JsonNumber(double value)
{
    std::string text;
    if (std::isfinite(value))
        AppendShortestNumber(text, value);
    else
        text = "null";
    return text;
}

void AppendJsonMember(std::string& out, std::string_view key, std::string_view value)
{
    if (out.back() != '{')
        out += ',';
    out.append("\"").append(key).append("\":").append(value);
}

void AppendJsonState(std::string& out, const StateFigures& state)
{
    out += '{';
    for (const StateQuantity& quantity : kStateQuantities)
        AppendJsonMember(out, quantity.key, JsonNumber(state.*quantity.member));
    AppendJsonMember(out, kRegionKey, std::to_string(state.region));
    std::string name(1, '"');
    name.append(RegionName(state.region)).append("\"");
    AppendJsonMember(out, "region_name", name);
    out += '}';
}

std::string TurbineJson(const TurbineRun& run)
{
    std::string out = "{";
    for (const TurbineState& state : kTurbineStates) {
        std::string object;
        AppendJsonState(object, TurbineStateFigures(run.result, state));
        AppendJsonMember(out, state.key, object);
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        AppendJsonMember(out, quantity.key, JsonNumber(run.result.*quantity.member));
    out += "}\n";
    return out;
}

std::string StateJson(const StateFigures& state)
{
    std::string out;
    AppendJsonState(out, state);
    out += '\n';
    return out;
}

// ---- csv ----

std::string TurbineCsv(const CaseTexts& texts, const TurbineRun& run)
{
    std::string out = TurbineCsvHeader();
    AppendTurbineCsvRow(out, texts, run);
    return out;
}

std::string StateCsv(const StateFigures& state)
{
    std::string header, row;
    for (const StateQuantity& quantity : kStateQuantities) {
        header.append(quantity.key).append(",");
        AppendShortestNumber(row, state.*quantity.member);
        row += ',';
    }
    header.append(kRegionKey).append("\n");
    row.append(std::to_string(state.region)).append("\n");
    return header + row;
}

// ---- fields ----

void AppendField(std::string& out, std::string_view name, std::string_view text)
{
    out.append(name).append("=").append(text).append("\n");
}

// The twenty texts that the window writes after a press, in its order.
std::string TurbineFields(const TurbineRun& run)
{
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
    return text;
}

}  // namespace

OutputFormat ParseOutputFormat(std::string_view name)
{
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
