// Beside a press, the same case with the other formulation: its specific
// work and its power (or, with the power given, its flow), each with its
// difference from the figure shown.
#pragma once

#include <string>
#include <string_view>

#include "app/core/calc/formulation.h"
#include "app/core/cases/press.h"

namespace quorix {

// The window's name of a formulation: "1969", "IAPWS-IF97".
std::string_view FormulationTitle(Formulation formulation);

Formulation OtherFormulation(Formulation formulation);

// "Com IAPWS-IF97: Trabalho Específico 1089.2 kJ/kg (+0.05 %), Potência
// 1089.2 kW (+0.05 %)", numbers in the given separator and figures in the units. When the other
// formulation fails, "Com IAPWS-IF97: sem resultado (why)": its failure
// never throws.
std::string ComparisonText(const TurbineRun& shown, char decimalSeparator, const UnitSystem& units = {});

}  // namespace quorix
