// The main window: the turbine's inputs and results as text fields on three
// bevelled panels, and the "Calcular" button that runs one calculation. It
// builds its parts (the panels, the settings bar, the table of cases, the
// diagram and the study behind them), places them and connects them.
#pragma once

#include <QWidget>

#include <utility>
#include <vector>

#include "app/core/cases/studytable.h"
#include "app/core/text/texts.h"
#include "app/window/windowstyle.h"

class QAction;
class QCloseEvent;
class QEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;

namespace quorix {
class CasesView;
class DiagramWidget;
class ElectricBar;
class FieldPanels;
class SettingsBar;
class StudyController;
class SweepChartDialog;
}

class TFQuorix : public QWidget {
    Q_OBJECT

public:
    explicit TFQuorix(QWidget* parent = nullptr);

    // The components, each named (objectName too) as in the stored layout.
    QFrame* Panel1 = nullptr;
    QLineEdit* EP1 = nullptr;
    QLineEdit* ET1 = nullptr;
    QLineEdit* EP2 = nullptr;
    QLineEdit* ET2 = nullptr;
    QLineEdit* Eefis = nullptr;
    QLineEdit* Eef2L = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* EWesp = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Emvap = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* EW = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* EIrr = nullptr;
    QLabel* Label12 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* Eh1 = nullptr;
    QLineEdit* Es1 = nullptr;
    QLineEdit* Ev1 = nullptr;
    QLineEdit* Eex1 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* Eh2 = nullptr;
    QLineEdit* Es2 = nullptr;
    QLineEdit* Ev2 = nullptr;
    QLineEdit* Eex2 = nullptr;
    QLabel* Panel4 = nullptr;
    QLineEdit* Etit1 = nullptr;
    QLabel* Label23 = nullptr;
    QLineEdit* Etit2 = nullptr;
    QLabel* Label24 = nullptr;
    QPushButton* Bcalcula = nullptr;
    QLabel* Label7 = nullptr;

    // Reads the inputs, calculates and writes the results; a failure is
    // shown in a message box and leaves the fields as they were.
    void BcalculaClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void ConnectParts();
    // The captions of the window and its actions in the current language.
    void ShowTexts();
    void PlaceDiagram();
    void PlaceCaseTable();
    void PlaceWindow();
    void SaveStudyAs();
    void OpenStudyFile();
    void SaveReportAs();
    void AskSweep();
    // A performance test's readings in a dialog; each calculation of them shown as a press's.
    void AskPerformanceTest();
    // A target in a dialog; each solution shown as a press's.
    void AskTarget();
    // A turbine of several sections in a dialog, its inlet starting at the fields.
    void AskSections();
    // The kept sweeps' chart, in a window of its own; nothing before a sweep.
    void ShowSweepChart();
    // The kept sweeps in the chart, in the units.
    void ChartSweeps(const quorix::UnitSystem& units);
    void ShowFailure(const QString& message);

    quorix::LayoutScale scaled_;
    quorix::SettingsBar* settings_ = nullptr;
    // Between the state panels and the settings bar: the efficiencies to the
    // generator's terminals and the shown case's electric figures.
    quorix::ElectricBar* electric_ = nullptr;
    quorix::FieldPanels* fields_ = nullptr;
    // The expansion on a chart, in the room right of the panels.
    quorix::DiagramWidget* Diagrama = nullptr;
    // Below the settings bar: each press that worked, as a row.
    quorix::CasesView* cases_ = nullptr;
    quorix::StudyController* study_ = nullptr;
    // The study's commands, in the table's menu after its own, their keys anywhere in the window.
    QAction* SalvarEstudo = nullptr;     // Ctrl+S
    QAction* AbrirEstudo = nullptr;      // Ctrl+O
    QAction* VariarParametro = nullptr;  // Ctrl+R
    QAction* GraficoVariacao = nullptr;  // Ctrl+G: the kept sweeps' chart
    QAction* RelatorioPdf = nullptr;     // Ctrl+P, in the diagram's menu too
    QAction* EnsaioDesempenho = nullptr; // Ctrl+E
    QAction* Meta = nullptr;             // Ctrl+T
    QAction* VariasSecoes = nullptr;     // Ctrl+M
    std::vector<std::pair<QAction*, quorix::TextId>> actionTexts_;
    quorix::SweepChartDialog* GraficoDialogo = nullptr;  // made on first showing
    // The spacing last asked, the next sweep dialog's for the session.
    quorix::SweepSpacing sweepSpacing_ = quorix::SweepSpacing::Linear;
};
