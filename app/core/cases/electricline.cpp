/*
 * Builds the window's electric line for the shown case: a copy of its inputs takes the given
 * electric inputs in place of its own, ElectricFiguresOf works the figures from the run's result,
 * and the line is filled with the power in the units and then, when there is a steam rate, the
 * steam and heat rates.
 */
#include "app/core/cases/electricline.h"

#include <charconv>
#include <cmath>

#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"

namespace quorix {

namespace {

// As the line of the other formulation's figures rounds them.
constexpr int kFigureDigits = 5;

}  // namespace

ElectricInputs WindowElectricInputs(double etaMechanical, double etaGenerator)
{
    ElectricInputs electric;
    electric.etaMechanical = etaMechanical;
    electric.etaGenerator = etaGenerator;
    electric.perElectricPower = true;
    return electric;
}

std::string ElectricLineText(const TurbineRun& shown, const ElectricInputs& electric, char separator,
                             const UnitSystem& units)
{
    // A copy, so that the shown run keeps its own electric inputs; only the copy's are replaced
    // before the figures are worked.
    TurbineInputs inputs = shown.inputs;
    inputs.electric = electric;
    const ElectricFigures figures = ElectricFiguresOf(inputs, shown.result, units);
    const auto number = [separator](double value) {
        return NumberText(value, std::chars_format::general, kFigureDigits, separator);
    };
    // The power is converted from the base units; the rates are filled as they are, each in its
    // own unit.
    std::string line = FillText(Text(TextId::ElectricLine), {number(units.FromBase(Quantity::Power, figures.electricPower)),
                                                             UnitSymbol(units[Quantity::Power])});
    if (!std::isnan(figures.steamRate))  // no rates without power
        line += FillText(Text(TextId::ElectricLineRates), {number(figures.steamRate), number(figures.heatRate)});
    return line;
}

}  // namespace quorix
