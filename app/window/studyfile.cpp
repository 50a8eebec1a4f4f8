/*
 * Writes a study's cases as CSV and reads such a file back as rows to press. Writing picks one
 * column layout: the cases' shared formulation, or IF97's when they mix. Worked cases give their
 * pressed inputs as shortest numbers in the window's units, and failed ones give their typed texts
 * and message. Reading drops a UTF-8 byte order mark and splits lines and quoted fields. It then
 * finds each input's first column, in whatever unit it names, and the optional formulation column,
 * and throws StudyError when an input column is absent.
 */
#include "studyfile.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "app/core/cases/turbinecase.h"
#include "app/core/cases/turbinecsv.h"
#include "app/core/text/texts.h"
#include "app/core/text/shortestnumber.h"

namespace quorix {

namespace {

// The batch's name of the column holding a row's formulation.
constexpr std::string_view kFormulationColumn = "formulation";
// Stripped from the start of a read so that the first header name matches.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string NumberText(double value)
{
    char text[kShortestNumberRoom];
    // The buffer holds the text; WriteShortestNumber returns its end, which bounds the string.
    return std::string(text, WriteShortestNumber(text, value));
}

// The inputs as the press read them (after the inlet limits), in the units,
// the flow or the power blank as the batch wants it: read back, they give the same case.
std::array<std::string, 6> InputTexts(const TurbineInputs& in, const UnitSystem& units)
{
    // Each value from base units into the chosen ones; the efficiency has no unit.
    const auto text = [&](Quantity quantity, double value) { return NumberText(units.FromBase(quantity, value)); };
    return {text(Quantity::Pressure, in.p1),
            text(Quantity::Temperature, in.T1),
            text(Quantity::Pressure, in.p2),
            NumberText(in.efis),
            in.powerGiven ? std::string() : text(Quantity::MassFlow, in.mvap),
            in.powerGiven ? text(Quantity::Power, in.W) : std::string()};
}

CaseTexts Views(const std::array<std::string, 6>& texts)
{
    CaseTexts views;
    std::copy(texts.begin(), texts.end(), views.begin());
    return views;
}

// The fields of one CSV line: quoted ones unquoted, their doubled quotes single.
std::vector<std::string> SplitCsvLine(std::string_view line)
{
    // Starts with one empty field: an empty line gives one empty field, and "a,,b" gives "a", ""
    // and "b".
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote inside quotes is one quote: "a""b" gives a"b.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"') {
            // A quote anywhere outside quoting opens it, so commas after it stay in the field.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // CRLF line ends read as LF ones.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        // A last line without a newline ends the loop after its own text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}  // namespace

std::string StudyCsv(std::span<const StudyCase> cases, const UnitSystem& units)
{
    // Both formulations take IF97's columns, whose formulation column names each row's.
    const Formulation first = cases.empty() ? Formulation::Kkh1969 : cases.front().formulation;
    const bool mixed = std::ranges::any_of(cases, [&](const StudyCase& c) { return c.formulation != first; });
    // Any case differing from the first makes every row use IF97's columns.
    const Formulation formulation = mixed ? Formulation::If97 : first;
    std::string csv = TurbineCsvHeader(formulation, CaseUnitsOf(units), units);
    for (const StudyCase& study : cases) {
        if (study.outcome) {
            const std::array<std::string, 6> texts = InputTexts(study.outcome->inputs, units);
            // The inputs go as texts, so the run only needs the result.
            AppendTurbineCsvRow(csv, Views(texts), TurbineRun{{}, study.outcome->result}, units, formulation);
        } else {
            // A file's own error, when there is one, is written rather than the case's.
            AppendFailedCsvRow(csv, Views(study.inputTexts), study.fileError.empty() ? study.error : study.fileError,
                               study.formulation, formulation);
        }
    }
    return csv;
}

std::vector<StudyRow> ReadStudy(std::string_view text)
{
    if (text.starts_with(kUtf8ByteOrderMark))
        text.remove_prefix(kUtf8ByteOrderMark.size());
    const std::vector<std::string_view> lines = Lines(text);
    // With no lines the header is empty, and the first input column's absence throws below.
    const std::vector<std::string> header = lines.empty() ? std::vector<std::string>{} : SplitCsvLine(lines.front());
    const auto columnOf = [&](std::string_view name) -> std::optional<std::size_t> {
        const auto found = std::ranges::find(header, name);
        if (found == header.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - header.begin());
    };
    // Each input's first column, in any unit of its kind: "p1_bar", "p1_psia".
    std::array<std::optional<std::size_t>, 6> found{};
    CaseUnits units{};
    for (std::size_t i = 0; i < header.size(); ++i) {
        const auto column = InputColumnOf(header[i]);
        // Later columns of the same input are ignored: p1_bar then p1_psia reads p1_bar.
        if (column && !found[column->first]) {
            found[column->first] = i;
            units[column->first] = column->second;
        }
    }
    std::array<std::size_t, 6> inputColumns{};
    for (std::size_t i = 0; i < inputColumns.size(); ++i) {
        if (!found[i])
            throw StudyError(FillText(Text(TextId::StudyMissingColumn), {kCaseColumnNames[i]}));
        inputColumns[i] = *found[i];
    }
    const std::optional<std::size_t> formulationColumn = columnOf(kFormulationColumn);

    std::vector<StudyRow> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Blank lines are skipped, whatever their place.
        if (lines[i].empty())
            continue;
        const std::vector<std::string> fields = SplitCsvLine(lines[i]);
        // A short line reads its missing columns as empty texts.
        const auto field = [&](std::size_t column) { return column < fields.size() ? fields[column] : std::string(); };
        StudyRow row;
        row.units = units;
        for (std::size_t k = 0; k < inputColumns.size(); ++k)
            row.inputs[k] = field(inputColumns[k]);
        if (formulationColumn)
            row.formulation = FormulationNamed(field(*formulationColumn)).value_or(Formulation::Kkh1969);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quorix
