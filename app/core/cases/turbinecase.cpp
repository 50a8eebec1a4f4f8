/*
 * Turns a turbine case's input cells into numbers in the window's units, decides which of flow and
 * power and which inlet property a row gives, and runs the calculation. CaseHeaderOf uses
 * InputColumnOf to find where each input column sits in a header and in which unit, and the
 * resulting CaseUnits convert each cell as ReadTurbineInputs reads it through a CaseCells. A row
 * goes first through GivenPowerAndInlet, then ReadTurbineInputs, then RunTurbine. RunTurbine
 * clamps and checks the inputs through CalculatedInputs, calls CalcTurbineFrom and adds the
 * electric figures. Refusals are CaseError or CsvError subclasses whose messages name the columns
 * in their units.
 */
#include "app/core/cases/turbinecase.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/core/calc/inputlimits.h"
#include "app/core/cases/statecase.h"
#include "app/core/cases/statefigures.h"
#include "app/core/text/inputexcerpt.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/text/shortestnumber.h"
#include "steam/dtvpglob.h"

namespace quorix {

namespace {

// Always reads with kDecimalPoint, so it suits texts already written with a point. CaseTextCells
// instead reads with the separator it was given.
double Read(std::string_view text) { return ReadNumber(text, kDecimalPoint); }

// The saturated-at-outlet source takes the state at quality 0 and the outlet pressure p2. The
// pressure-temperature source takes the state at the feedwater's own p and T. Enthalpy, or any
// value outside the three, falls out of the switch and returns the given h unchanged.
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

}  // namespace

// Requires inputs.electric, which is dereferenced without a check. The rates use the electric
// power when perElectricPower is set, and otherwise the shaft power result.W.
ElectricFigures ElectricFiguresOf(const TurbineInputs& inputs, const TTurbineResult& result, const UnitSystem& units)
{
    const ElectricInputs& electric = *inputs.electric;
    ElectricFigures figures;
    figures.electricPower = ElectricPower(result.W, electric);
    figures.feedwaterH = FeedwaterEnthalpy(electric.feedwater, inputs.p2, inputs.formulation, units);
    const double power = electric.perElectricPower ? figures.electricPower : result.W;
    // A zero power gives NaN for both rates instead of calling SteamRate and HeatRate.
    // WritePerformanceResults writes such a NaN as an empty cell.
    if (power == 0.0) {
        figures.steamRate = figures.heatRate = std::numeric_limits<double>::quiet_NaN();
        return figures;
    }
    figures.steamRate = SteamRate(result.mvap, power);
    figures.heatRate = HeatRate(result.mvap, result.Estado1.h(), figures.feedwaterH, power);
    return figures;
}

// The first six entries stay true from kClassicColumns. Each later column counts as given when its
// text is non-empty, so a text of spaces counts here even though CaseTextCells::Given treats it as
// blank.
CaseColumnSet ColumnsGiven(const CaseTexts& texts)
{
    CaseColumnSet columns = kClassicColumns;
    for (std::size_t i = kClassicColumnCount; i < texts.size(); ++i)
        columns[i] = !texts[i].empty();
    return columns;
}

// Each column takes the unit system's unit for that column's quantity, Ratio columns included.
// CaseUnitsOf({}) therefore yields the window's defaults.
CaseUnits CaseUnitsOf(const UnitSystem& units)
{
    CaseUnits columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = units[kCaseColumnQuantities[i]];
    columns.atmosphere = units.atmosphere;
    return columns;
}

std::string CaseColumnName(std::size_t column, const CaseUnits& units)
{
    return UnitKey(kCaseColumnNames[column], units[column]);
}

// The text is kept as written when both sides use the same unit, unless that unit is a gauge one
// and the atmospheres differ. A gauge figure depends on the atmosphere it is measured over, so an
// equal unit alone is not enough. A text that does not parse is also returned unchanged instead of
// failing.
std::string InputTextIn(std::string_view text, std::size_t column, const CaseUnits& from, const CaseUnits& to)
{
    if (from[column] == to[column] && (!IsGauge(from[column]) || from.atmosphere == to.atmosphere))
        return std::string(text);
    double value = 0.0;
    try {
        value = Read(text);
    } catch (const std::exception&) {
        return std::string(text);  // the press names it as it is
    }
    return ShortestNumber(FromBaseUnit(to[column], from.ToBase(column, value), to.atmosphere));
}

// Ratio columns carry no unit suffix, so they match only their exact name and get Unit::None.
// Every other column is matched by its stem and quantity through UnitOfKey. The first column in
// kCaseColumnNames order that matches wins.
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

// Builds the header in one pass over the names, then checks for required columns, then checks the
// whole header. Because of that order, a missing input is reported before any other repeated name.
CaseHeader CaseHeaderOf(std::span<const std::string_view> names)
{
    CaseHeader found;
    found.fields = names.size();
    std::array<std::optional<std::string_view>, kCaseColumnNames.size()> seen{};
    // Columns that never appear keep kNoColumn as their position.
    found.positions.fill(kNoColumn);
    // Absent columns keep the window's unit.
    found.units = CaseUnitsOf({});  // of a column not there
    for (std::size_t field = 0; field < names.size(); ++field) {
        // The formulation column is recorded by position only. It is not an input, so
        // InputColumnOf still runs on the name and finds nothing.
        if (names[field] == kFormulationKey)
            found.formulation = field;
        const auto column = InputColumnOf(names[field]);
        if (!column)
            continue;
        const auto [i, unit] = *column;
        // A second name for an input already seen is refused. The pair first goes through
        // CheckCsvHeader, and then, for example with p1_bar and p1_psia, the CaseInputTwice error
        // quotes both names.
        if (seen[i]) {
            const std::string_view both[] = {*seen[i], names[field]};
            CheckCsvHeader(both);  // the same name twice
            throw CsvError(FillText(Text(TextId::CaseInputTwice), {both[0], both[1]}));
        }
        seen[i] = names[field];
        found.units[i] = unit;
        found.positions[i] = field;
    }
    // Only the optional columns from index six on are set by presence; the first six stay true
    // from the default.
    for (std::size_t i = kClassicColumnCount; i < seen.size(); ++i)
        found.columns[i] = seen[i].has_value();
    // t1 may give way to h1 or x1.
    const bool inletOtherwise = found.columns[kH1Column] || found.columns[kX1Column];
    // The first missing required column in kCaseColumnNames order is the one named. A header with
    // h1_kJ_kg but no t1_C column passes, because inletOtherwise is true.
    for (std::size_t i = 0; i < kClassicColumnCount; ++i)
        if (!seen[i] && !(i == kT1Column && inletOtherwise))
            throw MissingInputError(FillText(Text(TextId::StudyMissingColumn), {kCaseColumnNames[i]}));
    CheckCsvHeader(names);
    return found;
}

// Keeps the cell verbatim for Cell(), while the message quotes only InputExcerpt of it.
UnknownFormulation::UnknownFormulation(std::string_view cell)
    : CaseError(FillText(Text(TextId::UnknownFormulation), {InputExcerpt(cell)})), cell_(cell)
{
}

Formulation RowFormulation(std::string_view cell, Formulation otherwise)
{
    // A cell of only spaces and tabs counts as empty and takes `otherwise`.
    if (cell.find_first_not_of(" \t") == std::string_view::npos)
        return otherwise;
    if (const std::optional<Formulation> named = FormulationNamed(cell))
        return *named;
    throw UnknownFormulation(cell);
}

std::string_view FailedRowFormulation(const std::exception& failure, Formulation formulation)
{
    // Only an UnknownFormulation carries the offending cell. Any other failure writes back the
    // name of the formulation the row was calculated with.
    if (const auto* unknown = dynamic_cast<const UnknownFormulation*>(&failure))
        return unknown->Cell();
    return FormulationName(formulation);
}

// The base message is built with SourceText, and the column names are stored so that Message can
// fill the Text version again later.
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
    // Equal flags cover both failing cases: both given and neither given.
    if (flowGiven == powerGiven)
        throw NotOneOfFlowAndPower(units);
}

