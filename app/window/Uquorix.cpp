/*
 * Builds and runs the main window. It creates the settings bar first, then the field panels,
 * diagram, electric bar and table of cases, and last the study controller, which takes the panels,
 * table and settings bar. ConnectParts wires the settings bar's formulation, unit, language and
 * separator signals to every part, and sends each press the study shows to the diagram, settings
 * bar and electric bar. The study's commands are actions with window-wide keys that open file
 * dialogs or modal dialogs and pass what they read to the study controller. Each resize re-places
 * the footer, diagram and table from the window's size, in layout pixels scaled by the screen's
 * dots per inch.
 */
#include "Uquorix.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "app/window/casesview.h"
#include "app/window/diagramwidget.h"
#include "app/window/electricbar.h"
#include "app/window/fieldpanels.h"
#include "app/window/performancetestdialog.h"
#include "app/window/sectionsdialog.h"
#include "app/window/qtext.h"
#include "app/window/reportdialog.h"
#include "app/window/settingsbar.h"
#include "app/window/studycontroller.h"
#include "app/window/sweepchartdialog.h"
#include "app/window/sweepdialog.h"
#include "app/window/targetdialog.h"

using quorix::TextId;
namespace colour = quorix::colour;

namespace {

// At 10 pixels the font keeps every caption within the room that the layout leaves it.
constexpr int kFontPixels = 10;

// Loaded as a pixmap: a file name would make QIcon scan the icon-engine plugins.
constexpr const char* kIcon = ":/quorix/quorix.png";

// Pixels at 96 dots per inch.
constexpr double kLayoutDpi = 96.0;
// The size the window returns to when it is no longer maximized, in layout pixels; on a 144-dpi
// screen the factor is 1.5, so the width becomes about 790.
constexpr int kRestoredWidth = 527;
constexpr int kRestoredHeight = 241;

// The diagram fills the room right of the panels (which end at 585) down to
// the footer; below a useful width it is hidden.
constexpr int kDiagramLeft = 605;
constexpr int kDiagramTop = 18;
constexpr int kDiagramMargin = 18;  // right and above the footer
// At a scale of 1 the diagram's width is the window's width less 605 and 18, so it shows only from
// a window width of 823 pixels.
constexpr int kDiagramMinWidth = 200;

// The table of cases below the settings bar, as wide, down to the diagram's
// margin above the footer; below a useful height it is hidden.
constexpr int kCaseTableTop = quorix::kFormulationTop + quorix::kFormulationHeight + 8;
// At a scale of 1 the table's height is the window's height less the footer, the 18-pixel margin
// and kCaseTableTop, and the table shows only while that is at least 60.
constexpr int kCaseTableMinHeight = 60;

// Entry fields (Base) get the Window colour while the window's own background is Teal; set on the
// window, the palette is inherited by children that set none of their own.
QPalette WindowPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(colour::Teal));
    palette.setColor(QPalette::WindowText, QColor(colour::WindowText));
    palette.setColor(QPalette::Base, QColor(colour::Window));
    palette.setColor(QPalette::Text, QColor(colour::WindowText));
    palette.setColor(QPalette::Button, QColor(colour::ButtonFace));
    palette.setColor(QPalette::ButtonText, QColor(colour::WindowText));
    palette.setColor(QPalette::Light, QColor(colour::ButtonHighlight));
    palette.setColor(QPalette::Dark, QColor(colour::ButtonShadow));
    return palette;
}

}  // namespace

