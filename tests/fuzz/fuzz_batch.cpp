// The batch command on any input, with each formulation: it ends in a
// summary or refuses a wrong header, never crashes or hangs, and its output
// holds one row per case, in input order, each with the header's columns,
// the case's six fields echoed, and either finite results with an empty
// error or empty results with one (always one for a case with a malformed
// quote); with IF97 the formulation column names it in every row. The
// input is read here as RFC 4180 has it, apart from the batch's reader.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/arguments.h"
#include "app/cli/batch.h"
#include "app/core/cases/csv.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/cases/turbinecsv.h"
#include "steam/diagnostics.h"

namespace {

using Record = std::vector<std::string>;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kInputColumns = quorix::kCaseColumnNames.size();

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Silence(std::string_view) {}

// A record of the input as RFC 4180 has it, and whether a quote in it is
// malformed (text after a closing quote, or a quote never closed).
struct InputRecord {
    Record fields;
    bool malformed = false;
};

// The input's records: a byte-order mark at the start skipped, records
// ending in LF, CRLF or the input's end, empty lines skipped; a quote
// begins a quoted field only as its first character.
std::vector<InputRecord> InputRecords(std::string_view input)
{
    if (input.starts_with(kByteOrderMark))
        input.remove_prefix(kByteOrderMark.size());
    // A line break here: LF, or a CR before an LF or the input's end.
    const auto lineBreakAt = [&](std::size_t i) {
        return input[i] == '\n' || (input[i] == '\r' && (i + 1 == input.size() || input[i + 1] == '\n'));
    };
    std::vector<InputRecord> records;
    std::size_t i = 0;
    while (i < input.size()) {
        if (lineBreakAt(i)) {  // an empty line
            i += input[i] == '\r' ? 2 : 1;
            continue;
        }
        InputRecord record;
        std::string field;
        enum { Start, Plain, Quoted, Closed } state = Start;
        for (; i < input.size(); ++i) {
            const char c = input[i];
            if (state != Quoted && lineBreakAt(i)) {
                i += c == '\r' ? 2 : 1;
                break;
            }
            if (state == Quoted) {
                if (c == '"')
                    state = Closed;
                else
                    field += c;
            } else if (c == ',') {
                record.fields.push_back(std::move(field));
                field.clear();
                state = Start;
            } else if (state == Start && c == '"') {
                state = Quoted;
            } else if (state == Closed && c == '"') {
                field += c;
                state = Quoted;
            } else {
                record.malformed |= state == Closed;
                field += c;
                state = Plain;
            }
        }
        record.malformed |= state == Quoted;
        record.fields.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

// Where the input columns stand and in what units, when the record is a
// header (in any units, any order, among other columns).
std::optional<quorix::CaseHeader> HeaderOf(const InputRecord& record)
{
    if (record.malformed)
        return std::nullopt;
    const std::vector<std::string_view> names(record.fields.begin(), record.fields.end());
    try {
        return quorix::CaseHeaderOf(names);
    } catch (const quorix::CsvError&) {
        return std::nullopt;
    }
}

// CSV records of the output: quoted fields may hold commas, quotes
// (doubled) and line breaks. Aborts on a malformed record.
std::vector<Record> OutputRecords(std::string_view text)
{
    std::vector<Record> records;
    std::size_t i = 0;
    while (i < text.size()) {
        Record record;
        for (bool more = true; more;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                for (++i;; ++i) {
                    Check(i < text.size());
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            ++i;
                            break;
                        }
                    } else {
                        field += text[i];
                    }
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n')
                    field += text[i++];
            }
            Check(i < text.size());  // every record ends in a line break
            more = text[i] == ',';
            ++i;
            record.push_back(std::move(field));
        }
        records.push_back(std::move(record));
    }
    return records;
}

bool IsFiniteNumber(const std::string& text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// A row's formulation cell, empty without the column.
std::string_view FormulationCellOf(const InputRecord& input, const quorix::CaseHeader& header)
{
    return header.formulation && *header.formulation < input.fields.size()
               ? std::string_view(input.fields[*header.formulation])
               : std::string_view();
}

// The formulation a row is calculated with: its formulation cell's when the
// header has the column and the cell is not blank (nothing for a cell naming
// none, whose row fails), else the given one.
std::optional<quorix::Formulation> RowFormulationOf(const InputRecord& input, const quorix::CaseHeader& header,
                                                    quorix::Formulation given)
{
    const std::string_view cell = FormulationCellOf(input, header);
    if (cell.find_first_not_of(" \t") == std::string_view::npos)
        return given;
    return quorix::FormulationNamed(cell);
}

void CheckRow(const Record& row, const InputRecord& input, const quorix::CaseHeader& header, const Record& names,
              std::size_t formulationColumn, quorix::Formulation given)
{
    const std::size_t columns = names.size();
    Check(row.size() == columns);
    const Record& fields = input.fields;
    std::size_t echoed = 0;  // the header's input columns, and t1 always
    for (std::size_t k = 0; k < kInputColumns; ++k) {
        if (!header.columns[k])
            continue;
        const std::size_t at = header.positions[k];
        Check(row[echoed++] == (at < fields.size() ? fields[at] : ""));
    }
    const std::string& error = row.back();
    if (input.malformed)
        Check(!error.empty());
    else if (fields.size() != header.fields)
        Check(error == "expected " + std::to_string(header.fields) + " fields and found " +
                           std::to_string(fields.size()));
    const std::optional<quorix::Formulation> formulation = RowFormulationOf(input, header, given);
    if (!formulation)
        Check(!error.empty());
    const bool cellRead = !input.malformed && fields.size() == header.fields;
    // A cell naming no formulation is written back as given.
    const std::string_view written = !cellRead ? quorix::FormulationName(given)  // failed before its cell was read
                                     : formulation ? quorix::FormulationName(*formulation)
                                                   : FormulationCellOf(input, header);
    for (std::size_t k = echoed; k + 1 < columns; ++k) {
        if (k == formulationColumn)
            Check(row[k] == written);
        else if (names[k].ends_with("_if97_region") && row[formulationColumn] != "IF97")
            Check(row[k].empty());
        else if (names[k].ends_with("_x") && formulationColumn < columns && row[formulationColumn] == "IF97" &&
                 error.empty())
            Check(IsFiniteNumber(row[k]) || row[k] == "nan");  // none above the critical pressure
        else if (names[k].starts_with("turbine_steam_rate") || names[k].starts_with("turbine_heat_rate"))
            // Undefined, so left empty, without power (a throttle).
            Check(error.empty() ? row[k].empty() || IsFiniteNumber(row[k]) : row[k].empty());
        else
            Check(error.empty() ? IsFiniteNumber(row[k]) : row[k].empty());
    }
}

void RunWith(std::string_view input, quorix::Formulation formulation)
{
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    const std::vector<InputRecord> inputs = InputRecords(input);
    const auto found = inputs.empty() ? std::nullopt : HeaderOf(inputs.front());
    const bool header = found.has_value();
    quorix::cli::BatchSummary summary;
    try {
        summary = quorix::cli::RunBatch(in, out, 1, formulation);
    } catch (const quorix::cli::UsageError&) {
        Check(!header && out.str().empty());
        return;
    }
    Check(header);
    const quorix::cli::BatchUnits units = quorix::cli::BatchUnitsOf(*found);
    const std::span<const InputRecord> cases = std::span(inputs).subspan(1);
    const std::vector<Record> records = OutputRecords(out.str());
    Check(!records.empty());
    // Rows naming their formulation take IF97's columns.
    const quorix::Formulation columns = found->formulation ? quorix::Formulation::If97 : formulation;
    Check(out.str().starts_with(
        quorix::TurbineCsvHeader(columns, units.inputs, units.results, found->columns)));
    Check(records.size() == cases.size() + 1);
    Check(summary.cases == cases.size());
    const Record& names = records.front();
    const std::size_t formulationColumn =
        columns == quorix::Formulation::If97 ? names.size() - 2 : names.size();
    Check(formulationColumn == names.size() || names[formulationColumn] == "formulation");
    std::size_t failed = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        CheckRow(records[k + 1], cases[k], *found, names, formulationColumn, formulation);
        failed += !records[k + 1].back().empty();
    }
    Check(summary.failed == failed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    steam::SetDiagnosticSink(&Silence);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const quorix::FormulationEntry& entry : quorix::kFormulations)
        RunWith(input, entry.formulation);
    return 0;
}