NotOneInletProperty::NotOneInletProperty(const CaseUnits& units)
    : CaseError(FillText(Text(TextId::CaseInletProperty),
                         {CaseColumnName(kT1Column, units), CaseColumnName(kH1Column, units),
                          CaseColumnName(kX1Column, units)}))
{
}

InletGiven OneInletProperty(bool temperatureGiven, bool enthalpyGiven, bool qualityGiven, const CaseUnits& units)
{
    // The bools add as 0 or 1, so the row passes only when the sum is exactly 1. The ternary then
    // returns whichever single flag is set.
    if (temperatureGiven + enthalpyGiven + qualityGiven != 1)
        throw NotOneInletProperty(units);
    return temperatureGiven ? InletGiven::Temperature : enthalpyGiven ? InletGiven::Enthalpy : InletGiven::Quality;
}

bool CaseTextCells::Given(CaseColumn column) const
{
    // Only spaces count as blank here; a tab makes the cell given.
    return texts_[column].find_first_not_of(' ') != std::string_view::npos;
}

double CaseTextCells::Read(CaseColumn column) const
{
    // Parses in the column's own unit with this object's separator, then converts to the window's
    // unit through CaseUnits::ToBase. A parse failure propagates to the caller.
    return units_.ToBase(column, ReadNumber(texts_[column], separator_));
}

