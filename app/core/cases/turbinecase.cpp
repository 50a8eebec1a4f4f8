#include "app/core/cases/turbinecase.h"

#include <algorithm>
#include <utility>

#include "app/core/calc/inputlimits.h"
#include "app/core/text/numbertext.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/text/shortestnumber.h"

namespace quorix {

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

std::string InputTextIn(std::string_view text, Unit from, Unit to)
{
    if (from == to)
        return std::string(text);
    double value = 0.0;
    try {
        value = Read(text);
    } catch (const std::exception&) {
        return std::string(text);  // the press names it as it is
    }
    return ShortestNumber(FromBaseUnit(to, ToBaseUnit(from, value)));
}

std::optional<std::pair<std::size_t, Unit>> InputColumnOf(std::string_view name)
{
    for (std::size_t i = 0; i < kCaseColumnNames.size(); ++i) {
        if (kCaseColumnQuantities[i] == Quantity::Ratio) {
            if (name == kCaseColumnNames[i])
                return std::pair{i, Unit::None};
        } else if (const auto unit = UnitOfKey(name, kCaseColumnStems[i], kCaseColumnQuantities[i])) {
            return std::pair{i, *unit};
        }
    }
    return std::nullopt;
}

std::optional<CaseHeader> CaseHeaderOf(std::string_view header)
{
    CaseHeader found;
    std::array<bool, kCaseColumnNames.size()> seen{};
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = header.find(',', start);
        if (const auto column = InputColumnOf(header.substr(start, comma - start))) {
            const auto [i, unit] = *column;
            if (seen[i])
                return std::nullopt;  // which of the two would be meant?
            seen[i] = true;
            found.units[i] = unit;
            found.positions[i] = found.fields;
        }
        ++found.fields;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (!std::ranges::all_of(seen, [](bool s) { return s; }))
        return std::nullopt;
    return found;
}

NotOneOfFlowAndPower::NotOneOfFlowAndPower(const CaseUnits& units)
    : CaseError("fill exactly one of " + CaseColumnName(kFlowColumn, units) + " and " +
                CaseColumnName(kPowerColumn, units))
{
}

void CheckOneOfFlowAndPower(bool flowGiven, bool powerGiven, const CaseUnits& units)
{
    if (flowGiven == powerGiven)
        throw NotOneOfFlowAndPower(units);
}

TurbineInputs ReadTurbineInputs(const CaseTexts& texts, bool powerGiven, const CaseUnits& units, char separator)
{
    const auto read = [&](CaseColumn column) { return ToBaseUnit(units[column], ReadNumber(texts[column], separator)); };
    TurbineInputs inputs;
    inputs.p1 = read(kP1Column);
    inputs.T1 = read(kT1Column);
    inputs.p2 = read(kP2Column);
    inputs.efis = ReadNumber(texts[kEfisColumn], separator);
    inputs.powerGiven = powerGiven;
    if (powerGiven)
        inputs.W = read(kPowerColumn);
    else
        inputs.mvap = read(kFlowColumn);
    return inputs;
}

TurbineRun RunCaseTexts(const CaseTexts& texts, Formulation formulation, const CaseUnits& units, char separator)
{
    const auto blank = [](std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; };
    const bool powerGiven = !blank(texts[kPowerColumn]);
    CheckOneOfFlowAndPower(!blank(texts[kFlowColumn]), powerGiven, units);
    TurbineInputs inputs = ReadTurbineInputs(texts, powerGiven, units, separator);
    inputs.formulation = formulation;
    return RunTurbine(inputs);
}

TurbineRun RunTurbine(TurbineInputs inputs)
{
    if (inputs.p1 > kInletPressureLimit)
        inputs.p1 = kInletPressureLimit;
    if (inputs.T1 > kInletTemperatureLimit)
        inputs.T1 = kInletTemperatureLimit;
    inputs.p1 = OntoPressureRange(inputs.p1);
    inputs.p2 = OntoPressureRange(inputs.p2);
    CheckExpansion(inputs.p1, inputs.p2);
    return {inputs, CalcTurbine(inputs.p1, inputs.T1, inputs.p2, inputs.efis, inputs.mvap, inputs.W,
                                inputs.powerGiven, inputs.formulation)};
}

}  // namespace quorix
