// The study's PDF report: the shown case, its diagram, and the table.
#include <QDate>
#include <QLocale>

#include <string>
#include <vector>

#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/output/wholefile.h"
#include "app/core/report/report.h"
#include "app/paint/reportpdf.h"
#include "app/window/casesview.h"
#include "app/window/casetable.h"
#include "app/window/qtext.h"
#include "app/window/settingsbar.h"
#include "app/window/studycontroller.h"

namespace quorix {

bool StudyController::SaveReport(const QString& path)
{
    if (!lastPress_) {
        emit failed(QText(TextId::SaveReportFailed).arg(path));
        return false;
    }
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const char separator = settings_.decimalSeparator();
    Report report = BuildReport(*lastPress_, date.toStdString(), separator, settings_.units());
    if (shownTest_)
        AddPerformanceTest(report, *shownTest_, separator, settings_.units());
    // The table as the window shows it, header first.
    const CaseTableModel& cases = cases_.cases();
    std::vector<std::string> header;
    for (int column = 0; column < cases.columnCount(); ++column)
        header.push_back(cases.headerData(column, Qt::Horizontal).toString().toStdString());
    report.cases.push_back(std::move(header));
    for (int row = 0; row < cases.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < cases.columnCount(); ++column)
            cells.push_back(cases.data(cases.index(row, column)).toString().toStdString());
        report.cases.push_back(std::move(cells));
    }
    IsobarCache isobars;
    const Scene scene = BuildScene(ExpansionDiagram(lastPress_->result, isobars), ChartKind::EnthalpyEntropy,
                                   kReportDiagramWidth, kReportDiagramHeight, {kReportDiagramScale, separator},
                                   settings_.units());
    try {
        WriteWholeFile(path.toStdString(), ReportPdf(report, scene));
        return true;
    } catch (const FileWriteError&) {
        emit failed(QText(TextId::SaveReportFailed).arg(path));
        return false;
    }
}

}  // namespace quorix
