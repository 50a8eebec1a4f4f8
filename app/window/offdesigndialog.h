// A designed turbine at part load, in a dialog of its own opened from the
// several-section dialog on its calculated turbine: the operating point (a
// load, an inlet flow, a shaft or an electric power), the governing, the
// part-load efficiency (the design's, or a characteristic for every
// section, as a table to edit) and optionally a range of loads.
// "Calcular" shows the point's row per section and its figures, and for a
// range the load table, the Willans line and the load chart. A refusal is
// said in a message box over the dialog, the results cleared. The PDF
// report is of the results shown: the range's, or the point's.
#pragma once

#include <QDialog>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "app/core/expansion/offdesign.h"
#include "app/core/units/unitsystem.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class QVBoxLayout;

namespace quorix {

class CharacteristicTableModel;
class LoadChartWidget;

class OffDesignDialog : public QDialog {
    Q_OBJECT

public:
    // The window's message of a failure, in its units and separator.
    using FailureText = std::function<QString(const std::exception&)>;

    // The design as calculated, in the window's units; the operating point
    // starts at the design's load.
    OffDesignDialog(ExpansionRun design, const UnitSystem& units, char decimalSeparator, FailureText failureText,
                    QWidget* parent = nullptr);

    // The operating point as the dialog holds it. Throws as ReadNumber does
    // for a text that is no number.
    OffDesignInputs inputs() const;
    // The loads of the range; none when its boxes are blank. Throws as
    // ReadNumber and LoadSteps do.
    std::vector<double> loads() const;

    // The last calculation's; none before one or after a failure.
    const std::optional<OffDesignRun>& point() const { return point_; }
    const std::optional<LoadTable>& table() const { return table_; }

    // Calculates and shows the results; false, with a message box, after a failure.
    bool Calculate();
    // The last calculation's report, of the range when its tab shows, else
    // of the point; false, with a message box, before a calculation or when
    // the file cannot be written.
    bool SaveReport(const QString& path);

private:
    void CreateInputs(QGridLayout* grid);
    void CreateCharacteristic(QGridLayout* grid);
    void CreateRange(QGridLayout* grid);
    void CreateResults(QVBoxLayout* column);
    void CreateButtons(QVBoxLayout* column);
    // The value's box at the design's figure of the chosen entry.
    void ShowDesignValue();
    void ShowResults();
    void ShowFailure(const QString& message);
    void AskReport();
    void AddPoint();
    void RemovePoint();
    double Number(const QLineEdit* edit) const;

    ExpansionRun design_;
    UnitSystem units_;
    char decimalSeparator_;
    FailureText failureText_;
    std::optional<OffDesignRun> point_;
    std::optional<LoadTable> table_;

    QComboBox* DadoCarga = nullptr;  // load, flow, shaft power, electric power: kGivenEntries' order
    QLineEdit* ValorCarga = nullptr;
    QComboBox* Regulacao = nullptr;  // Governing's order
    QComboBox* RendimentoCarga = nullptr;  // the design's, or the characteristic
    CharacteristicTableModel* Caracteristica = nullptr;
    QTableView* TabelaCaracteristica = nullptr;
    QLineEdit* CargaDe = nullptr;
    QLineEdit* CargaAte = nullptr;
    QLineEdit* CargaPasso = nullptr;
    QTabWidget* AbasCarga = nullptr;
    QTableWidget* ResultadosCarga = nullptr;
    QTableWidget* TotaisCarga = nullptr;
    QTableWidget* TabelaCargas = nullptr;
    QTableWidget* RetaWillans = nullptr;
    LoadChartWidget* GraficoCargas = nullptr;
    QPushButton* RelatorioCarga = nullptr;
};

}  // namespace quorix
