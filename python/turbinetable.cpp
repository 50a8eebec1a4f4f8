/*
 * Calculates the rows of a table. CalculateTable divides a block of cases among worker threads.
 * Each worker runs its cases through the batch's row runner, reading the flat input columns via
 * NumberCells. It writes figures through the output pointers, or NaN and region 0 when the failure
 * is a classified case failure. Each worker collects its failures and held property-library
 * diagnostics locally and merges them under one mutex. Sorting afterwards puts failures in
 * ascending case order and diagnostics in part order, whatever the thread scheduling. FiniteNumber
 * and RunTurbineNumbers refuse NaN and infinities with the number-text error.
 */
#include "turbinetable.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/caserow.h"
#include "app/core/cases/caseworkers.h"
#include "app/core/text/numbertext.h"
#include "fpcontrol.h"
#include "steam/diagnostics.h"

namespace quorix::python {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void WriteResults(const TableColumns& columns, std::size_t i, const TurbineRun& run)
{
    // The window's units skip the conversion as a whole, as the batch's rows do.
    const bool convert = columns.units != UnitSystem{};
    std::size_t number = 0;
    for (std::size_t s = 0; s < kTurbineStates.size(); ++s) {
        StateFigures figures = TurbineStateFigures(run.result, kTurbineStates[s]);
        if (convert)
            figures = InUnits(figures, columns.units);
        for (const StateQuantity& quantity : kStateQuantities)
            columns.numbers[number++][i] = figures.*quantity.member;
        columns.regions[s][i] = figures.region;
        // The IF97 region pointer is null unless the layout has that column.
        if (columns.if97Regions[s] != nullptr)
            columns.if97Regions[s][i] = figures.if97Region;
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        columns.numbers[number++][i] =
            convert ? columns.units.FromBase(quantity.quantity, run.result.*quantity.member) : run.result.*quantity.member;
    for (std::size_t k = 0; k < kPerformanceResults; ++k)
        if (columns.performance[k] != nullptr)
            columns.performance[k][i] = PerformanceResult(k, run, columns.units);
}

void WriteFailed(const TableColumns& columns, std::size_t i)
{
    // Every number column gets NaN and every region gets 0; a performance column gets NaN only if
    // it is present.
    for (double* column : columns.numbers)
        column[i] = kNaN;
    for (double* column : columns.performance)
        if (column != nullptr)
            column[i] = kNaN;
    for (std::size_t s = 0; s < kTurbineStates.size(); ++s) {
        columns.regions[s][i] = 0;
        if (columns.if97Regions[s] != nullptr)
            columns.if97Regions[s][i] = 0;
    }
}

// A case's numbers as the batch's row cells: NaN, or a column not given, blank.
class NumberCells final : public CaseCells {
public:
    NumberCells(const TableColumns& columns, std::size_t i) : columns_(columns), i_(i) {}
    // A cell is given only if its column is held and the value is not NaN, because NaN stands for
    // a blank batch field.
    bool Given(CaseColumn column) const override
    {
        return columns_.inputs[column] != nullptr && !std::isnan(columns_.inputs[column][i_]);
    }
    double Read(CaseColumn column) const override
    {
        // A NaN or absent cell throws NumberTextError("nan") through FiniteNumber, and
        // CalculateCase then handles the exception.
        return FiniteNumber(columns_.inputs[column] != nullptr ? columns_.inputs[column][i_] : kNaN);
    }

private:
    const TableColumns& columns_;
    std::size_t i_;
};

void CalculateCase(const TableColumns& columns, std::size_t i, std::vector<FailedCase>& failures)
{
    try {
        WriteResults(columns, i,
                     RunCaseCells(NumberCells(columns, i), columns.given, columns.formulation,
                                  CaseUnitsOf(columns.units), columns.units));
    } catch (const std::exception& e) {
        // Exceptions that ClassifyFailure does not recognise are rethrown out of the worker
        // instead of being recorded against the case.
        std::optional<CaseFailure> failure = ClassifyFailure(e, columns.units);
        if (!failure)
            throw;
        WriteFailed(columns, i);
        failures.push_back({i, std::move(failure->message)});
    }
}

}  // namespace

double FiniteNumber(double value)
{
    // NaN reports as "nan", +inf as "inf" and -inf as "-inf".
    if (std::isnan(value))
        throw NumberTextError("nan");
    if (std::isinf(value))
        throw NumberTextError(value > 0 ? "inf" : "-inf");
    return value;
}

TurbineRun RunTurbineNumbers(double p1_bar, InletGiven inlet, double inletValue, double p2_bar, double efis,
                             double flowOrPower, bool powerGiven, Formulation formulation,
                             const UnitSystem& resultUnits, const std::optional<ElectricInputs>& electric)
{
    TurbineInputs inputs;
    inputs.p1 = FiniteNumber(p1_bar);
    inputs.inlet = inlet;
    // InletInput selects the field that matches inlet, so inletValue lands in T1, h1 or x1.
    InletInput(inputs) = FiniteNumber(inletValue);
    inputs.p2 = FiniteNumber(p2_bar);
    inputs.efis = FiniteNumber(efis);
    inputs.powerGiven = powerGiven;
    (powerGiven ? inputs.W : inputs.mvap) = FiniteNumber(flowOrPower);
    inputs.formulation = formulation;
    inputs.electric = electric;
    return RunTurbine(inputs, resultUnits);
}

TableOutcome CalculateTable(const TableColumns& columns, std::size_t first, std::size_t last, unsigned threads)
{
    std::mutex mutex;
    TableOutcome outcome;
    std::vector<std::pair<std::size_t, std::vector<std::string>>> linesFrom;  // by a part's first case
    // Part bounds are relative to the block, so case i is first + begin onward; at least one
    // thread is always requested.
    CalculateCases(last - first, std::max(threads, 1u), [&](std::size_t begin, std::size_t end) {
        // The floating-point control and the held diagnostics are set up on each worker's own
        // thread.
        const DefaultFloatingPointControl control;
        steam::HeldDiagnostics held;
        std::vector<FailedCase> found;
        for (std::size_t i = first + begin; i < first + end; ++i)
            CalculateCase(columns, i, found);
        std::vector<std::string> lines = held.Take();
        // A part with no failures and no lines returns without taking the lock.
        if (found.empty() && lines.empty())
            return;
        const std::lock_guard lock(mutex);
        outcome.failures.insert(outcome.failures.end(), std::make_move_iterator(found.begin()),
                                std::make_move_iterator(found.end()));
        // Lines are keyed by their part's first case so that the sort below restores case order.
        linesFrom.emplace_back(begin, std::move(lines));
    });
    std::sort(outcome.failures.begin(), outcome.failures.end(),
              [](const FailedCase& a, const FailedCase& b) { return a.index < b.index; });
    std::sort(linesFrom.begin(), linesFrom.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [begin, lines] : linesFrom)
        outcome.diagnostics.insert(outcome.diagnostics.end(), std::make_move_iterator(lines.begin()),
                                   std::make_move_iterator(lines.end()));
    return outcome;
}

}  // namespace quorix::python
