// The window's PDF report: the shown case, its diagram, and the table.
#include <QDate>
#include <QFileDialog>
#include <QLocale>

#include <string>
#include <vector>

#include "Uquorix.h"
#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/report/report.h"
#include "app/paint/reportpdf.h"
#include "app/window/casetable.h"
#include "app/window/qtext.h"

using quorix::TextId;

// Cancelling the file dialog gives an empty path, so nothing is written and no message is shown.
void TFQuorix::SaveReportAs()
{
    const QString path = QFileDialog::getSaveFileName(this, quorix::QText(TextId::ReportPdf), {},
                                                      quorix::QText(TextId::PdfFilter));
    if (!path.isEmpty())
        SaveReport(path);
}

bool TFQuorix::SaveReport(const QString& path)
{
    // A report needs the last completed press. Without one, the same failure message as for a
    // failed write is shown and the file is not touched.
    if (!lastPress_) {
        ShowFailure(quorix::QText(TextId::SaveReportFailed).arg(path));
        return false;
    }
    const quorix::PressInputs& in = lastPress_->inputs;
    // The run is rebuilt from the press's inputs, with the formulation taken from its result. This
    // way the report's figures and its diagram describe one and the same case.
    const quorix::TurbineRun run{{in.p1, in.T1, in.p2, in.efis, in.mvap, in.W, in.PowerGiven,
                                  lastPress_->result.formulation},
                                 lastPress_->result};
    // The date is in the user's locale short form and is passed to BuildReport as a plain string.
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    quorix::Report report = quorix::BuildReport(run, date.toStdString(), decimalSeparator_, units_);
    // The table as the window shows it, header first.
    std::vector<std::string> header;
    for (int column = 0; column < Casos->columnCount(); ++column)
        header.push_back(Casos->headerData(column, Qt::Horizontal).toString().toStdString());
    // The header goes in first, so it is row 0 of report.cases and is followed by one row per
    // table row.
    report.cases.push_back(std::move(header));
    for (int row = 0; row < Casos->rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < Casos->columnCount(); ++column)
            cells.push_back(Casos->data(Casos->index(row, column)).toString().toStdString());
        report.cases.push_back(std::move(cells));
    }
    // Each report gets a fresh isobar cache. The scene uses the report's fixed diagram size and
    // scale, not the window's view of the chart.
    quorix::IsobarCache isobars;
    const quorix::Scene scene =
        quorix::BuildScene(quorix::ExpansionDiagram(run.result, isobars), quorix::ChartKind::EnthalpyEntropy,
                           quorix::kReportDiagramWidth, quorix::kReportDiagramHeight,
                           {quorix::kReportDiagramScale, decimalSeparator_}, units_);
    if (quorix::SaveReportPdf(report, scene, path))
        return true;
    // A failed write shows the same message as a missing press.
    ShowFailure(quorix::QText(TextId::SaveReportFailed).arg(path));
    return false;
}
