// The results of a turbine case and of a state of water in the four output
// formats of the command line, which the Python module reads too.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "app/core/cases/statefigures.h"
#include "app/core/cases/performancetest.h"
#include "app/core/cases/target.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/expansion/expansion.h"
#include "app/core/expansion/offdesign.h"

namespace quorix {

enum class OutputFormat { Text, Json, Csv, Fields };

// The format named "text", "json", "csv" or "fields"; nothing for another name.
std::optional<OutputFormat> OutputFormatNamed(std::string_view name);

// texts are the inputs as given, echoed by the csv format. Figures, keys,
// columns and labels are in the units (the window's by default); the inputs
// were read in them too. A case that a target solved (SolveTarget) says so:
// text in a block of its own, json under "solved" (and the efficiency under
// "efis" when it was solved), csv in columns after the case's.
void WriteTurbineReport(std::ostream& out, OutputFormat format, const CaseTexts& texts,
                        const TurbineRun& run, const UnitSystem& units = {},
                        const std::optional<TargetSolution>& solution = std::nullopt);

// A performance test's case as WriteTurbineReport writes it, its solved
// efficiency marked, and with its uncertainty budget when it has one (text
// and json; csv and fields as the case's).
void WritePerformanceTestReport(std::ostream& out, OutputFormat format, const CaseTexts& texts,
                                const PerformanceTestRun& test, const UnitSystem& units = {});

// Whether the format can show the two formulations side by side (text and json).
bool ComparesFormulations(OutputFormat format);

// The results of both formulations: text as one table with a column for
// each and one for the difference (IF97 less 1969) of the headline results
// (specific work, flow, power, irreversibility, second-law efficiency, and
// the outlet's temperature and quality); json as {"1969": {...}, "IF97":
// {...}, "difference": {...}}. For a format that ComparesFormulations.
void WriteTurbineComparison(std::ostream& out, OutputFormat format, const TurbineRun& kkh1969,
                            const TurbineRun& if97, const UnitSystem& units = {});

// The json key of a section's count of calculations with Baumann's rule.
inline constexpr std::string_view kCalculationsKey = "calculations";

// A turbine of several sections: text (each section's states and figures,
// then the whole turbine's), json ({"sections": [{"inlet": {...},
// "outlet_isentropic": {...}, "outlet": {...}, "efis_used": ..., "flow_kg_s":
// ..., "power_kW": ..., "extraction_kg_s": ..., "reheat_kW": ...,
// "irreversibility_kW": ..., ...}], "power_kW": ..., "electric_power_kW": ...,
// "reheat_kW": ..., "steam_rate_kg_kWh": ..., "heat_rate_kJ_kWh": ...,
// "exhaust": {...}, "irreversibility_kW": ..., "exergy_efficiency": ..., ...}),
// or csv (a row for each section and one for the whole). Not in fields.
void WriteExpansionReport(std::ostream& out, OutputFormat format, const ExpansionRun& run,
                          const UnitSystem& units = {});

// A designed turbine at part load: the expansion's report (the first
// section's inlet after the valve) with the load, the governing, the
// valve's pressures and the throttle loss: text (before the expansion's),
// json (members "load", "governing", "valve": {"p_in_bar", "p_out_bar"},
// "throttle_loss_kW", "expansions") or csv (columns of the "total" row).
void WriteOffDesignReport(std::ostream& out, OutputFormat format, const OffDesignRun& point,
                          const UnitSystem& units = {});

// A range of loads: each point's figures (kLoadColumns; a point that failed
// its load and message) and the Willans line, in text (a table under the
// columns' keys), json ({"governing", "points": [...], "willans":
// {"slope_kJ_kg", "no_load_flow_kg_s"} or null, "formulation"}) or csv (the
// columns and "error"). The formulation is the points'.
void WriteLoadTable(std::ostream& out, OutputFormat format, const LoadTable& table, Governing governing,
                    Formulation formulation, const UnitSystem& units = {});

void WriteStateReport(std::ostream& out, OutputFormat format, const StateFigures& state,
                      const UnitSystem& units = {});

}  // namespace quorix
