// The report's title, notes and paper, asked before it is saved, and the
// options of a report from what was asked: one path for every report the
// window saves.
#pragma once

#include <QDialog>
#include <QString>

#include "app/core/report/report.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace quorix {

class ReportDialog : public QDialog {
    Q_OBJECT

public:
    // Opens on what was asked last.
    ReportDialog(const QString& title, const QString& notes, PaperSize paper, QWidget* parent = nullptr);

    QString title() const;
    QString notes() const;
    PaperSize paper() const;

private:
    QLineEdit* title_;
    QPlainTextEdit* notes_;
    QComboBox* paper_;
};

// Asks the title, notes and paper (opening on what was asked last,
// remembered when accepted), then the file to save the report in; empty
// when either is cancelled.
QString AskReportFile(QWidget* parent);

// A report's options now: the remembered title, notes and paper, the date
// and time in the locale's short form, the window's separator and units.
ReportOptions RememberedReportOptions(char decimalSeparator, const UnitSystem& units);

// A turbine of sections' report, with the h–s diagram of the run's
// condition line and, for a range of loads, their chart, written whole to
// path. Throws FileWriteError when it cannot be (no file is left then).
void WriteSectionsReport(const QString& path, const Report& report, const ReportOptions& options,
                         const ExpansionRun& run, const LoadTable* loads = nullptr);

}  // namespace quorix
