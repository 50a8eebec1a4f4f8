/*
 * Turns a case's header and column texts into turbine inputs and runs them. CaseUnitsOfHeader
 * recovers each column's unit from a header, and ReadTurbineInputs reads the texts in those units
 * and converts them to base units. RunTurbine then clamps the inlet, refuses a non-expansion and
 * calculates.
 */
#include "turbinecase.h"

#include "app/core/inputlimits.h"
#include "app/core/numbertext.h"
#include "app/core/windowmodel.h"
#include "units.h"

namespace quorix::cli {

namespace {

double Read(std::string_view text) { return ReadNumber(text, kDecimalPoint); }

}  // namespace

CaseUnits CaseUnitsOf(const UnitSystem& units)
{
    CaseUnits columns{};
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = units[kCaseColumnQuantities[i]];
    return columns;
}

std::string CaseColumnName(std::size_t column, const CaseUnits& units)
{
    return UnitKey(kCaseColumnNames[column], units[column]);
}

std::optional<CaseUnits> CaseUnitsOfHeader(std::string_view header)
{
    CaseUnits units{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::size_t comma = header.find(',', start);
        // Every field but the last must end in a comma and the last must not, so a header with
        // fewer or more fields than units.size() is refused; for the last field substr takes the
        // rest of the text.
        if ((comma == std::string_view::npos) != (i + 1 == units.size()))
            return std::nullopt;
        const std::string_view name = header.substr(start, comma - start);
        if (kCaseColumnQuantities[i] == Quantity::Ratio) {
            if (name != kCaseColumnNames[i])
                return std::nullopt;
            units[i] = Unit::None;
        } else {
            const auto unit = UnitOfKey(name, kCaseColumnStems[i], kCaseColumnQuantities[i]);
            if (!unit)
                return std::nullopt;
            units[i] = *unit;
        }
        start = comma + 1;
    }
    return units;
}

TurbineInputs ReadTurbineInputs(const CaseTexts& texts, bool powerGiven, const CaseUnits& units)
{
    // Each dimensioned column is converted from its column's unit to the base unit; the efficiency
    // is a plain ratio and is not converted.
    const auto read = [&](CaseColumn column) { return ToBaseUnit(units[column], Read(texts[column])); };
    TurbineInputs inputs;
    inputs.p1 = read(kP1Column);
    inputs.T1 = read(kT1Column);
    inputs.p2 = read(kP2Column);
    inputs.efis = Read(texts[kEfisColumn]);
    inputs.powerGiven = powerGiven;
    // Only the given side is read, so the other column's text is ignored even when it is not a
    // number.
    if (powerGiven)
        inputs.W = read(kPowerColumn);
    else
        inputs.mvap = read(kFlowColumn);
    return inputs;
}

TurbineRun RunTurbine(TurbineInputs inputs)
{
    // An inlet above a limit is replaced by the limit before the check, so 250 bar is checked,
    // calculated and returned as 190 bar.
    if (inputs.p1 > kInletPressureLimit)
        inputs.p1 = kInletPressureLimit;
    if (inputs.T1 > kInletTemperatureLimit)
        inputs.T1 = kInletTemperatureLimit;
    CheckExpansion(inputs.p1, inputs.p2);
    return {inputs, CalcTurbine(inputs.p1, inputs.T1, inputs.p2, inputs.efis, inputs.mvap, inputs.W,
                                inputs.powerGiven, inputs.formulation)};
}

}  // namespace quorix::cli
