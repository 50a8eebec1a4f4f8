// A performance test asked in a dialog of its own: the readings (p1, the
// inlet's T1, h1 or x1, p2 and one of T2, h2 and x2, or the flow and the
// power together), their standard uncertainties, and the efficiencies to
// the generator's terminals.
// "Calcular" asks for the test (testRequested); its efficiency, with its
// expanded uncertainty and each reading's contribution, shows below.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

#include "app/core/cases/performancetest.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/units/unitsystem.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quorix {

class PerformanceTestDialog : public QDialog {
    Q_OBJECT

public:
    // The readings named in the units and read with the separator; they start
    // at the window's fields' texts (fieldText), the efficiencies at the window's.
    PerformanceTestDialog(const UnitSystem& units, char decimalSeparator, std::function<QString(Field)> fieldText,
                          const ElectricInputs& electric, QWidget* parent = nullptr);

    // The readings in the window's units, the formulation left to the
    // caller. Throws as ReadNumber does for a text that is no number.
    TestReadings readings() const;
    // The uncertainties typed, blank ones 0; none when all are blank.
    std::optional<ReadingUncertainties> uncertainties() const;
    // The test's efficiency, its uncertainty and budget, below the readings.
    void ShowResult(const TestRecord& record);

signals:
    void testRequested();

private:
    OutletReading outlet() const;
    InletGiven inlet() const;
    // The rows that the outlet reading takes (its outlet row, or the power's),
    // captioned as the outlet and the inlet are read.
    void ShowOutletRows();
    double Number(const QLineEdit* edit) const;
    QString Figure(double value) const;

    UnitSystem units_;
    char decimalSeparator_;
    std::function<QString(Field)> fieldText_;
    QComboBox* LeituraSaida = nullptr;
    QComboBox* LeituraEntrada = nullptr;
    std::array<QLabel*, kTestReadings> captions_{};
    std::array<QLineEdit*, kTestReadings> readings_{};
    std::array<QLineEdit*, kTestReadings> uncertainties_{};
    QCheckBox* PotenciaEletrica = nullptr;
    QLineEdit* EtaMecanica = nullptr;
    QLineEdit* EtaGerador = nullptr;
    QLabel* Resultado = nullptr;
};

}  // namespace quorix
