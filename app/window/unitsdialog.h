// A unit of each kind, chosen in a dialog of its own: the units selector's
// last entry.
#pragma once

#include <QDialog>

#include <utility>
#include <vector>

#include "app/core/text/texts.h"
#include "app/core/units/unitsystem.h"

class QComboBox;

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
    // Opens on the units in force.
    explicit UnitsDialog(const UnitSystem& units, QWidget* parent = nullptr);

    // The units chosen in it.
    UnitSystem units() const;

private:
    std::vector<QComboBox*> choices_;  // by kChosenUnits
};

}  // namespace quorix
