// The line between the state panels and the formulation's: the mechanical
// and generator efficiencies that the user sets (remembered through
// WindowSettings), and the shown case's electric power, steam rate and heat
// rate with them. Out of the fields' tab chain: their mnemonics (Alt+M and
// Alt+G) or a click reach the efficiencies.
#pragma once

#include <QWidget>

#include <optional>

#include "app/core/cases/turbinecase.h"
#include "app/window/windowstyle.h"

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace quorix {

// Pixels at 96 dots per inch: in the free room between Panel2 and Panel3
// (which end at 419) and the formulation's panel.
inline constexpr int kElectricTop = 421;
inline constexpr int kElectricHeight = 17;

class ElectricBar : public QWidget {
    Q_OBJECT

public:
    // The efficiencies remembered, written with the separator.
    ElectricBar(LayoutScale scaled, char decimalSeparator, QWidget* parent);

    // The efficiencies as the window's cases take them.
    ElectricInputs electric() const;
    // Set elsewhere (a performance test's): shown, remembered, the line again.
    void SetEfficiencies(double etaMechanical, double etaGenerator);

    // The figures of the case shown in the fields, in the units.
    void ShowCase(const TurbineRun& shown);
    void SetUnits(const UnitSystem& units);
    void SetDecimalSeparator(char separator);
    void ShowTexts();

signals:
    // An efficiency typed that is no number or outside (0, 1]; the field
    // takes back the one in force.
    void failed(const QString& message);

protected:
    // Enter in an efficiency's box sets it, and goes no further: it is no press of the case.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadEfficiencies();
    void ShowEfficiencies();
    void ShowFigures();
    void PlaceParts();

    LayoutScale scaled_;
    char decimalSeparator_;
    UnitSystem units_;
    double etaMechanical_;
    double etaGenerator_;
    std::optional<TurbineRun> shown_;

    QLabel* RotuloEtaMecanica = nullptr;
    QLineEdit* EtaMecanica = nullptr;
    QLabel* RotuloEtaGerador = nullptr;
    QLineEdit* EtaGerador = nullptr;
    QLabel* FigurasEletricas = nullptr;
};

}  // namespace quorix
