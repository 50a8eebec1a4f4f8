#include "app/core/output/studyfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

#include "app/core/cases/csv.h"
#include "app/core/cases/statefigures.h"
#include "app/core/cases/turbinecsv.h"
#include "app/core/output/wholefile.h"
#include "app/core/text/shortestnumber.h"

namespace quorix {

namespace {

// The inputs as the press read them (after the inlet limits), in the units,
// the inlet by the property given, the flow or the power blank as the batch
// wants it: read back, they give the same case.
StudyInputTexts InputTexts(const TurbineInputs& in, const UnitSystem& units)
{
    const auto text = [&](Quantity quantity, double value) { return ShortestNumber(units.FromBase(quantity, value)); };
    StudyInputTexts texts = {text(Quantity::Pressure, in.p1),
                             std::string(),
                             text(Quantity::Pressure, in.p2),
                             ShortestNumber(in.efis),
                             in.powerGiven ? std::string() : text(Quantity::MassFlow, in.mvap),
                             in.powerGiven ? text(Quantity::Power, in.W) : std::string()};
    const CaseColumn inlet = InletColumn(in.inlet);
    texts[inlet] = text(kCaseColumnQuantities[inlet], InletInput(in));
    return texts;
}

CaseTexts Views(const StudyInputTexts& texts)
{
    CaseTexts views;
    std::copy(texts.begin(), texts.end(), views.begin());
    return views;
}

// The six input columns, and h1 or x1 when a case gives its inlet so, or a
// failed case was read with the column: a study of inlets by T1 alone is
// written as it always was.
CaseColumnSet StudyInputColumns(std::span<const StudyCase> cases)
{
    CaseColumnSet columns = kClassicColumns;
    for (const StudyCase& study : cases) {
        if (study.outcome) {
            columns[InletColumn(study.outcome->inputs.inlet)] = true;
        } else {
            for (const CaseColumn column : {kH1Column, kX1Column})
                columns[column] = columns[column] || study.failure->columns[column];
        }
    }
    return columns;
}

// The rows go to the file in pieces of about this size.
constexpr std::size_t kPieceBytes = 1 << 16;

// IF97's columns, in which each row names its formulation, for cases of
// both formulations, or with a case that failed on its formulation cell
// (which it writes back); otherwise the formulation's own.
Formulation StudyCsvColumns(std::span<const StudyCase> cases)
{
    const Formulation first = cases.empty() ? Formulation::Kkh1969 : cases.front().formulation;
    const bool namesEach = std::ranges::any_of(cases, [&](const StudyCase& c) {
        return c.formulation != first || (c.failure && !FormulationNamed(c.failure->formulationCell));
    });
    return namesEach ? Formulation::If97 : first;
}

}  // namespace

std::string StudyCsv(std::span<const StudyCase> cases, const UnitSystem& units)
{
    std::string csv;
    WriteStudyCsv(cases, units, [&csv](std::string_view piece) { csv += piece; });
    return csv;
}

void WriteStudyCsv(std::span<const StudyCase> cases, const UnitSystem& tableUnits, const ByteSink& write)
{
    UnitSystem units = tableUnits;
    units[Quantity::Pressure] = AbsoluteUnit(units[Quantity::Pressure]);
    const bool gauge = units != tableUnits;
    StudyInputTexts absolute;  // a failed case's texts, typed in gauge pressures
    const Formulation columns = StudyCsvColumns(cases);
    const CaseColumnSet inputColumns = StudyInputColumns(cases);
    std::string piece = TurbineCsvHeader(columns, CaseUnitsOf(units), units, inputColumns);
    for (const StudyCase& study : cases) {
        if (study.outcome) {
            const StudyInputTexts texts = InputTexts(study.outcome->inputs, units);
            TurbineRun run;
            run.result = study.outcome->result;
            AppendTurbineCsvRow(piece, Views(texts), run, units, columns, inputColumns);
        } else {
            const StudyFailure& failure = *study.failure;
            const CaseTexts texts =
                gauge ? Views(absolute = InputTextsIn(failure.inputs, CaseUnitsOf(tableUnits), CaseUnitsOf(units)))
                      : Views(failure.inputs);
            AppendFailedCsvRow(piece, texts, failure.fileError, failure.formulationCell, columns, inputColumns);
        }
        if (piece.size() >= kPieceBytes) {
            write(piece);
            piece.clear();
        }
    }
    write(piece);
}

void WriteStudyFile(const std::string& path, std::span<const StudyCase> cases, const UnitSystem& units)
{
    try {
        WriteWholeFile(path, [&](const ByteSink& write) { WriteStudyCsv(cases, units, write); });
    } catch (const FileWriteError& e) {
        throw StudyError(e.what());
    }
}

StudyRows ReadStudy(std::istream& in)
{
    CsvReader reader(in);
    CsvRecord record;
    const bool read = reader.Read(record);
    if (read && record.Fault() != CsvFault::None)
        throw StudyError(CsvFaultMessage(record));
    const std::vector<std::string_view> names = read ? record.Fields() : std::vector<std::string_view>{};
    CaseHeader header;
    try {
        header = CaseHeaderOf(names);
    } catch (const CsvError& e) {
        throw StudyError(e.what());
    }
    StudyRows rows;
    while (reader.Read(record)) {
        if (record.Fault() != CsvFault::None)
            throw StudyError(CsvFaultMessage(record));
        const auto field = [&](std::size_t column) {
            return column < record.size() ? std::string(record[column]) : std::string();
        };
        StudyRow row;
        row.units = header.units;
        std::copy_n(header.columns.begin(), kTurbineColumnCount, row.columns.begin());
        for (std::size_t k = 0; k < row.inputs.size(); ++k)
            row.inputs[k] = field(header.positions[k]);
        if (header.formulation) {
            row.formulationCell = field(*header.formulation);
            row.formulation = FormulationNamed(row.formulationCell).value_or(Formulation::Kkh1969);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

StudyRows ReadStudyFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw StudyError(std::strerror(errno));
    file.exceptions(std::ios::badbit);
    try {
        return ReadStudy(file);
    } catch (const std::ios_base::failure& e) {
        throw StudyError(e.code().message());
    }
}

}  // namespace quorix