// scaled_ is the screen's logical dots per inch over 96, so a 120-dpi screen gives 1.25; it is set
// in the initialiser list because the font and every part are sized from it.
TFQuorix::TFQuorix(QWidget* parent)
    : QWidget(parent), scaled_{screen()->logicalDotsPerInch() / kLayoutDpi}
{
    setObjectName(QStringLiteral("FQuorix"));
    setWindowIcon(QIcon(QPixmap(QString::fromLatin1(kIcon))));
    setPalette(WindowPalette());
    QFont font(QString::fromLatin1(quorix::kFontFamily));
    font.setPixelSize(scaled_(kFontPixels));
    setFont(font);

    // The settings bar first, since the other parts start from its choices.
    // Each part lies over those built before it; the settings bar and the
    // table under the footer, as the panels, when the window is short.
    settings_ = new quorix::SettingsBar(scaled_, this);
    // The separator is read once for building the parts; later changes reach them through
    // ConnectParts.
    const char separator = settings_->decimalSeparator();
    fields_ = new quorix::FieldPanels(*this, scaled_, settings_->units(), separator);
    Diagrama = new quorix::DiagramWidget(scaled_.factor, separator, this);
    Diagrama->SetUnits(settings_->units());
    // Only a formulation other than Kkh1969 is passed to the diagram at start; with Kkh1969 no
    // ShowDome call is made here.
    if (settings_->formulation() != quorix::Formulation::Kkh1969)
        Diagrama->ShowDome(settings_->formulation());
    // stackUnder puts the settings bar, electric bar and table below Panel4 in the window's
    // stacking order, so Panel4 stays on top where they overlap.
    settings_->stackUnder(Panel4);
    electric_ = new quorix::ElectricBar(scaled_, separator, this);
    electric_->SetUnits(settings_->units());
    electric_->stackUnder(Panel4);
    cases_ = new quorix::CasesView(scaled_, settings_->units(), separator, this);
    cases_->stackUnder(Panel4);
    // The study controller comes last among the parts because it holds references to the field
    // panels, the table and the settings bar.
    study_ = new quorix::StudyController(*fields_, *cases_, *settings_, this);
    // Actions come before texts: ShowTexts walks actionTexts_, which CreateActions fills.
    CreateActions();
    ConnectParts();

    ShowTexts();
    fields_->SetTabOrder(cases_);  // the table after the fields, so that the keys reach its rows and actions
    // PlaceWindow runs only after every part exists, since the resize it causes places the footer,
    // diagram and table.
    PlaceWindow();
    EP1->setFocus();
}

// Each action is owned by the table, so it is deleted with it. It goes to the table for its menu
// and to the window, where the WindowShortcut context lets its key fire.
void TFQuorix::CreateActions()
{
    // After the table's own in its menu; their keys anywhere in the window.
    const auto addAction = [this](const char* name, TextId caption, const QKeySequence& keys, void (TFQuorix::*slot)()) {
        auto* action = new QAction(cases_);  // its text in ShowTexts
        action->setObjectName(QString::fromLatin1(name));
        // The caption is stored with the action so that ShowTexts can caption it again on a
        // language change.
        actionTexts_.emplace_back(action, caption);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        cases_->addAction(action);
        QWidget::addAction(action);
        return action;
    };
    SalvarEstudo = addAction("SalvarEstudo", TextId::SaveStudy, QKeySequence::Save, &TFQuorix::SaveStudyAs);
    AbrirEstudo = addAction("AbrirEstudo", TextId::OpenStudy, QKeySequence::Open, &TFQuorix::OpenStudyFile);
    VariarParametro = addAction("VariarParametro", TextId::SweepParameter, QKeySequence(Qt::CTRL | Qt::Key_R),
                                &TFQuorix::AskSweep);
    GraficoVariacao = addAction("GraficoVariacao", TextId::SweepChart, QKeySequence(Qt::CTRL | Qt::Key_G),
                                &TFQuorix::ShowSweepChart);
    RelatorioPdf = addAction("RelatorioPdf", TextId::ReportPdf, QKeySequence::Print, &TFQuorix::SaveReportAs);
    EnsaioDesempenho = addAction("EnsaioDesempenho", TextId::PerformanceTestAction, QKeySequence(Qt::CTRL | Qt::Key_E),
                                 &TFQuorix::AskPerformanceTest);
    Meta = addAction("Meta", TextId::TargetAction, QKeySequence(Qt::CTRL | Qt::Key_T), &TFQuorix::AskTarget);
    VariasSecoes = addAction("VariasSecoes", TextId::SeveralSectionsAction, QKeySequence(Qt::CTRL | Qt::Key_M),
                             &TFQuorix::AskSections);
    Diagrama->addAction(RelatorioPdf);  // the diagram's menu offers it too
}

