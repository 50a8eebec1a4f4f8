// The report's content, without Qt: a title block, tables of readable
// figures, the uncertainty budget's bars and the cases table. The PDF painter
// lays it out; ReportText (reporttext.h) writes it for a terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/cases/performancetest.h"
#include "app/core/cases/target.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/expansion/expansion.h"
#include "app/core/expansion/offdesign.h"

namespace quorix {

// The h–s diagram's room on the page, in points, and its scene's scale
// there (its fonts and lines are sized for 96 dots per inch).
inline constexpr double kReportDiagramWidth = 515;   // pt
inline constexpr double kReportDiagramHeight = 400;  // pt
inline constexpr double kReportDiagramScale = 0.75;  // 72 / 96
// The cases' chart (a study's sweeps, a range of loads) on a landscape page, at the diagram's scale.
inline constexpr double kReportCasesChartWidth = 700;   // pt
inline constexpr double kReportCasesChartHeight = 440;  // pt

enum class PaperSize { A4, Letter };

// US Letter under a locale of the United States ("en_US.UTF-8", "es-US"), A4 under any other.
PaperSize PaperOfLocale(std::string_view locale);
// "a4" or "letter" in any case; nothing for another name.
std::optional<PaperSize> PaperNamed(std::string_view name);
std::string_view PaperName(PaperSize paper);

struct ReportLine {
    std::string label;
    std::string value;
};

// A reading's share of the efficiency's variance, drawn as a bar.
struct ReportBar {
    std::string label;
    double share = 0.0;  // 0 to 1
    std::string text;
};

// A title over rows of cells; the first row is a header when `header` is
// set. The first column holds the labels, the others figures.
struct ReportTable {
    std::string title;
    std::vector<std::vector<std::string>> rows;
    bool header = false;
    std::vector<ReportBar> bars;  // drawn below the rows
};

struct Report {
    std::string title;  // the user's, or the default
    std::string notes;  // the user's, lines apart by '\n'
    std::vector<ReportLine> heading;  // date, formulation, units, language, program
    std::string creator;  // "Quorix <version>", the PDF's metadata
    std::string subject;
    PaperSize paper = PaperSize::A4;
    // On the first page, side by side above the chart: a states table for
    // each section of the turbine (one for a turbine case), and the inputs and the
    // turbine's results.
    std::vector<ReportTable> states;
    std::vector<ReportTable> turbine;
    // After the chart, what else the case holds: electric figures, a
    // performance test, a target's solution.
    std::vector<ReportTable> more;
    // Header row first; shown with at least `fewestCases` rows below it: a
    // study's two (its first case is the report's own), a range of loads' one.
    std::string casesTitle;
    std::vector<std::vector<std::string>> cases;
    std::size_t fewestCases = 2;
};

struct ReportOptions {
    // Each member initialised, so that callers may name only some of them.
    std::string title{};  // empty: the default title
    std::string notes{};
    std::string dateTime{};  // the caller's text, so that the content is a function of its inputs
    char decimalSeparator = '.';
    UnitSystem units{};
    PaperSize paper = PaperSize::A4;
};

Report BuildReport(const TurbineRun& run, const ReportOptions& options);

// The test's readings in the units (with their uncertainties when given)
// and the efficiency found; then, with uncertainties, its standard and
// expanded uncertainty and each reading's contribution and share.
void AddPerformanceTest(Report& report, const TestRecord& test, const ReportOptions& options);

// The solved input, the target's value and the calculations it took.
void AddTargetSolution(Report& report, const TargetSolution& solution, const TurbineRun& run,
                       const ReportOptions& options);

// A turbine of several sections: a states table for each, the sections'
// flows, powers, extractions and reheats side by side, and the whole
// turbine's figures as its results; no cases table.
Report BuildExpansionReport(const ExpansionRun& run, const ReportOptions& options);

// A designed turbine at part load: the operating point's sections as
// BuildExpansionReport's; beside them the governing, the load, the
// pressures before and after the valve and the throttle loss, then the
// whole turbine's figures, as the window's dialog lists them.
Report BuildOffDesignReport(const OffDesignRun& point, const ReportOptions& options);

// A designed turbine over a range of loads: the part load's figures
// (governing, the Willans line) and the design's whole-turbine figures, the
// loads that failed with their messages, and a row for each load that ran
// as the cases table (shown with one load too).
Report BuildLoadReport(const ExpansionRun& design, const LoadTable& table, Governing governing,
                       const ReportOptions& options);

// True when the report has a cases table to show. Inline, like the structs,
// so that the PDF painter (built without the core) can use it.
inline bool ShowsCases(const Report& report) { return report.cases.size() > report.fewestCases; }

}  // namespace quorix
