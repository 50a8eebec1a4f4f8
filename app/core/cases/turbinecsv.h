// The CSV form of turbine cases, shared by the batch command, saved studies and
// "turbine --format csv": the six inputs as given (then the optional ones
// that the cases' columns hold: h1, x1, the electric and the readings'),
// the three states (each quantity, then its region code), the turbine's
// results, then "error", which holds the message of a failed case and is
// empty otherwise.
//
// With the optional columns of a performance test or the electric figures
// (caserow.h) the turbine's results go on with its efficiency as calculated
// ("turbine_efis", solved or given), and with the electric ones with the
// electric power, steam and heat rates and the feedwater's enthalpy
// ("turbine_electric_power_kW", ...).
//
// With IF97 each state's IF97 region follows its region code
// ("inlet_if97_region", ...), and a "formulation" column holding "IF97"
// stands before "error"; the 1969 formulation's columns are as they always
// were, so a reader that finds no "formulation" column reads 1969. Rows of
// both formulations (a saved study) take IF97's columns: a 1969 row leaves
// its IF97 regions empty and holds "1969" in the formulation column.
// Every field is written as csv.h writes it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/cases/caserow.h"

namespace quorix {

// The results that the optional columns add, in their order: the
// efficiency (with any of them), then the electric power, the steam and
// heat rates and the feedwater's enthalpy (with the electric ones).
inline constexpr std::size_t kPerformanceResults = 5;
using PerformanceResultSet = std::array<bool, kPerformanceResults>;
PerformanceResultSet PerformanceResultsOf(const CaseColumnSet& inputs);
// The k-th's key ("efis", "steam_rate_kg_kWh") and figure, in the units.
std::string PerformanceResultKey(std::size_t k, const UnitSystem& units);
double PerformanceResult(std::size_t k, const TurbineRun& run, const UnitSystem& units);

// The header line, with its newline: the input columns named in their
// units, the results' in the system's (the window's by default).
std::string TurbineCsvHeader(Formulation formulation = Formulation::Kkh1969,
                             const CaseUnits& inputUnits = CaseUnitsOf({}), const UnitSystem& units = {},
                             const CaseColumnSet& inputColumns = kClassicColumns);

// One row each, with its newline; a run's columns are those of its result's
// formulation, or of `columns` when given (IF97's for rows of both), its
// figures in the system's units; the input columns those of inputColumns.
void AppendTurbineCsvRow(std::string& out, const CaseTexts& texts, const TurbineRun& run,
                         const UnitSystem& units = {}, std::optional<Formulation> columns = std::nullopt,
                         const CaseColumnSet& inputColumns = kClassicColumns);
// A failed row: its inputs as given, no results, the message; with IF97's
// columns, `formulation` in the formulation column as given (the name of the
// row's formulation, or the cell that it failed on: FailedRowFormulation).
void AppendFailedCsvRow(std::string& out, const CaseTexts& texts, std::string_view message,
                        std::string_view formulation, Formulation columns,
                        const CaseColumnSet& inputColumns = kClassicColumns);

}  // namespace quorix