// Slots connected to one signal run in connection order, so on formulationChanged the last press
// is recalculated before the lambda checks whether the diagram holds an expansion.
void TFQuorix::ConnectParts()
{
    using quorix::SettingsBar;
    using quorix::StudyController;
    connect(fields_, &quorix::FieldPanels::pressRequested, this, &TFQuorix::BcalculaClick);
    connect(cases_, &quorix::CasesView::caseChosen, study_, &StudyController::ShowCase);
    // Each press the study shows goes to three parts at once: the diagram's expansion, the
    // settings bar's comparison and the electric bar's case figures.
    connect(study_, &StudyController::pressShown, this, [this](const quorix::TurbineRun& outcome) {
        Diagrama->ShowExpansion(outcome.result);
        settings_->ShowComparison(outcome);
        electric_->ShowCase(outcome);
    });
    connect(study_, &StudyController::failed, this, &TFQuorix::ShowFailure);
    connect(electric_, &quorix::ElectricBar::failed, this, &TFQuorix::ShowFailure);

    connect(settings_, &SettingsBar::formulationChanged, study_, &StudyController::RecalculateLastPress);
    connect(settings_, &SettingsBar::formulationChanged, Diagrama, [this](quorix::Formulation formulation) {
        // The dome is switched here only while the diagram shows no expansion.
        if (!Diagrama->data().expansion)
            Diagrama->ShowDome(formulation);
    });

    connect(settings_, &SettingsBar::unitsChanged, fields_, &quorix::FieldPanels::ShowUnitCaptions);
    connect(settings_, &SettingsBar::unitsChanged, study_, &StudyController::KeepFigures);
    // CasesView::SetUnits also takes the separator, so the lambda adds the current one; the model
    // skips the work when neither has changed.
    connect(settings_, &SettingsBar::unitsChanged, cases_, [this](const quorix::UnitSystem& units) {
        cases_->SetUnits(units, settings_->decimalSeparator());
    });
    connect(settings_, &SettingsBar::unitsChanged, Diagrama, &quorix::DiagramWidget::SetUnits);
    connect(settings_, &SettingsBar::unitsChanged, electric_, &quorix::ElectricBar::SetUnits);

    connect(settings_, &SettingsBar::languageChanged, this, &TFQuorix::ShowTexts);
    connect(settings_, &SettingsBar::languageChanged, cases_, &quorix::CasesView::ShowTexts);
    connect(settings_, &SettingsBar::languageChanged, Diagrama, &quorix::DiagramWidget::ShowTexts);
    connect(settings_, &SettingsBar::languageChanged, electric_, &quorix::ElectricBar::ShowTexts);

    connect(settings_, &SettingsBar::decimalSeparatorChanged, Diagrama, &quorix::DiagramWidget::SetDecimalSeparator);
    // The mirror of the units lambda: the current units go along with the new separator.
    connect(settings_, &SettingsBar::decimalSeparatorChanged, cases_, [this](char separator) {
        cases_->SetUnits(settings_->units(), separator);
    });
    connect(settings_, &SettingsBar::decimalSeparatorChanged, electric_, &quorix::ElectricBar::SetDecimalSeparator);
}

// Captions the title, the field panels in the current units and the window's actions; the table,
// diagram and electric bar have their own ShowTexts on languageChanged.
void TFQuorix::ShowTexts()
{
    setWindowTitle(quorix::QText(TextId::TurbineTitle));
    fields_->ShowTexts(settings_->units());
    for (const auto& [action, caption] : actionTexts_)
        action->setText(quorix::QText(caption));
}

// The rectangle is built from two inclusive corners, hence the -1 on the right and bottom; the
// table takes the settings bar's left edge and width and runs down to the margin above the footer.
void TFQuorix::PlaceCaseTable()
{
    const QRect room(QPoint(scaled_(quorix::kFormulationLeft), scaled_(kCaseTableTop)),
                     QPoint(scaled_(quorix::kFormulationLeft + quorix::kFormulationWidth) - 1,
                            height() - scaled_(quorix::kFooterHeight + kDiagramMargin) - 1));
    cases_->setGeometry(room);
    cases_->setVisible(room.height() >= scaled_(kCaseTableMinHeight));
}

