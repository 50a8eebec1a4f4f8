/*
 * Asks for the report's title, notes and paper in a small form and stores them in WindowSettings,
 * so the next report opens on the same choices. AskReportFile runs that form and then the
 * save-file dialog. RememberedReportOptions later reads the stored values back, together with the
 * current date and time, the separator and the units. WriteSectionsReport builds the h–s diagram,
 * and a load chart when one is asked for, and writes the finished PDF to the path. The options
 * come from settings rather than from the dialog, so only an accepted AskReportFile changes what
 * RememberedReportOptions returns.
 */
#include "reportdialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include <optional>

#include "app/core/charts/conditionline.h"
#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/charts/loadchart.h"
#include "app/core/output/wholefile.h"
#include "app/paint/reportpdf.h"
#include "app/window/dialogbuttons.h"
#include "app/window/qtext.h"
#include "app/window/windowsettings.h"

namespace quorix {

namespace {

// The notes' box shows a few lines; more scroll.
constexpr int kNotesLines = 4;

}  // namespace

ReportDialog::ReportDialog(const QString& title, const QString& notes, PaperSize paper, QWidget* parent)
    : QDialog(parent), title_(new QLineEdit(title, this)), notes_(new QPlainTextEdit(notes, this)),
      paper_(new QComboBox(this))
{
    setWindowTitle(QText(TextId::ReportOptions));
    title_->setObjectName(QStringLiteral("ReportTitle"));
    title_->setPlaceholderText(QText(TextId::ReportTitle));
    notes_->setObjectName(QStringLiteral("ReportNotes"));
    notes_->setTabChangesFocus(true);
    // The box is exactly kNotesLines lines high: line spacing times four, plus the frame on both
    // sides and the document margin at top and bottom. For example, a 16 px spacing, a 1 px frame
    // and a 4 px margin give 64 + 2 + 8 = 74 px.
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * kNotesLines + 2 * notes_->frameWidth() +
                           static_cast<int>(notes_->document()->documentMargin() * 2));
    paper_->setObjectName(QStringLiteral("ReportPaper"));
    // Each entry carries its PaperSize as an int, so paper() can cast the current data straight
    // back. The entries are shown in the order they are added.
    paper_->addItem(QText(TextId::PaperA4), QVariant::fromValue(static_cast<int>(PaperSize::A4)));
    paper_->addItem(QText(TextId::PaperLetter), QVariant::fromValue(static_cast<int>(PaperSize::Letter)));
    paper_->setCurrentIndex(paper_->findData(static_cast<int>(paper)));

    auto* form = new QFormLayout(this);
    form->addRow(QText(TextId::ReportTitleField), title_);
    form->addRow(QText(TextId::ReportNotesField), notes_);
    form->addRow(QText(TextId::ReportPaperField), paper_);
    auto* buttons = DialogButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Trimmed, so a title of blanks reads as empty; notes() trims the same way.
QString ReportDialog::title() const { return title_->text().trimmed(); }

QString ReportDialog::notes() const { return notes_->toPlainText().trimmed(); }

PaperSize ReportDialog::paper() const { return static_cast<PaperSize>(paper_->currentData().toInt()); }

QString AskReportFile(QWidget* parent)
{
    WindowSettings settings;
    ReportDialog dialog(settings.reportTitle(), settings.reportNotes(), settings.paper(), parent);
    // A cancelled form returns before anything is remembered, so the stored choices stay as they
    // were.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The choices are stored before the file dialog opens. They are therefore kept even if the
    // file dialog is then cancelled.
    settings.RememberReport(dialog.title(), dialog.notes(), dialog.paper());
    return QFileDialog::getSaveFileName(parent, QText(TextId::ReportPdf), {}, QText(TextId::PdfFilter));
}

ReportOptions RememberedReportOptions(char decimalSeparator, const UnitSystem& units)
{
    // Only reads the stored values; the date and time are taken at this call, not when the form
    // was accepted.
    const WindowSettings remembered;
    ReportOptions options;
    options.title = remembered.reportTitle().toStdString();
    options.notes = remembered.reportNotes().toStdString();
    options.dateTime = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
    options.decimalSeparator = decimalSeparator;
    options.units = units;
    options.paper = remembered.paper();
    return options;
}

void WriteSectionsReport(const QString& path, const Report& report, const ReportOptions& options,
                         const ExpansionRun& run, const LoadTable* loads)
{
    const SceneStyle style{kReportDiagramScale, options.decimalSeparator};
    IsobarCache isobars;
    const Scene diagram = BuildScene(ExpansionDiagram(ConditionLineOf(run), run.inputs.formulation, isobars),
                                     ChartKind::EnthalpyEntropy, kReportDiagramWidth, kReportDiagramHeight, style,
                                     options.units);
    // Built only when a load table is passed. Otherwise ReportPdf gets a null chart and the report
    // has no load chart.
    std::optional<Scene> loadChart;
    if (loads)
        loadChart = BuildLoadScene(*loads, kReportCasesChartWidth, kReportCasesChartHeight, style, options.units);
    // The whole PDF is built in memory as an argument before WriteWholeFile is called.
    WriteWholeFile(path.toStdString(), ReportPdf(report, diagram, loadChart ? &*loadChart : nullptr));
}

}  // namespace quorix
