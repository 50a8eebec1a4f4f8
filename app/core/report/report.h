// The PDF report's content, without Qt: titled sections of label and value
// lines for one case, and the cases table's rows when there are several.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/cases/performancetest.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/expansion/expansion.h"

namespace quorix {

// The h–s diagram's room on the A4 page, in points, and its scene's scale
// there (its fonts and lines are sized for 96 dots per inch).
inline constexpr double kReportDiagramWidth = 515;   // pt
inline constexpr double kReportDiagramHeight = 400;  // pt
inline constexpr double kReportDiagramScale = 0.75;  // 72 / 96

struct ReportLine {
    std::string label;
    std::string value;
};

struct ReportSection {
    std::string title;
    std::vector<ReportLine> lines;
};

struct Report {
    std::string title;
    std::vector<ReportLine> heading;  // date and formulation
    std::vector<ReportSection> sections;  // inputs, the three states, the turbine
    // Header row first; shown only with more than one case below it.
    std::string casesTitle;
    std::vector<std::vector<std::string>> cases;
};

// Numbers as FormatNumber writes them with the given separator, figures
// labelled and written in the units; the date is the caller's text, so that
// the content stays a pure function of its inputs.
Report BuildReport(const TurbineRun& run, std::string_view date, char decimalSeparator,
                   const UnitSystem& units = {});

// The test's sections after the case's: each reading in the units (with its
// uncertainty when one was given), then the efficiency's uncertainty with
// each reading's contribution.
void AddPerformanceTest(Report& report, const TestRecord& test, char decimalSeparator, const UnitSystem& units = {});

// A turbine of several sections: a section of its results for each, then
// the whole turbine's figures, as the window's dialog shows them; no cases table.
Report BuildExpansionReport(const ExpansionRun& run, std::string_view date, char decimalSeparator,
                            const UnitSystem& units = {});

// True when the report has a cases table to show. Inline, like the structs,
// so that the PDF painter (built without the core) can use it.
inline bool ShowsCases(const Report& report) { return report.cases.size() > 2; }

}  // namespace quorix