void TFQuorix::SaveStudyAs()
{
    const QString path = QFileDialog::getSaveFileName(this, quorix::QText(TextId::SaveStudy), {},
                                                      quorix::QText(TextId::StudyFilter));
    // An empty path means the dialog was cancelled, and nothing is saved.
    if (!path.isEmpty())
        study_->SaveStudy(path);
}

void TFQuorix::OpenStudyFile()
{
    const QString path = QFileDialog::getOpenFileName(this, quorix::QText(TextId::OpenStudy), {},
                                                      quorix::QText(TextId::StudyFilter));
    if (!path.isEmpty())
        study_->OpenStudy(path);
}

void TFQuorix::SaveReportAs()
{
    const QString path = quorix::AskReportFile(this);
    // As with the study files, an empty answer from AskReportFile saves nothing.
    if (!path.isEmpty())
        study_->SaveReport(path);
}

void TFQuorix::ShowSweepChart()
{
    if (study_->sweeps().empty())
        return;
    // The dialog is made once and owned by the window; its connections use it as context, so they
    // end with it, and later showings reuse it.
    if (!GraficoDialogo) {
        GraficoDialogo = new quorix::SweepChartDialog(scaled_.factor, settings_->decimalSeparator(), this);
        connect(settings_, &quorix::SettingsBar::unitsChanged, GraficoDialogo, [this](const quorix::UnitSystem& units) {
            ChartSweeps(units);
        });
        connect(settings_, &quorix::SettingsBar::languageChanged, GraficoDialogo, &quorix::SweepChartDialog::ShowTexts);
        // Keeping the last sweep changes the study's sweeps, so the chart is redrawn at once in
        // the current units.
        connect(GraficoDialogo, &quorix::SweepChartDialog::keepLastSweepAsked, this, [this] {
            study_->KeepLastSweep();
            ChartSweeps(settings_->units());
        });
    }
    // No connection carries the decimal separator to the chart, so each showing sets it from the
    // settings bar before redrawing.
    GraficoDialogo->SetDecimalSeparator(settings_->decimalSeparator());
    ChartSweeps(settings_->units());
    GraficoDialogo->show();
    GraficoDialogo->raise();
    GraficoDialogo->activateWindow();  // its keys: the result's arrows, Ctrl+S, Esc
}

void TFQuorix::ChartSweeps(const quorix::UnitSystem& units)
{
    GraficoDialogo->ShowSweeps(study_->sweeps(), study_->sweptInput(), study_->sweptSpacing(), units);
}

