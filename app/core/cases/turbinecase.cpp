#include "app/core/cases/turbinecase.h"

#include <algorithm>
#include <utility>

#include "app/core/calc/inputlimits.h"
#include "app/core/cases/statecase.h"
#include "app/core/cases/statefigures.h"
#include "app/core/text/inputexcerpt.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/text/shortestnumber.h"

namespace quorix {

namespace {

double Read(std::string_view text) { return ReadNumber(text, kDecimalPoint); }

double FeedwaterEnthalpy(const Feedwater& feedwater, double p2, Formulation formulation, const UnitSystem& units)
{
    switch (feedwater.source) {
    case FeedwaterSource::SaturatedAtOutlet:
        return RunState(steam::kModeQuality, p2, 0.0, formulation, units).h_kJ_kg;
    case FeedwaterSource::PressureTemperature:
        return RunState(steam::kModeTemperature, feedwater.p, feedwater.T, formulation, units).h_kJ_kg;
    case FeedwaterSource::Enthalpy: break;
    }
    return feedwater.h;
}

ElectricFigures ElectricFiguresOf(const TurbineInputs& inputs, const TTurbineResult& result, const UnitSystem& units)
{
    const ElectricInputs& electric = *inputs.electric;
    ElectricFigures figures;
    figures.electricPower = ElectricPower(result.W, electric);
    figures.feedwaterH = FeedwaterEnthalpy(electric.feedwater, inputs.p2, inputs.formulation, units);
    const double power = electric.perElectricPower ? figures.electricPower : result.W;
    figures.steamRate = SteamRate(result.mvap, power);
    figures.heatRate = HeatRate(result.mvap, result.Estado1.h(), figures.feedwaterH, power);
    return figures;
}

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

CaseHeader CaseHeaderOf(std::span<const std::string_view> names)
{
    CaseHeader found;
    found.fields = names.size();
    std::array<std::optional<std::string_view>, kCaseColumnNames.size()> seen{};
    for (std::size_t field = 0; field < names.size(); ++field) {
        if (names[field] == kFormulationKey)
            found.formulation = field;
        const auto column = InputColumnOf(names[field]);
        if (!column)
            continue;
        const auto [i, unit] = *column;
        if (seen[i]) {
            const std::string_view both[] = {*seen[i], names[field]};
            CheckCsvHeader(both);  // the same name twice
            throw CsvError(FillText(Text(TextId::CaseInputTwice), {both[0], both[1]}));
        }
        seen[i] = names[field];
        found.units[i] = unit;
        found.positions[i] = field;
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i])
            throw MissingInputError(FillText(Text(TextId::StudyMissingColumn), {kCaseColumnNames[i]}));
    CheckCsvHeader(names);
    return found;
}

UnknownFormulation::UnknownFormulation(std::string_view cell)
    : CaseError(FillText(Text(TextId::UnknownFormulation), {InputExcerpt(cell)})), cell_(cell)
{
}

Formulation RowFormulation(std::string_view cell, Formulation otherwise)
{
    if (cell.find_first_not_of(" \t") == std::string_view::npos)
        return otherwise;
    if (const std::optional<Formulation> named = FormulationNamed(cell))
        return *named;
    throw UnknownFormulation(cell);
}

std::string_view FailedRowFormulation(const std::exception& failure, Formulation formulation)
{
    if (const auto* unknown = dynamic_cast<const UnknownFormulation*>(&failure))
        return unknown->Cell();
    return FormulationName(formulation);
}

NotOneOfFlowAndPower::NotOneOfFlowAndPower(const CaseUnits& units)
    : CaseError(FillText(SourceText(TextId::CaseFlowOrPower),
                         {CaseColumnName(kFlowColumn, units), CaseColumnName(kPowerColumn, units)})),
      flowColumn_(CaseColumnName(kFlowColumn, units)),
      powerColumn_(CaseColumnName(kPowerColumn, units))
{
}

std::string NotOneOfFlowAndPower::Message() const
{
    return FillText(Text(TextId::CaseFlowOrPower), {flowColumn_, powerColumn_});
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

TurbineRun RunCaseTexts(const CaseTexts& texts, Formulation formulation, const CaseUnits& units, char separator,
                        const UnitSystem& resultUnits)
{
    const auto blank = [](std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; };
    const bool powerGiven = !blank(texts[kPowerColumn]);
    CheckOneOfFlowAndPower(!blank(texts[kFlowColumn]), powerGiven, units);
    TurbineInputs inputs = ReadTurbineInputs(texts, powerGiven, units, separator);
    inputs.formulation = formulation;
    return RunTurbine(inputs, resultUnits);
}

TurbineRun RunTurbine(TurbineInputs inputs, const UnitSystem& resultUnits)
{
    if (ReplacesInletAboveLimits(inputs.formulation)) {
        if (inputs.p1 > kInletPressureLimit)
            inputs.p1 = kInletPressureLimit;
        if (inputs.T1 > kInletTemperatureLimit)
            inputs.T1 = kInletTemperatureLimit;
    }
    inputs.p1 = OntoPressureRange(inputs.p1);
    inputs.p2 = OntoPressureRange(inputs.p2);
    CheckExpansion(inputs.p1, inputs.p2, inputs.formulation);
    CheckIsentropicEfficiency(inputs.efis);
    double shaftPower = inputs.W;
    if (inputs.electric) {
        CheckElectricEfficiencies(inputs.electric->etaMechanical, inputs.electric->etaGenerator);
        if (inputs.electric->electricPowerGiven)
            shaftPower = ShaftPower(inputs.W, *inputs.electric);
    }
    TurbineRun run;
    run.inputs = inputs;
    run.result = CalcTurbine(inputs.p1, inputs.T1, inputs.p2, inputs.efis, inputs.mvap, shaftPower, inputs.powerGiven,
                             inputs.formulation);
    CheckFiniteIn(run.result, resultUnits);
    if (inputs.electric)
        run.electric = ElectricFiguresOf(inputs, run.result, resultUnits);
    return run;
}

}  // namespace quorix
