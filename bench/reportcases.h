// The reports that docs/ shows, for their timings: the reference case, a
// performance test with its uncertainties and electric figures, and a
// turbine of two sections with a reheat (docs/examples/reheat.json). Each
// case is calculated once and its diagram's data (dome and isobars) kept, as
// the window keeps them; Pdf() makes the report: its content, the h–s
// scene and the PDF's bytes. Painting needs a QGuiApplication.
#pragma once

#include <string>
#include <string_view>

#include "app/core/cases/performancetest.h"
#include "app/core/charts/conditionline.h"
#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/expansion/expansion.h"
#include "app/core/report/report.h"
#include "app/paint/reportpdf.h"

namespace quorix::bench {

enum class ReportCaseKind { Reference, PerformanceTest, Reheat };

// "reference", "test" or "reheat"; the reference for another name.
inline ReportCaseKind ReportCaseNamed(std::string_view name)
{
    return name == "test" ? ReportCaseKind::PerformanceTest
                          : name == "reheat" ? ReportCaseKind::Reheat : ReportCaseKind::Reference;
}

inline TestRecord AcceptanceTest()
{
    TestReadings readings;
    readings.inputs = {40, 400, 4, 1.0, 10.0, 0.0, false, Formulation::Kkh1969, {}};
    readings.inputs.electric = ElectricInputs{0.98, 0.97, false, true, {}};
    readings.outlet = 210;
    const ReadingUncertainties u = {0.2, 1, 0.05, 1, 0, 0};
    return {readings, u, RunPerformanceTest(readings, u)};
}

inline ExpansionRun ReheatTurbine()
{
    ExpansionInputs inputs;
    inputs.p1 = 100;
    inputs.T1 = 500;
    inputs.mvap = 10;
    inputs.formulation = Formulation::If97;
    inputs.sections = {{20, 0.88, {}, Reheat{500, PressureDropGiven::Percent, 0}, std::nullopt},
                       {0.1, 0.85, {}, std::nullopt, std::nullopt}};
    return RunExpansion(inputs);
}

class ReportCase {
public:
    explicit ReportCase(ReportCaseKind kind)
        : kind_(kind), reference_(RunTurbine({80, 480, 0.07, 0.85, 1.0, 0.0, false, Formulation::Kkh1969, {}})),
          test_(AcceptanceTest()), reheat_(ReheatTurbine()),
          diagram_(kind == ReportCaseKind::Reheat
                       ? ExpansionDiagram(ConditionLineOf(reheat_), reheat_.inputs.formulation, isobars_)
                       : ExpansionDiagram(kind == ReportCaseKind::Reference ? reference_.result
                                                                            : test_.test.run.result,
                                          isobars_))
    {
    }

    std::string Pdf() const
    {
        ReportOptions options;
        options.dateTime = "2026-01-01 12:00";
        Report report;
        switch (kind_) {
        case ReportCaseKind::Reference: report = BuildReport(reference_, options); break;
        case ReportCaseKind::PerformanceTest:
            report = BuildReport(test_.test.run, options);
            AddPerformanceTest(report, test_, options);
            break;
        case ReportCaseKind::Reheat: report = BuildExpansionReport(reheat_, options); break;
        }
        const Scene scene = BuildScene(diagram_, ChartKind::EnthalpyEntropy, kReportDiagramWidth,
                                       kReportDiagramHeight, {kReportDiagramScale, '.'});
        return ReportPdf(report, scene);
    }

private:
    ReportCaseKind kind_;
    IsobarCache isobars_;
    TurbineRun reference_;
    TestRecord test_;
    ExpansionRun reheat_;
    DiagramData diagram_;
};

}  // namespace quorix::bench
