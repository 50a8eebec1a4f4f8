/*
 * Reads a case row's cells into turbine inputs and runs them, either as an ordinary calculation or
 * as a performance test when an outlet reading, or flow and power together, stands in for the
 * efficiency. The column-set predicates choose the path. Without electric or reading columns, the
 * classic GivenPowerAndInlet and ReadTurbineInputs are used. Otherwise RunCaseCells checks which
 * cells are given, fills TurbineInputs itself, adds the electric inputs and hands a solved row to
 * RunPerformanceTest.
 */
#include "app/core/cases/caserow.h"

#include <algorithm>
#include <optional>

#include "app/core/cases/performancetest.h"
#include "app/core/text/texts.h"

namespace quorix {

namespace {

constexpr CaseColumn kElectricColumns[] = {kEtaMechanicalColumn, kEtaGeneratorColumn, kElectricPowerColumn,
                                           kFeedwaterPColumn,    kFeedwaterTColumn,   kFeedwaterHColumn};
constexpr CaseColumn kReadingColumns[] = {kT2Column, kH2Column, kX2Column};

bool AnyIn(const CaseColumnSet& columns, std::span<const CaseColumn> among)
{
    return std::ranges::any_of(among, [&](CaseColumn column) { return columns[column]; });
}

// Only h2 and x2 are mapped explicitly; every other column, t2 included, falls to Temperature, so
// callers pass a column of kReadingColumns.
OutletReading ReadingOfColumn(CaseColumn column)
{
    switch (column) {
    case kH2Column: return OutletReading::Enthalpy;
    case kX2Column: return OutletReading::Quality;
    default: break;
    }
    return OutletReading::Temperature;
}

// The electric inputs of a row of the electric columns.
ElectricInputs ReadElectricInputs(const CaseCells& cells)
{
    ElectricInputs electric;
    if (cells.Given(kEtaMechanicalColumn))
        electric.etaMechanical = cells.Read(kEtaMechanicalColumn);
    if (cells.Given(kEtaGeneratorColumn))
        electric.etaGenerator = cells.Read(kEtaGeneratorColumn);
    electric.electricPowerGiven = cells.Given(kElectricPowerColumn);
    // Either efficiency or the electric power makes the rates per electric power; the feedwater
    // cells alone do not.
    electric.perElectricPower = cells.Given(kEtaMechanicalColumn) || cells.Given(kEtaGeneratorColumn) ||
                                electric.electricPowerGiven;
    // An enthalpy takes precedence: with h given, the p and t cells are not read. With only one of
    // p and t given, Read is still called for both.
    if (cells.Given(kFeedwaterHColumn))
        electric.feedwater = {FeedwaterSource::Enthalpy, 0, 0, cells.Read(kFeedwaterHColumn)};
    else if (cells.Given(kFeedwaterPColumn) || cells.Given(kFeedwaterTColumn))
        electric.feedwater = {FeedwaterSource::PressureTemperature, cells.Read(kFeedwaterPColumn),
                              cells.Read(kFeedwaterTColumn), 0};
    return electric;
}

}  // namespace

bool HasElectricColumns(const CaseColumnSet& columns) { return AnyIn(columns, kElectricColumns); }
bool HasReadingColumns(const CaseColumnSet& columns) { return AnyIn(columns, kReadingColumns); }
bool HasPerformanceColumns(const CaseColumnSet& columns)
{
    return HasElectricColumns(columns) || HasReadingColumns(columns);
}

EfficiencyAndReading::EfficiencyAndReading() : CaseError(std::string(Text(TextId::CaseEfficiencyAndReading))) {}

TurbineRun RunCaseCells(const CaseCells& cells, const CaseColumnSet& columns, Formulation formulation,
                        const CaseUnits& units, const UnitSystem& resultUnits)
{
    if (!HasPerformanceColumns(columns)) {
        const auto [powerGiven, inlet] = GivenPowerAndInlet(cells, columns, units);
        TurbineInputs inputs = ReadTurbineInputs(cells, powerGiven, inlet);
        inputs.formulation = formulation;
        return RunTurbine(inputs, resultUnits);
    }
    const bool flowGiven = cells.Given(kFlowColumn);
    const bool shaftPowerGiven = cells.Given(kPowerColumn);
    const bool electricPowerGiven = cells.Given(kElectricPowerColumn);
    // Shaft and electric power given together are refused before any cell is read.
    if (shaftPowerGiven && electricPowerGiven)
        throw NotOneOfFlowAndPower(units);
    const bool powerGiven = shaftPowerGiven || electricPowerGiven;
    const bool efisGiven = cells.Given(kEfisColumn);
    std::optional<CaseColumn> outlet;
    // Given reading columns are visited in order; a second reading, or any reading beside efis,
    // throws. For example, t2 with h2 throws, and so does efis with x2.
    for (const CaseColumn column : kReadingColumns) {
        if (!cells.Given(column))
            continue;
        if (outlet || efisGiven)
            throw EfficiencyAndReading();
        outlet = column;
    }
    // A row is solved for its efficiency when it has an outlet reading, or when it lacks efis but
    // gives both flow and a power. Only an unsolved row must give exactly one of flow and power. A
    // reading that comes with both is refused, because a reading takes at most one of them.
    const bool solved = outlet || (!efisGiven && flowGiven && powerGiven);
    if (!solved)
        CheckOneOfFlowAndPower(flowGiven, powerGiven, units);
    else if (outlet && flowGiven && powerGiven)
        throw NotOneOfFlowAndPower(units);
    const InletGiven inlet = InletOf(cells, columns, units);

    TurbineInputs inputs;
    inputs.formulation = formulation;
    inputs.p1 = cells.Read(kP1Column);
    inputs.inlet = inlet;
    // InletInput selects the field that matches the inlet mode chosen by InletOf, and the inlet
    // value is written into it.
    InletInput(inputs) = cells.Read(InletColumn(inlet));
    inputs.p2 = cells.Read(kP2Column);
    if (!solved)
        inputs.efis = cells.Read(kEfisColumn);
    if (flowGiven)
        inputs.mvap = cells.Read(kFlowColumn);
    else if (!powerGiven)
        inputs.mvap = 1.0;  // an outlet reading alone: per kg/s
    if (powerGiven)
        inputs.W = cells.Read(shaftPowerGiven ? kPowerColumn : kElectricPowerColumn);
    // The flow and the power together are both readings, the flow kept.
    inputs.powerGiven = powerGiven && !flowGiven;
    if (HasElectricColumns(columns))
        inputs.electric = ReadElectricInputs(cells);
    if (!solved)
        return RunTurbine(inputs, resultUnits);
    // A row with no outlet column is solved from flow and power together, so its outlet value
    // stays 0.
    TestReadings readings{inputs, OutletReading::FlowAndPower, 0.0};
    if (outlet) {
        readings.reading = ReadingOfColumn(*outlet);
        readings.outlet = cells.Read(*outlet);
    }
    // Only the run part of the performance test's outcome is returned.
    return RunPerformanceTest(readings, std::nullopt, resultUnits).run;
}

TurbineRun RunCaseTexts(const CaseTexts& texts, Formulation formulation, const CaseUnits& units, char separator,
                        const UnitSystem& resultUnits, const CaseColumnSet& columns)
{
    return RunCaseCells(CaseTextCells(texts, units, separator), columns, formulation, units, resultUnits);
}

}  // namespace quorix
