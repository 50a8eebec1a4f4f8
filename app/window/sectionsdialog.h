// A turbine of several sections in a dialog of its own: the inlet (p1 with
// T1, h1 or x1; the flow, the shaft's or the terminals' power; the
// formulation), starting at the window's fields and choices; the sections'
// table to edit; "Calcular" with a row of results per section and the whole
// turbine's figures below; the sections file opened and saved, the PDF
// report, and the calculated turbine at part load (OffDesignDialog).
// Unsaved changes are asked about before the dialog closes.
#pragma once

#include <QDialog>

#include <exception>
#include <functional>
#include <optional>

#include "app/core/cases/windowmodel.h"
#include "app/core/expansion/expansion.h"
#include "app/core/units/unitsystem.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace quorix {

class SectionTableModel;

class SectionsDialog : public QDialog {
    Q_OBJECT

public:
    // The window's message of a failure, in its units and separator.
    using FailureText = std::function<QString(const std::exception&)>;

    // The inlet starts at the window's fields' texts (fieldText), the flow
    // or the power as a press reads them; the efficiencies to the terminals
    // are the window's until a file gives its own.
    SectionsDialog(const UnitSystem& units, char decimalSeparator, Formulation formulation,
                   const ElectricInputs& electric, std::function<QString(Field)> fieldText, FailureText failureText,
                   QWidget* parent = nullptr);

    // The inputs as the dialog holds them. Throws as ReadNumber does for an
    // inlet's text that is no number.
    ExpansionInputs inputs() const;
    // The last calculation's; none before one or after a failure.
    const std::optional<ExpansionRun>& run() const { return run_; }

    // Calculates and shows the results; false, with a message box, after a failure.
    bool Calculate();
    // The sections file, whole; false, with a message box, when it cannot be
    // written or read (the dialog then as it was).
    bool SaveSections(const QString& path);
    bool OpenSections(const QString& path);
    // The last calculation's A4 report; false, with a message box, before one
    // or when the file cannot be written.
    bool SaveReport(const QString& path);
    // Changes since the last save or open.
    bool unsaved() const { return unsaved_; }

    // Closing with unsaved changes asks first.
    void done(int result) override;

private:
    void CreateInlet(QGridLayout* grid, const std::function<QString(Field)>& fieldText);
    void CreateSections(QVBoxLayout* column);
    void CreateResults(QVBoxLayout* column);
    void CreateButtons(QVBoxLayout* column);
    void ShowInputs(const ExpansionInputs& inputs);
    void ShowResults();
    void AddSection();
    void RemoveSection();
    void MoveSection(int by);
    void AskSave();
    void AskOpen();
    void AskReport();
    // The part-load dialog on the sections as they stand, calculated afresh.
    void AskOffDesign();
    // Calculates and shows the results, or none; the failure's message, none when it ran.
    std::optional<QString> Recalculate();
    void Edited();
    void ShowFailure(const QString& message);
    double Number(const QLineEdit* edit) const;
    QString Figure(double value, Quantity quantity) const;

    UnitSystem units_;
    char decimalSeparator_;
    FailureText failureText_;
    ElectricInputs electric_;
    std::optional<ExpansionRun> run_;
    bool unsaved_ = false;

    QLabel* RotuloP1 = nullptr;
    QLineEdit* EntradaP1 = nullptr;
    QComboBox* PropriedadeEntrada = nullptr;  // T1, h1, x1: InletGiven's order
    QLineEdit* EntradaPropriedade = nullptr;
    QComboBox* VazaoOuPotencia = nullptr;  // the flow, the shaft's power, the terminals'
    QLineEdit* EntradaVazao = nullptr;
    QComboBox* FormulacaoSecoes = nullptr;
    SectionTableModel* Secoes = nullptr;
    QTableView* TabelaSecoes = nullptr;
    QTableWidget* ResultadosSecoes = nullptr;
    QTableWidget* TotaisSecoes = nullptr;
};

}  // namespace quorix
