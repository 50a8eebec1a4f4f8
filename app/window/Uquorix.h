// The main window: the turbine's inputs and results as text fields on three
// bevelled panels, and the "Calcular" button that runs one calculation.
#pragma once

#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/calc/formulation.h"
#include "app/core/cases/press.h"
#include "app/core/cases/studytable.h"
#include "app/core/charts/sweepchart.h"
#include "app/core/units/unitsystem.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class QTableView;

namespace quorix {
struct StudyCase;
struct StudyRow;
class CaseTableModel;
class DiagramWidget;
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

    // The expansion on a chart, in the room right of the panels.
    quorix::DiagramWidget* Diagrama = nullptr;

    // Below the panels: the formulation of the calculation, remembered
    // between runs, and the last case calculated with the other one.
    QFrame* PainelFormulacao = nullptr;
    QLabel* RotuloFormulacao = nullptr;
    QComboBox* Formulacao = nullptr;
    QLabel* Comparacao = nullptr;

    // Beside the formulation: the units that the fields, the table, studies
    // and the report use (a preset: bar, si or us), remembered between runs;
    // Alt+U reaches it. The calculation itself only ever sees bar and °C.
    QLabel* RotuloUnidades = nullptr;
    QComboBox* Unidades = nullptr;

    // Beside the units: the window's language, remembered, every text shown
    // again in it at once; Alt+I (Alt+L in English) reaches it.
    QLabel* RotuloIdioma = nullptr;
    QComboBox* Idioma = nullptr;

    // Below the formulation: each press that worked, as a row; a selected
    // row shows its case in the fields and the diagram again.
    QTableView* TabelaCasos = nullptr;
    quorix::CaseTableModel* Casos = nullptr;
    QAction* ExcluirCasos = nullptr;   // Delete
    QAction* CopiarCasos = nullptr;    // Ctrl+C
    QAction* LimparTabela = nullptr;   // Ctrl+Delete
    QAction* SalvarEstudo = nullptr;   // Ctrl+S
    QAction* AbrirEstudo = nullptr;    // Ctrl+O
    QAction* RelatorioPdf = nullptr;   // Ctrl+P
    QAction* VariarParametro = nullptr;  // Ctrl+R
    QAction* GraficoVariacao = nullptr;  // Ctrl+G: the last sweep's chart
    quorix::SweepChartDialog* GraficoDialogo = nullptr;  // made on first showing

    // Reads the inputs, calculates and writes the results; a failure is
    // shown in a message box and leaves the fields as they were.
    void BcalculaClick();

    quorix::Formulation formulation() const { return formulation_; }
    const quorix::UnitSystem& units() const { return units_; }

    // The selected rows of the table, ascending.
    QList<int> SelectedCases() const;
    void DeleteSelectedCases();
    void ClearCases();
    // The shown case's A4 report (and the table, with more than one row) as
    // a PDF file; false, with a message box, if it cannot be written or no
    // case was calculated.
    bool SaveReport(const QString& path);

    // The table's cases to a study file (atomically), or a study's cases
    // into the table, each calculated again from its inputs; a failure is
    // shown in a message box and false returned.
    bool SaveStudy(const QString& path);
    bool OpenStudy(const QString& path);
    // The inputs in the fields with one of them (p1, T1, p2, the efficiency,
    // the flow or the power) taking `count` values from `from` to `to`: a row
    // each, appended, failures with their message. False, with a message
    // box, for a count outside 2 to kMaxSweepCases.
    bool SweepCases(quorix::Field field, double from, double to, int count);
    // The last sweep's chart, in a window of its own; nothing before a sweep.
    void ShowSweepChart();

    // Cases in the table that no study file holds.
    bool unsavedCases() const;
    // The selected rows as tab-separated text with a header, to the clipboard.
    void CopySelectedCases();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int Scaled(int pixelsAt96Dpi) const;
    void CreatePanels();
    void CreateLabels();
    void CreateFields();
    void CreateButton();
    void SetTabOrder();
    void CreateDiagram();
    void CreateFormulationPanel();
    void SelectFormulation(int index);
    // The selector on the formulation, remembered, without calculating.
    void SetFormulation(quorix::Formulation formulation);
    void CreateUnitsSelector();
    void CreateLanguageSelector();
    // A selector's label and choice to the right of the one before, on its row.
    void PlaceSelector(QLabel* label, QComboBox* choice, const QRect& before);
    // The formulation's, units' and language's choices along their row, by their labels' widths.
    void PlaceSelectors();
    // Every text that the language decides, and the places that follow their widths.
    void ShowTexts();
    // The line with the other formulation again, when it shows.
    void ShowComparison();
    void SelectLanguage(int index);
    // The fields' figures, captions and the table in the entry's units.
    void SelectUnits(int index);
    // A unit of each kind, in a dialog; a cancel keeps the units.
    void AskUnits();
    void SetUnits(const quorix::UnitSystem& units);
    void ShowUnitCaptions();
    // Each figure in the fields (or the inputs only), in `from`, converted into the window's units.
    void ConvertFieldTexts(const quorix::UnitSystem& from, bool inputsOnly);
    void CreateCaseTable();
    void PlaceCaseTable();
    void AppendCase();
    void ShowCase(int row);
    void SaveStudyAs();
    void OpenStudyFile();
    void SaveReportAs();
    void AskSweep();
    // The rows pressed as cases, in their order.
    std::vector<quorix::StudyCase> PressStudyRows(const std::vector<quorix::StudyRow>& rows) const;
    void ShowPress(const quorix::PressOutcome& outcome);
    // Shows the press that calculate makes, or its failure's message in a box.
    bool ShowPressOrFailure(const std::function<quorix::PressOutcome()>& calculate);
    // In a catch block: the window's message of the case's failure being
    // handled; anything else is rethrown, as the program's own fault.
    std::string PressFailure(const std::exception& failure) const;
    quorix::FieldAccess Fields();
    QStringList FieldTexts() const;
    void PlaceDiagram();
    void PlaceWindow();
    QLineEdit* FieldOf(quorix::Field field) const;
    void ShowFailure(const QString& message);

    double scale_ = 1.0;            // logical dots per inch / 96
    char decimalSeparator_ = '.';   // the locale's, read at start and on change
    quorix::Formulation formulation_ = quorix::Formulation::Kkh1969;
    quorix::UnitSystem units_;
    // Where each of the labels' captions ends in the window's own units: in
    // others a caption keeps that end, so that it never runs into its field.
    std::vector<int> captionEnds_;
    std::vector<std::pair<QAction*, quorix::TextId>> actionTexts_;  // the table's actions and their captions
    // The last press that worked, and the texts it left in the fields.
    std::optional<quorix::PressOutcome> lastPress_;
    QStringList lastTexts_;
    bool showingCase_ = false;  // a row's case going into the fields
    bool unsaved_ = false;      // the table changed since the last save or open
    // The last sweep's cases, as it appended them, and what it varied.
    std::vector<quorix::StudyCase> sweep_;
    quorix::SweepInput sweptInput_ = quorix::SweepInput::InletPressure;
};
