// The batch command on any input, with each formulation: it ends in a
// summary or refuses a wrong header, never crashes or hangs, and its output
// holds one row per case, in input order, each with the header's columns,
// the case's six fields echoed, and either finite results with an empty
// error or empty results with one; with IF97 the formulation column names
// it in every row.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/arguments.h"
#include "app/cli/batch.h"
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

// The input's lines as the batch reads them: split at '\n', one trailing
// '\r' dropped.
std::vector<std::string> InputLines(std::string_view input)
{
    std::vector<std::string> lines;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string line(input.substr(0, end));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    return lines;
}

// Where the input columns stand and in what units, when the line is a
// header (in any units, any order, among other columns).
std::optional<quorix::CaseHeader> HeaderOf(std::string line)
{
    if (line.starts_with(kByteOrderMark))
        line.erase(0, kByteOrderMark.size());
    return quorix::CaseHeaderOf(line);
}

// The fields of a case line, as written: split at commas, except within a
// field that begins with a quote, up to its closing quote (doubled quotes
// inside it are no closing one).
Record SplitCase(std::string_view line)
{
    Record fields;
    std::size_t i = 0;
    for (;;) {
        std::string field;
        bool quoted = i < line.size() && line[i] == '"';
        if (quoted)
            field += line[i++];
        for (; i < line.size() && (quoted || line[i] != ','); ++i) {
            if (quoted && line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"')
                    field += line[i++];
                else
                    quoted = false;
            }
            field += line[i];
        }
        fields.push_back(std::move(field));
        if (i == line.size())
            return fields;
        ++i;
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

void CheckRow(const Record& row, const std::string& line, const quorix::CaseHeader& header,
              std::size_t columns, std::size_t formulationColumn)
{
    Check(row.size() == columns);
    const Record fields = SplitCase(line);
    for (std::size_t k = 0; k < kInputColumns; ++k) {
        const std::size_t at = header.positions[k];
        Check(row[k] == (at < fields.size() ? fields[at] : ""));
    }
    const std::string& error = row.back();
    if (fields.size() != header.fields)
        Check(error == "expected " + std::to_string(header.fields) + " fields and found " +
                           std::to_string(fields.size()));
    for (std::size_t k = kInputColumns; k + 1 < columns; ++k) {
        if (k == formulationColumn)
            Check(row[k] == "IF97");
        else
            Check(error.empty() ? IsFiniteNumber(row[k]) : row[k].empty());
    }
}

void RunWith(std::string_view input, quorix::Formulation formulation)
{
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    const std::vector<std::string> lines = InputLines(input);
    const auto found = lines.empty() ? std::nullopt : HeaderOf(lines.front());
    const bool header = found.has_value();
    quorix::cli::BatchSummary summary;
    try {
        summary = quorix::cli::RunBatch(in, out, 1, formulation);
    } catch (const quorix::cli::UsageError&) {
        Check(!header && out.str().empty());
        return;
    }
    Check(header);
    const quorix::CaseUnits* units = &found->units;

    std::vector<std::string> cases;
    for (std::size_t k = 1; k < lines.size(); ++k)
        if (!lines[k].empty())
            cases.push_back(lines[k]);
    const std::vector<Record> records = OutputRecords(out.str());
    Check(!records.empty());
    Check(out.str().starts_with(
        quorix::TurbineCsvHeader(formulation, *units, quorix::cli::ResultUnitsOfInputs(*units))));
    Check(records.size() == cases.size() + 1);
    Check(summary.cases == cases.size());
    const Record& names = records.front();
    const std::size_t formulationColumn =
        formulation == quorix::Formulation::If97 ? names.size() - 2 : names.size();
    Check(formulationColumn == names.size() || names[formulationColumn] == "formulation");
    std::size_t failed = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        CheckRow(records[k + 1], cases[k], *found, names.size(), formulationColumn);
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
