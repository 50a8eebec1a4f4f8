#include "batch.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arguments.h"
#include "failure.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/caseworkers.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/cases/turbinecsv.h"

namespace quorix::cli {

namespace {

constexpr std::size_t kChunkCases = 2048;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct CaseRow {
    std::string text;  // the output row, with its newline
    bool failed = false;
};

std::string InputHeader()
{
    std::string header;
    for (const std::string_view name : kCaseColumnNames)
        header.append(header.empty() ? "" : ",").append(name);
    return header;
}

void DropCarriageReturn(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

// The input columns' places and units, which the header names.
CaseHeader ReadHeader(std::istream& in)
{
    std::string line;
    std::getline(in, line);
    DropCarriageReturn(line);
    if (line.starts_with(kUtf8ByteOrderMark))
        line.erase(0, kUtf8ByteOrderMark.size());
    const auto header = CaseHeaderOf(line);
    if (!header)
        throw UsageError("batch input must begin with the header line " + InputHeader());
    return *header;
}

// The input fields of a row, taken where the header has them, and the
// number of fields in all.
struct SplitRow {
    CaseTexts texts{};
    std::size_t count = 0;
};

// A quoted field (a saved study's error message) may hold commas.
std::size_t FieldEnd(std::string_view line, std::size_t start)
{
    std::size_t at = start;
    if (at < line.size() && line[at] == '"') {
        at = line.find('"', at + 1);
        while (at != std::string_view::npos && at + 1 < line.size() && line[at + 1] == '"')
            at = line.find('"', at + 2);
        if (at == std::string_view::npos)
            return std::string_view::npos;
    }
    return line.find(',', at);
}

SplitRow SplitFields(std::string_view line, const CaseHeader& header)
{
    SplitRow row;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = FieldEnd(line, start);
        for (std::size_t i = 0; i < row.texts.size(); ++i)
            if (header.positions[i] == row.count)
                row.texts[i] = line.substr(start, comma - start);
        ++row.count;
        if (comma == std::string_view::npos)
            return row;
        start = comma + 1;
    }
}

TurbineRun CalculateCase(const SplitRow& row, std::size_t fields, const BatchUnits& units, Formulation formulation)
{
    if (row.count != fields)
        throw CaseError("expected " + std::to_string(fields) + " fields and found " +
                        std::to_string(row.count));
    return RunCaseTexts(row.texts, formulation, units.inputs);
}

// Rewrites the row in place, so its storage serves chunk after chunk.
void CalculateRow(std::string_view line, CaseRow& row, const CaseHeader& header, const BatchUnits& units,
                  Formulation formulation)
{
    const SplitRow split = SplitFields(line, header);
    row.text.clear();
    row.failed = false;
    try {
        AppendTurbineCsvRow(row.text, split.texts, CalculateCase(split, header.fields, units, formulation), units.results);
    } catch (const std::exception& e) {
        const std::optional<CaseFailure> failure = ClassifyFailure(e, units.results);
        if (!failure)
            throw;
        row.text.clear();
        AppendFailedCsvRow(row.text, split.texts, failure->message, formulation);
        row.failed = true;
    }
}

// Up to kChunkCases cases, their rows, and the threads calculating them.
struct Chunk {
    std::vector<std::string> lines = std::vector<std::string>(kChunkCases);
    std::vector<CaseRow> rows = std::vector<CaseRow>(kChunkCases);
    std::size_t count = 0;
    Formulation formulation = Formulation::Kkh1969;
    CaseHeader header;
    BatchUnits units;
    std::optional<CaseWorkers> workers;  // last: joined before the rest goes
};

// Fills the chunk with up to kChunkCases non-empty lines.
void ReadChunk(std::istream& in, Chunk& chunk)
{
    chunk.count = 0;
    while (chunk.count < chunk.lines.size() && std::getline(in, chunk.lines[chunk.count])) {
        DropCarriageReturn(chunk.lines[chunk.count]);
        if (!chunk.lines[chunk.count].empty())
            ++chunk.count;
    }
    if (in.bad())
        throw std::runtime_error("cannot read the batch input");
}

// Each case depends on its line alone, so the rows are the same for any
// thread count.
void StartCalculation(Chunk& chunk, unsigned threads)
{
    chunk.workers.emplace(chunk.count, threads, [&chunk](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            CalculateRow(chunk.lines[i], chunk.rows[i], chunk.header, chunk.units, chunk.formulation);
    });
}

// Joins the chunk's threads and rethrows what none of its cases caught.
void FinishCalculation(Chunk& chunk)
{
    chunk.workers->Finish();
    chunk.workers.reset();
}

void WriteRows(std::ostream& out, const Chunk& chunk, BatchSummary& summary)
{
    for (std::size_t i = 0; i < chunk.count; ++i) {
        out << chunk.rows[i].text;
        CheckWritten(out);  // the reader has gone: stop calculating
        summary.failed += chunk.rows[i].failed;
    }
    summary.cases += chunk.count;
}

}  // namespace

// Two chunks take turns: while one is calculated, the rows of the other are
// written and its next lines read, so the reading and writing thread never
// holds up the calculation.
BatchSummary RunBatch(std::istream& in, std::ostream& out, unsigned threads, Formulation formulation,
                      const std::optional<UnitSystem>& units)
{
    const CaseHeader header = ReadHeader(in);
    const CaseUnits inputUnits = header.units;
    const BatchUnits batchUnits{inputUnits, units.value_or(ResultUnitsOfInputs(inputUnits))};
    out << TurbineCsvHeader(formulation, batchUnits.inputs, batchUnits.results);
    Chunk chunks[2];
    for (Chunk& chunk : chunks) {
        chunk.formulation = formulation;
        chunk.header = header;
        chunk.units = batchUnits;
    }
    Chunk* calculating = &chunks[0];
    Chunk* other = &chunks[1];
    ReadChunk(in, *calculating);
    StartCalculation(*calculating, threads);
    BatchSummary summary;
    while (calculating->count > 0) {
        ReadChunk(in, *other);
        FinishCalculation(*calculating);
        StartCalculation(*other, threads);
        WriteRows(out, *calculating, summary);
        std::swap(calculating, other);
    }
    return summary;
}

UnitSystem ResultUnitsOfInputs(const CaseUnits& inputs)
{
    const auto holdsInputs = [&](const UnitPreset& preset) {
        return std::ranges::all_of(inputs, [&](Unit unit) { return preset.system[UnitOf(unit).quantity] == unit; });
    };
    // p1's pressure unit stands for p2's too.
    const auto found = std::ranges::find_if(kUnitPresets, holdsInputs);
    UnitSystem units = found != kUnitPresets.end() ? found->system : UnitSystem{};
    for (std::size_t column : {kP1Column, kT1Column, kFlowColumn, kPowerColumn})
        units[kCaseColumnQuantities[column]] = inputs[column];
    return units;
}

}  // namespace quorix::cli