void TFQuorix::AskSweep()
{
    // The dialog reads the fields' current texts through the callback and starts from the study's
    // default held values and the spacing last asked.
    quorix::SweepDialog dialog(settings_->units(), [this](quorix::Field field) {
        return QString::fromStdString(fields_->Text(field));
    }, study_->HeldByDefault(), sweepSpacing_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The spacing is remembered as soon as the dialog is accepted, even if the sweep itself then
    // fails.
    sweepSpacing_ = dialog.asked().spacing;
    if (!study_->SweepCases(dialog.asked()))
        return;
    // An open chart takes the new sweep at once.
    if (GraficoDialogo && GraficoDialogo->isVisible())
        ChartSweeps(settings_->units());
}

void TFQuorix::AskPerformanceTest()
{
    // The dialog is modal and lives on the stack, and the connection to it is removed when it is
    // destroyed, so the lambda's reference never outlives it.
    quorix::PerformanceTestDialog dialog(settings_->units(), settings_->decimalSeparator(), [this](quorix::Field field) {
        return QString::fromStdString(fields_->Text(field));
    }, electric_->electric(), this);
    connect(&dialog, &quorix::PerformanceTestDialog::testRequested, this, [this, &dialog] {
        quorix::TestReadings readings;
        std::optional<quorix::ReadingUncertainties> uncertainties;
        // A reading that does not parse throws; its message is shown and the dialog stays open for
        // correction.
        try {
            readings = dialog.readings();
            uncertainties = dialog.uncertainties();
        } catch (const std::exception& e) {
            ShowFailure(study_->FailureText(e));
            return;
        }
        // A test the study cannot show leaves the electric bar's efficiencies and the dialog's
        // result as they were.
        if (!study_->ShowPerformanceTest(readings, uncertainties))
            return;
        // The efficiencies of a test that worked become the window's.
        electric_->SetEfficiencies(readings.inputs.electric->etaMechanical, readings.inputs.electric->etaGenerator);
        dialog.ShowResult(*study_->shownTest());
    });
    dialog.exec();
}

void TFQuorix::AskTarget()
{
    quorix::TargetDialog dialog(settings_->units(), settings_->decimalSeparator(), [this](quorix::Field field) {
        return QString::fromStdString(fields_->Text(field));
    }, this);
    // As with the performance test: a target or inlet that throws shows the failure text and keeps
    // the dialog open, and the dialog shows only a solution the study returns.
    connect(&dialog, &quorix::TargetDialog::targetRequested, this, [this, &dialog] {
        quorix::Target target;
        std::optional<quorix::InletValue> inlet;
        try {
            target = dialog.target();
            inlet = dialog.inlet();
        } catch (const std::exception& e) {
            ShowFailure(study_->FailureText(e));
            return;
        }
        if (const auto solved = study_->ShowTarget(target, electric_->electric(), inlet))
            dialog.ShowSolution(*solved);
    });
    dialog.exec();
}

void TFQuorix::AskSections()
{
    // The sections dialog gets the formulation, the electric settings, the fields' texts and the
    // study's failure wording for its own messages, and returns nothing to the window.
    quorix::SectionsDialog dialog(settings_->units(), settings_->decimalSeparator(), settings_->formulation(),
                                  electric_->electric(), [this](quorix::Field field) {
                                      return QString::fromStdString(fields_->Text(field));
                                  }, [this](const std::exception& failure) { return study_->FailureText(failure); },
                                  this);
    dialog.exec();
}

void TFQuorix::PlaceDiagram()
{
    // The geometry is set even while the diagram is hidden, so it shows in place as soon as the
    // window is large enough again.
    const QRect room(QPoint(scaled_(kDiagramLeft), scaled_(kDiagramTop)),
                     QPoint(width() - scaled_(kDiagramMargin) - 1,
                            height() - scaled_(quorix::kFooterHeight + kDiagramMargin) - 1));
    Diagrama->setGeometry(room);
    Diagrama->setVisible(room.width() >= scaled_(kDiagramMinWidth) && room.height() > 0);
}

void TFQuorix::PlaceWindow()
{
    // The restored rectangle is centred in the screen's available area before maximizing, so
    // leaving the maximized state returns the window there.
    QRect restored(0, 0, scaled_(kRestoredWidth), scaled_(kRestoredHeight));
    restored.moveCenter(screen()->availableGeometry().center());
    setGeometry(restored);
    setWindowState(Qt::WindowMaximized);
}

void TFQuorix::BcalculaClick()
{
    // The button, Enter in the fields and the panels' pressRequested all end here in one press of
    // the study.
    study_->Press();
}

void TFQuorix::ShowFailure(const QString& message)
{
    QMessageBox::critical(this, quorix::QText(TextId::ApplicationTitle), message, QMessageBox::Ok);
}

void TFQuorix::keyPressEvent(QKeyEvent* event)
{
    // Enter in any field acts as a click on the default button; the fields
    // pass it on to their window, so one handler here serves them all.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Masking out the keypad modifier lets the keypad's Enter count, while Shift+Enter or
    // Ctrl+Enter goes on to QWidget.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        BcalculaClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFQuorix::changeEvent(QEvent* event)
{
    // The null check covers change events delivered before the constructor has made the settings
    // bar.
    if (event->type() == QEvent::LocaleChange && settings_)
        settings_->ReadDecimalSeparator();
    QWidget::changeEvent(event);
}

void TFQuorix::resizeEvent(QResizeEvent* event)
{
    // Every part's place is worked out again from the new size before the base handler runs.
    fields_->PlaceFooter();
    PlaceDiagram();
    PlaceCaseTable();
    QWidget::resizeEvent(event);
}

void TFQuorix::closeEvent(QCloseEvent* event)
{
    // With unsaved cases, any answer but Yes (No is the default) ignores the event and the window
    // stays open.
    if (study_->unsavedCases() &&
        QMessageBox::question(this, quorix::QText(TextId::ApplicationTitle), quorix::QText(TextId::UnsavedCases),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
