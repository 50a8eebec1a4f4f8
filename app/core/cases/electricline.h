// The window's line of the shown case's electric figures: the power at the
// generator's terminals and the steam and heat rates per kWh of it, with the
// mechanical and generator efficiencies that the user set.
#pragma once

#include <string>

#include "app/core/cases/turbinecase.h"

namespace quorix {

// The window's electric inputs: its two efficiencies, the rates per electric
// power (the shaft's while both are 1) and the condensate at p2 as feedwater.
ElectricInputs WindowElectricInputs(double etaMechanical, double etaGenerator);

// "P. elétrica 1056.4 kW · Vapor 3.408 kg/kWh · Calor 9810.2 kJ/kWh": the
// shown case's figures with the inputs, five significant digits, the power
// in the units; the power alone when it is 0 (no rates per kWh). Throws as
// RunState does when the feedwater has no state.
std::string ElectricLineText(const TurbineRun& shown, const ElectricInputs& electric, char decimalSeparator,
                             const UnitSystem& units);

}  // namespace quorix
