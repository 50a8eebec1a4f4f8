// The study's PDF report: the shown case, its diagram, and the table with
// the kept sweeps' chart.
#include <optional>
#include <string>
#include <vector>

#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/charts/sweepchart.h"
#include "app/core/output/wholefile.h"
#include "app/core/report/report.h"
#include "app/paint/reportpdf.h"
#include "app/window/casesview.h"
#include "app/window/casetable.h"
#include "app/window/qtext.h"
#include "app/window/reportdialog.h"
#include "app/window/settingsbar.h"
#include "app/window/studycontroller.h"

namespace quorix {

bool StudyController::SaveReport(const QString& path)
{
    // With no case pressed there is nothing to report, and the message is the same as for a failed
    // write.
    if (!lastPress_) {
        emit failed(QText(TextId::SaveReportFailed).arg(path));
        return false;
    }
    const ReportOptions options = RememberedReportOptions(settings_.decimalSeparator(), settings_.units());
    Report report = BuildReport(*lastPress_, options);
    // Set only when the shown case came from a test or target, since ShowPress clears both.
    if (shownTest_)
        AddPerformanceTest(report, *shownTest_, options);
    if (shownTarget_)
        AddTargetSolution(report, *shownTarget_, *lastPress_, options);
    // The table as the window shows it, header first.
    const CaseTableModel& cases = cases_.cases();
    std::vector<std::string> header;
    // The header row first, then each row as the window displays it, so units and number format
    // match the screen.
    for (int column = 0; column < cases.columnCount(); ++column)
        header.push_back(cases.headerData(column, Qt::Horizontal).toString().toStdString());
    report.cases.push_back(std::move(header));
    for (int row = 0; row < cases.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < cases.columnCount(); ++column)
            cells.push_back(cases.data(cases.index(row, column)).toString().toStdString());
        report.cases.push_back(std::move(cells));
    }
    const SceneStyle style{kReportDiagramScale, options.decimalSeparator};
    // A fresh cache for each report.
    IsobarCache isobars;
    const Scene scene = BuildScene(ExpansionDiagram(lastPress_->result, isobars), ChartKind::EnthalpyEntropy,
                                   kReportDiagramWidth, kReportDiagramHeight, style, options.units);
    std::optional<Scene> sweepChart;
    // The chart shows the power, with no second output, and only when sweeps are kept.
    if (!sweeps_.empty())
        sweepChart = BuildSweepScene(SweepChartOf(sweeps_, sweptInput_, SweepOutput::Power, std::nullopt,
                                                  options.units, sweptSpacing()),
                                     kReportCasesChartWidth, kReportCasesChartHeight, style, options.units);
    try {
        WriteWholeFile(path.toStdString(), ReportPdf(report, scene, sweepChart ? &*sweepChart : nullptr));
        return true;
    } catch (const FileWriteError&) {
        emit failed(QText(TextId::SaveReportFailed).arg(path));
        return false;
    }
}

}  // namespace quorix
