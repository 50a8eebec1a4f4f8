#include "batch.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arguments.h"
#include "failure.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/caseworkers.h"
#include "app/core/cases/csv.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/cases/turbinecsv.h"

namespace quorix::cli {

namespace {

constexpr std::size_t kChunkCases = 2048;

struct CaseRow {
    std::string text;  // the output row, with its newline
    bool failed = false;
};

std::string InputHeader()
{
    std::string header;
    for (const std::string_view name : std::span(kCaseColumnNames).first<kTurbineColumnCount>())
        header.append(header.empty() ? "" : ",").append(name);
    return header;
}

// The input columns' places and units, which the header names.
CaseHeader ReadHeader(CsvReader& reader)
{
    CsvRecord header;
    const std::string missing = "batch input must begin with the header line " + InputHeader();
    if (!reader.Read(header))
        throw UsageError(missing);
    if (header.Fault() != CsvFault::None)
        throw UsageError(CsvFaultMessage(header));
    try {
        return CaseHeaderOf(header.Fields());
    } catch (const MissingInputError&) {
        throw UsageError(missing);
    } catch (const CsvError& e) {
        throw UsageError(e.what());
    }
}

// The input fields of a record, taken where the header has them (none where
// it has no such column).
CaseTexts InputFields(const CsvRecord& record, const CaseHeader& header)
{
    CaseTexts texts{};
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (header.positions[i] < record.size())
            texts[i] = record[header.positions[i]];
    return texts;
}

void CheckFieldCount(const CsvRecord& record, std::size_t fields)
{
    if (record.Fault() != CsvFault::None)
        throw CaseError(CsvFaultMessage(record));
    if (record.size() != fields)
        throw CaseError("expected " + std::to_string(fields) + " fields and found " +
                        std::to_string(record.size()));
}

// The rows' own formulation, if the header has the column, else the given one.
std::string_view FormulationCell(const CsvRecord& record, const CaseHeader& header)
{
    return header.formulation && *header.formulation < record.size() ? record[*header.formulation]
                                                                       : std::string_view();
}

// The input, the formulation and the results, in the batch's columns, for every row.
struct RowLayout {
    CaseHeader header;
    BatchUnits units;
    Formulation formulation = Formulation::Kkh1969;  // of a row without its own
    Formulation columns = Formulation::Kkh1969;      // IF97's when rows may differ
};

// Rewrites the row in place, so its storage serves chunk after chunk.
void CalculateRow(const CsvRecord& record, CaseRow& row, const RowLayout& layout)
{
    const CaseTexts texts = InputFields(record, layout.header);
    Formulation formulation = layout.formulation;
    row.text.clear();
    row.failed = false;
    try {
        CheckFieldCount(record, layout.header.fields);
        formulation = RowFormulation(FormulationCell(record, layout.header), formulation);
        const TurbineRun run = RunCaseTexts(texts, formulation, layout.units.inputs, kDecimalPoint,
                                            layout.units.results, layout.header.columns);
        AppendTurbineCsvRow(row.text, texts, run, layout.units.results, layout.columns, layout.header.columns);
    } catch (const std::exception& e) {
        const std::optional<CaseFailure> failure = ClassifyFailure(e, layout.units.results);
        if (!failure)
            throw;
        row.text.clear();
        AppendFailedCsvRow(row.text, texts, failure->message, FailedRowFormulation(e, formulation), layout.columns,
                           layout.header.columns);
        row.failed = true;
    }
}

// Up to kChunkCases cases, their rows, and the threads calculating them.
struct Chunk {
    std::vector<CsvRecord> records = std::vector<CsvRecord>(kChunkCases);
    std::vector<CaseRow> rows = std::vector<CaseRow>(kChunkCases);
    std::size_t count = 0;
    RowLayout layout;
    std::optional<CaseWorkers> workers;  // last: joined before the rest goes
};

// Fills the chunk with up to kChunkCases records.
void ReadChunk(std::istream& in, CsvReader& reader, Chunk& chunk)
{
    chunk.count = 0;
    while (chunk.count < chunk.records.size() && reader.Read(chunk.records[chunk.count]))
        ++chunk.count;
    if (in.bad())
        throw std::runtime_error("cannot read the batch input");
}

// Each case depends on its record alone, so the rows are the same for any
// thread count.
void StartCalculation(Chunk& chunk, unsigned threads)
{
    chunk.workers.emplace(chunk.count, threads, [&chunk](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            CalculateRow(chunk.records[i], chunk.rows[i], chunk.layout);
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
// written and its next records read, so the reading and writing thread never
// holds up the calculation.
BatchSummary RunBatch(std::istream& in, std::ostream& out, unsigned threads, Formulation formulation,
                      const std::optional<UnitSystem>& units, double atmosphere)
{
    CsvReader reader(in);
    RowLayout layout;
    layout.header = ReadHeader(reader);
    layout.units = BatchUnitsOf(layout.header, units, atmosphere);
    layout.formulation = formulation;
    // Rows naming their formulation may name either: IF97's columns, each row naming its own,
    // as a saved study of both formulations has them.
    layout.columns = layout.header.formulation ? Formulation::If97 : formulation;
    out << TurbineCsvHeader(layout.columns, layout.units.inputs, layout.units.results, layout.header.columns);
    Chunk chunks[2];
    for (Chunk& chunk : chunks)
        chunk.layout = layout;
    Chunk* calculating = &chunks[0];
    Chunk* other = &chunks[1];
    ReadChunk(in, reader, *calculating);
    StartCalculation(*calculating, threads);
    BatchSummary summary;
    while (calculating->count > 0) {
        ReadChunk(in, reader, *other);
        FinishCalculation(*calculating);
        StartCalculation(*other, threads);
        WriteRows(out, *calculating, summary);
        std::swap(calculating, other);
    }
    return summary;
}

BatchUnits BatchUnitsOf(const CaseHeader& header, const std::optional<UnitSystem>& units, double atmosphere)
{
    CaseColumnSet inHeader{};
    for (std::size_t column = 0; column < inHeader.size(); ++column)
        inHeader[column] = header.positions[column] != kNoColumn;
    BatchUnits found{header.units, units.value_or(ResultUnitsOfInputs(header.units, inHeader))};
    found.inputs.atmosphere = found.results.atmosphere = atmosphere;
    // A t1 column that h1 or x1 stood for is written in the results' unit.
    if (!inHeader[kT1Column])
        found.inputs[kT1Column] = found.results[Quantity::Temperature];
    return found;
}

UnitSystem ResultUnitsOfInputs(const CaseUnits& inputs, const CaseColumnSet& columns)
{
    const auto holdsInputs = [&](const UnitPreset& preset) {
        for (std::size_t column = 0; column < inputs.size(); ++column)
            if (columns[column] && preset.system[UnitOf(inputs[column]).quantity] != inputs[column])
                return false;
        return true;
    };
    // p1's pressure unit stands for p2's too.
    const auto found = std::ranges::find_if(kUnitPresets, holdsInputs);
    UnitSystem units = found != kUnitPresets.end() ? found->system : UnitSystem{};
    units.atmosphere = inputs.atmosphere;
    for (std::size_t column : {kP1Column, kT1Column, kFlowColumn, kPowerColumn, kH1Column})
        if (columns[column])
            units[kCaseColumnQuantities[column]] = inputs[column];
    return units;
}

}  // namespace quorix::cli
