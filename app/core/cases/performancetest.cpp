/*
 * Solves a performance test for the isentropic efficiency and estimates that efficiency's
 * uncertainty. EfficiencyOfReadings takes h1 and h2s from the forward calculation's inlet and
 * isentropic outlet, and h2 from the outlet reading or from h1 less the shaft power per unit of
 * flow. RunPerformanceTest refuses an efficiency outside (0, 1] and runs the forward case with it.
 * UncertaintyOf moves each counted reading up and down through ReadingOf, which maps a TestReading
 * index to the member of the readings it stands for, and works the efficiency again each time.
 */
#include "app/core/cases/performancetest.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/core/calc/inputlimits.h"
#include "app/core/cases/statecase.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"

namespace quorix {

namespace {

constexpr int kMessageDigits = 6;

// Six significant digits with kDecimalPoint, whatever the window's separator, for the refusals'
// messages.
std::string Figure(double value) { return NumberText(value, std::chars_format::general, kMessageDigits, kDecimalPoint); }

// Returns a reference into the readings, so that a caller can both read a reading and move it;
// kReadPower and the count kTestReadings both fall through to W.
double& ReadingOf(TestReadings& readings, TestReading reading)
{
    switch (reading) {
    case kReadP1: return readings.inputs.p1;
    // The inlet's reading, whichever of T1, h1 or x1 inputs.inlet names.
    case kReadT1: return InletInput(readings.inputs);
    case kReadP2: return readings.inputs.p2;
    case kReadOutlet: return readings.outlet;
    case kReadFlow: return readings.inputs.mvap;
    case kReadPower: break;
    case kTestReadings: break;
    }
    return readings.inputs.W;
}

// W as it is without electric inputs or when the power read is the shaft's; otherwise the
// terminals' power taken back to the shaft. The efficiencies are checked whenever electric inputs
// are present, even when the power read is the shaft's.
double ShaftPowerReading(const TurbineInputs& inputs)
{
    if (!inputs.electric)
        return inputs.W;
    CheckElectricEfficiencies(inputs.electric->etaMechanical, inputs.electric->etaGenerator);
    return inputs.electric->electricPowerGiven ? ShaftPower(inputs.W, *inputs.electric) : inputs.W;
}

// The measured outlet's enthalpy at p2 as calculated (after its range).
double OutletEnthalpy(const TestReadings& readings, double p2, double h1, const UnitSystem& units)
{
    const Formulation formulation = readings.inputs.formulation;
    switch (readings.reading) {
    case OutletReading::Temperature: {
        // A state fixed by p2 and T2; its region tells whether T2 can fix the outlet at all.
        const StateFigures outlet = RunState(steam::kModeTemperature, p2, readings.outlet, formulation, units);
        // Below the critical temperature a liquid-like state lies at or below saturation.
        if (outlet.region == steam::kCompressedLiquid || outlet.region == steam::kWetMixture)
            throw WetOutletTemperature(readings.outlet,
                                       RunState(steam::kModeQuality, p2, 1.0, formulation, units).t_C, units);
        return outlet.h_kJ_kg;
    }
    case OutletReading::Enthalpy: return readings.outlet;
    // A quality fixes the wet state at p2, whose enthalpy is taken.
    case OutletReading::Quality: return RunState(steam::kModeQuality, p2, readings.outlet, formulation, units).h_kJ_kg;
    case OutletReading::FlowAndPower: break;
    }
    // FlowAndPower: the energy balance h2 = h1 - W/m; with h1 3200, a shaft power of 1000 and a
    // flow of 2, h2 comes to 2700.
    return h1 - ShaftPowerReading(readings.inputs) / readings.inputs.mvap;
}

// The forward case with the efficiency: the flow given when it was read.
TurbineInputs ForwardInputs(const TestReadings& readings, double efis)
{
    TurbineInputs inputs = readings.inputs;
    inputs.efis = efis;
    // With flow and power both read, the forward run takes the read flow and calculates the power,
    // rather than taking W as given.
    if (readings.reading == OutletReading::FlowAndPower)
        inputs.powerGiven = false;
    return inputs;
}

EfficiencyUncertainty UncertaintyOf(const TestReadings& readings, const ReadingUncertainties& u,
                                    const UnitSystem& units)
{
    EfficiencyUncertainty budget;
    double sum = 0.0;
    for (std::size_t i = 0; i < kTestReadings; ++i) {
        const auto reading = static_cast<TestReading>(i);
        // Readings that do not count in this test, and any uncertainty that is not above 0 (NaN
        // included), are left out of the budget.
        if (!ReadingCounts(reading, readings.reading) || !(u[i] > 0.0))
            continue;
        // A fresh copy for each reading, so that only this one is moved and the others stay at
        // their nominal values. A move that takes a reading out of range throws from
        // EfficiencyOfReadings, and the whole test with it.
        TestReadings moved = readings;
        double& value = ReadingOf(moved, reading);
        const double nominal = value;
        value = nominal + u[i];
        const double above = EfficiencyOfReadings(moved, units);
        value = nominal - u[i];
        const double below = EfficiencyOfReadings(moved, units);
        // The sensitivity (above - below)/(2 u) times u.
        budget.contributions[i] = std::fabs(above - below) / 2.0;
        budget.counted[i] = true;
        sum += budget.contributions[i] * budget.contributions[i];
    }
    // Root-sum-square: contributions of 0.006 and 0.008 give a standard uncertainty of 0.010, and
    // an expanded one of 0.020 with the factor of 2.
    budget.standard = std::sqrt(sum);
    budget.expanded = kCoverageFactor * budget.standard;
    return budget;
}

}  // namespace

std::string_view ReadingName(TestReading reading, OutletReading outlet, InletGiven inlet)
{
    // Indexed in OutletReading's order; FlowAndPower has no outlet reading, so its name is empty.
    constexpr std::string_view kOutletNames[] = {"t2", "h2", "x2", ""};
    switch (reading) {
    case kReadP1: return "p1";
    case kReadT1: return kCaseColumnStems[InletColumn(inlet)];
    case kReadP2: return "p2";
    case kReadOutlet: return kOutletNames[static_cast<std::size_t>(outlet)];
    case kReadFlow: return "flow";
    case kReadPower: return "power";
    case kTestReadings: break;
    }
    return {};
}

// The outlet reading counts only when the outlet is fixed by one, and the flow and the power only
// when they fix it together; p1, the inlet and p2 always count.
bool ReadingCounts(TestReading reading, OutletReading outlet)
{
    const bool byFlowAndPower = outlet == OutletReading::FlowAndPower;
    switch (reading) {
    case kReadOutlet: return !byFlowAndPower;
    case kReadFlow:
    case kReadPower: return byFlowAndPower;
    default: return true;
    }
}

std::optional<TestReading> ReadingNamed(std::string_view name, OutletReading outlet, InletGiven inlet)
{
    for (std::size_t i = 0; i < kTestReadings; ++i) {
        const auto reading = static_cast<TestReading>(i);
        // The name must match and the reading must count, so "flow" finds nothing in a test by an
        // outlet temperature, and the empty FlowAndPower outlet name finds nothing either.
        if (name == ReadingName(reading, outlet, inlet) && ReadingCounts(reading, outlet))
            return reading;
    }
    return std::nullopt;
}

Quantity ReadingQuantity(TestReading reading, OutletReading outlet, InletGiven inlet)
{
    // Indexed by OutletReading; the FlowAndPower slot only fills the table, because the outlet
    // reading does not count then.
    constexpr Quantity kOutletQuantities[] = {Quantity::Temperature, Quantity::SpecificEnergy, Quantity::Ratio,
                                              Quantity::Ratio};
    switch (reading) {
    case kReadP1:
    case kReadP2: return Quantity::Pressure;
    case kReadT1: return kCaseColumnQuantities[InletColumn(inlet)];
    case kReadOutlet: return kOutletQuantities[static_cast<std::size_t>(outlet)];
    case kReadFlow: return Quantity::MassFlow;
    case kReadPower:
    case kTestReadings: break;
    }
    // The power reading, and the count kTestReadings, fall to Power.
    return Quantity::Power;
}

double ReadingValue(const TestReadings& readings, TestReading reading)
{
    // A copy, because ReadingOf hands out a mutable reference.
    TestReadings read = readings;
    return ReadingOf(read, reading);
}

TextId ReadingLabel(TestReading reading, const TestReadings& readings)
{
    constexpr TextId kOutletLabels[] = {TextId::OutletTemperature, TextId::OutletEnthalpy, TextId::OutletQuality,
                                        TextId::OutletQuality};
    // The terminals' power is named only when electric inputs are present and say the power read
    // is at the terminals.
    const bool electricPower = readings.inputs.electric && readings.inputs.electric->electricPowerGiven;
    switch (reading) {
    case kReadP1: return TextId::InletPressure;
    case kReadT1: return InletLabel(readings.inputs.inlet);
    case kReadP2: return TextId::OutletPressure;
    case kReadOutlet: return kOutletLabels[static_cast<std::size_t>(readings.reading)];
    case kReadFlow: return TextId::SteamFlow;
    case kReadPower:
    case kTestReadings: break;
    }
    return electricPower ? TextId::ElectricPower : TextId::Power;
}

TextId InletLabel(InletGiven inlet)
{
    switch (inlet) {
    case InletGiven::Enthalpy: return TextId::InletEnthalpy;
    case InletGiven::Quality: return TextId::InletQuality;
    case InletGiven::Temperature: break;
    }
    return TextId::InletTemperature;
}

std::string InletCaption(InletGiven inlet, const UnitSystem& units)
{
    return WithUnit(InletLabel(inlet), units[kCaseColumnQuantities[InletColumn(inlet)]]);
}

double UncertaintyToBase(double u, Quantity quantity, const UnitSystem& units)
{
    // A difference, so subtracting the converted zero removes any offset: with ToBase(x) = (x -
    // 32)·5/9, an uncertainty of 1.8 comes to -16.78 - (-17.78) = 1.0.
    return units.ToBase(quantity, u) - units.ToBase(quantity, 0.0);
}

double UncertaintyFromBase(double u, Quantity quantity, const UnitSystem& units)
{
    // The same subtraction run the other way, from the window's units into the given ones.
    return units.FromBase(quantity, u) - units.FromBase(quantity, 0.0);
}

// Both temperatures are converted into the units, and the unit's symbol is filled in once, after
// t2.
WetOutletTemperature::WetOutletTemperature(double t2, double saturation, const UnitSystem& units)
    : Refusal(FillText(Text(TextId::WetOutletTemperature),
                       {Figure(units.FromBase(Quantity::Temperature, t2)), UnitSymbol(units[Quantity::Temperature]),
                        Figure(units.FromBase(Quantity::Temperature, saturation))}))
{
}

// The efficiency is a ratio, so it is shown without units.
InconsistentReadings::InconsistentReadings(double efis)
    : Refusal(FillText(Text(TextId::SolvedEfficiencyRange), {Figure(efis)}))
{
}

double EfficiencyOfReadings(const TestReadings& readings, const UnitSystem& resultUnits)
{
    // The inlet and the isentropic outlet as the forward case finds them.
    TurbineInputs inputs = CalculatedInputs(readings.inputs);
    const TTurbineResult ends =
        CalcIsentropicFrom(InletMode(inputs.inlet), inputs.p1, InletInput(inputs), inputs.p2, inputs.formulation);
    const double h1 = ends.Estado1.h();
    const double h2s = ends.Estado2s.h();
    const double h2 = OutletEnthalpy(readings, inputs.p2, h1, resultUnits);
    // For example, h1 3200, h2s 2500 and h2 2600 give 600/700 = 0.857.
    return (h1 - h2) / (h1 - h2s);
}

PerformanceTestRun RunPerformanceTest(const TestReadings& readings,
                                      const std::optional<ReadingUncertainties>& uncertainties,
                                      const UnitSystem& resultUnits)
{
    const double efis = EfficiencyOfReadings(readings, resultUnits);
    // Written negated so that a NaN, as from h1 equal to h2s with h2 equal to both, is refused as
    // well as an infinity or a value outside the range.
    if (!(efis > 0.0 && efis <= 1.0))
        throw InconsistentReadings(efis);
    PerformanceTestRun test;
    test.run = RunTurbine(ForwardInputs(readings, efis), resultUnits);
    // Marks the run's efficiency as solved from readings rather than given.
    test.run.efisSolved = true;
    test.reading = readings.reading;
    if (uncertainties)
        test.uncertainty = UncertaintyOf(readings, *uncertainties, resultUnits);
    return test;
}

}  // namespace quorix
