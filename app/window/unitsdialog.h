// A unit of each kind, chosen in a dialog of its own: the units selector's
// last entry; and the atmosphere that gauge pressures are over, in the
// absolute counterpart of the pressure unit chosen.
#pragma once

#include <QDialog>

#include <utility>
#include <vector>

#include "app/core/text/texts.h"
#include "app/core/units/unitsystem.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorix {

// The kinds that have a unit to choose, each named by its row of the dialog,
// in the order in which the remembered units list them.
inline constexpr std::pair<Quantity, TextId> kChosenUnits[] = {
    {Quantity::Pressure, TextId::Pressure},
    {Quantity::Temperature, TextId::Temperature},
    {Quantity::SpecificVolume, TextId::SpecificVolume},
    {Quantity::SpecificEnergy, TextId::SpecificEnergyUnits},
    {Quantity::SpecificEntropy, TextId::Entropy},
    {Quantity::MassFlow, TextId::SteamFlow},
    {Quantity::Power, TextId::Power},
};

class UnitsDialog : public QDialog {
    Q_OBJECT

public:
    // Opens on the units in force, numbers written with the decimal separator.
    UnitsDialog(const UnitSystem& units, char decimalSeparator, QWidget* parent = nullptr);

    // The units chosen in it, over the atmosphere.
    UnitSystem units() const;

private:
    Unit ChosenPressure() const;
    // The atmosphere in the chosen pressure unit's absolute counterpart,
    // editable for a gauge unit only.
    void ShowAtmosphere();
    // The atmosphere typed: OK only for one (above zero).
    void ReadAtmosphere();

    char decimalSeparator_;
    double atmosphere_;  // bar
    std::vector<QComboBox*> choices_;  // by kChosenUnits
    QLabel* atmosphereLabel_ = nullptr;
    QLineEdit* atmosphereField_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace quorix