// The read order decides which malformed cell is reported first. Only one of W and mvap is read,
// and the other keeps its default of 0.
TurbineInputs ReadTurbineInputs(const CaseCells& cells, bool powerGiven, InletGiven inlet)
{
    TurbineInputs inputs;
    inputs.p1 = cells.Read(kP1Column);
    inputs.inlet = inlet;
    // Writes into T1, h1 or x1 according to inputs.inlet, which must already be set on the line
    // above.
    InletInput(inputs) = cells.Read(InletColumn(inlet));
    inputs.p2 = cells.Read(kP2Column);
    inputs.efis = cells.Read(kEfisColumn);
    inputs.powerGiven = powerGiven;
    if (powerGiven)
        inputs.W = cells.Read(kPowerColumn);
    else
        inputs.mvap = cells.Read(kFlowColumn);
    return inputs;
}

TurbineInputs ReadTurbineInputs(const CaseTexts& texts, bool powerGiven, const CaseUnits& units, char separator,
                                InletGiven inlet)
{
    return ReadTurbineInputs(CaseTextCells(texts, units, separator), powerGiven, inlet);
}

std::pair<bool, InletGiven> GivenPowerAndInlet(const CaseCells& cells, const CaseColumnSet& columns,
                                               const CaseUnits& units)
{
    const bool powerGiven = cells.Given(kPowerColumn);
    // Flow and power are checked before the inlet, so a row wrong in both reports
    // NotOneOfFlowAndPower.
    CheckOneOfFlowAndPower(cells.Given(kFlowColumn), powerGiven, units);
    return {powerGiven, InletOf(cells, columns, units)};
}

InletGiven InletOf(const CaseCells& cells, const CaseColumnSet& columns, const CaseUnits& units)
{
    // Without h1 or x1 columns the inlet is the temperature whether or not t1 is blank. Only with
    // those columns must exactly one of the three cells be filled.
    if (!columns[kH1Column] && !columns[kX1Column])
        return InletGiven::Temperature;
    return OneInletProperty(cells.Given(kT1Column), cells.Given(kH1Column), cells.Given(kX1Column), units);
}

std::pair<bool, InletGiven> GivenPowerAndInlet(const CaseTexts& texts, const CaseColumnSet& columns,
                                               const CaseUnits& units)
{
    // The separator does not matter here: Given only looks for non-space characters and never
    // parses.
    return GivenPowerAndInlet(CaseTextCells(texts, units, kDecimalPoint), columns, units);
}

