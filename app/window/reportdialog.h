// The report's title, notes and paper, asked before it is saved.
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

}  // namespace quorix
