// Turbine cases given as numbers instead of texts, calculated as the batch
// command calculates its rows: the same inlet limits, checks, calculation
// and failure messages, on several threads.
#pragma once

#include <optional>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/cases/statefigures.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/cases/turbinecsv.h"

namespace quorix::python {

// The numbers of a case's results, in the order of the batch's columns
// (each state's quantities, then the turbine's); the region codes apart.
inline constexpr std::size_t kResultNumbers =
    kTurbineStates.size() * kStateQuantities.size() + kTurbineQuantities.size();

// Refuses a NaN or an infinity as the number reader refuses its text
// ("nan", "inf", "-inf"), so that a case reads as the batch row that
// Python's repr of its numbers would make.
double FiniteNumber(double value);

// One case. inletValue is the inlet's temperature in °C, enthalpy in kJ/kg
// or quality, as inlet says; flowOrPower is the flow in kg/s, or the power
// in kW when powerGiven. Non-finite numbers are refused in the batch's
// order (p1, the inlet's, p2, efis, then the flow or the power); a result
// not finite in resultUnits fails as an overflow (RunTurbine).
TurbineRun RunTurbineNumbers(double p1_bar, InletGiven inlet, double inletValue, double p2_bar, double efis,
                             double flowOrPower, bool powerGiven, Formulation formulation,
                             const UnitSystem& resultUnits, const std::optional<ElectricInputs>& electric = std::nullopt);

// Columns of `count` cases, each a contiguous array. An input's columns
// are in the batch's order, in the window's units, those of the optional
// columns not `given` null; a NaN is a blank cell of the batch, and each
// case is calculated as the batch's row (RunCaseCells). The results and the
// failures' messages are in `units`. The IF97 regions are null with the 1969
// formulation, whose batch has no such columns; so are the results that the
// optional columns add (PerformanceResultsOf) without them.
struct TableColumns {
    std::size_t count = 0;
    Formulation formulation = Formulation::Kkh1969;
    UnitSystem units;
    std::array<const double*, kCaseColumnNames.size()> inputs{};
    CaseColumnSet given = kClassicColumns;
    std::array<double*, kResultNumbers> numbers{};
    std::array<std::int64_t*, kTurbineStates.size()> regions{};
    std::array<std::int64_t*, kTurbineStates.size()> if97Regions{};
    std::array<double*, kPerformanceResults> performance{};
};

struct FailedCase {
    std::size_t index;
    std::string message;  // as the batch writes it in its error column
};

struct TableOutcome {
    std::vector<FailedCase> failures;
    // The property library's lines, held back from its sink for the
    // calling thread to write (a worker may not call into Python).
    std::vector<std::string> diagnostics;
};

// Calculates cases first to last - 1 on up to `threads` threads, the
// calling one among them. A failed case gets NaN numbers, regions 0 and its
// message in the failures, which are in case order, as the lines are. An
// exception that no case message stands for (out of memory) is rethrown once
// all threads have stopped. Each case depends on its inputs alone, so the
// columns and the lines are the same for any number of threads.
TableOutcome CalculateTable(const TableColumns& columns, std::size_t first, std::size_t last, unsigned threads);

}  // namespace quorix::python