// Temperature, and any value outside the enum, falls out of the switch to kT1Column.
CaseColumn InletColumn(InletGiven inlet)
{
    switch (inlet) {
    case InletGiven::Enthalpy: return kH1Column;
    case InletGiven::Quality: return kX1Column;
    case InletGiven::Temperature: break;
    }
    return kT1Column;
}

namespace {

// One switch serves both overloads below. auto& deduces double& for mutable inputs and const
// double& for const ones.
template <class Inputs>
auto& InletFigure(Inputs& inputs)
{
    switch (inputs.inlet) {
    case InletGiven::Enthalpy: return inputs.h1;
    case InletGiven::Quality: return inputs.x1;
    case InletGiven::Temperature: break;
    }
    return inputs.T1;
}

}  // namespace

double& InletInput(TurbineInputs& inputs) { return InletFigure(inputs); }

// Returns a copy of the figure.
double InletInput(const TurbineInputs& inputs) { return InletFigure(inputs); }

// Temperature, and any value outside the enum, maps to steam::kModeTemperature.
int InletMode(InletGiven inlet)
{
    switch (inlet) {
    case InletGiven::Enthalpy: return steam::kModeEnthalpy;
    case InletGiven::Quality: return steam::kModeQuality;
    case InletGiven::Temperature: break;
    }
    return steam::kModeTemperature;
}

TurbineInputs CalculatedInputs(TurbineInputs inputs)
{
    // The inlet clamps apply only to formulations for which ReplacesInletAboveLimits is true.
    // Other formulations keep the figures as given.
    if (ReplacesInletAboveLimits(inputs.formulation)) {
        if (inputs.p1 > kInletPressureLimit)
            inputs.p1 = kInletPressureLimit;
        if (inputs.T1 > kInletTemperatureLimit)
            inputs.T1 = kInletTemperatureLimit;
    }
    inputs.p1 = OntoPressureRange(inputs.p1);
    inputs.p2 = OntoPressureRange(inputs.p2);
    // The check runs after the clamping, so it compares the clamped values. For example, a p1
    // above kInletPressureLimit becomes the limit, so a p2 between the limit and the original p1
    // is refused.
    CheckExpansion(inputs.p1, inputs.p2, inputs.formulation);
    return inputs;
}

// Steps run in this order: CalculatedInputs, the isentropic efficiency check, the electric
// efficiency checks, the conversion of a given electric power back to the shaft, the calculation,
// the temperature checks, the finiteness check and the electric figures. run.inputs keeps the
// clamped inputs, not `given`.
TurbineRun RunTurbine(TurbineInputs given, const UnitSystem& resultUnits)
{
    TurbineInputs inputs = CalculatedInputs(given);
    CheckIsentropicEfficiency(inputs.efis);
    double shaftPower = inputs.W;
    if (inputs.electric) {
        CheckElectricEfficiencies(inputs.electric->etaMechanical, inputs.electric->etaGenerator);
        // Only a terminal power is converted. Otherwise W is already the shaft power and is passed
        // as it is.
        if (inputs.electric->electricPowerGiven)
            shaftPower = ShaftPower(inputs.W, *inputs.electric);
    }
    TurbineRun run;
    run.inputs = inputs;
    run.result = CalcTurbineFrom(InletMode(inputs.inlet), inputs.p1, InletInput(inputs), inputs.p2, inputs.efis,
                                 inputs.mvap, shaftPower, inputs.powerGiven, inputs.formulation);
    // For an inlet given by enthalpy or quality, the temperature comes from the solved inlet
    // state. With the 1969 formulation it is checked against that state's region before being
    // stored in T1 for the reports.
    if (inputs.inlet != InletGiven::Temperature) {
        if (inputs.formulation == Formulation::Kkh1969)
            CheckStateTemperature(run.result.Estado1, run.result.Region1);
        run.inputs.T1 = run.result.Estado1.t();
    }
    CheckFiniteIn(run.result, resultUnits);
    if (inputs.electric)
        run.electric = ElectricFiguresOf(inputs, run.result, resultUnits);
    return run;
}

}  // namespace quorix
