// The isentropic efficiency from a performance test's readings, the case
// calculated forward with it, and the efficiency's measurement uncertainty,
// for every front end.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/cases/turbinecase.h"
#include "app/core/text/refusal.h"
#include "app/core/text/texts.h"

namespace quorix {

// What fixes the outlet: its temperature (a superheated outlet only), its
// enthalpy, its quality, or the flow and the power together.
enum class OutletReading { Temperature, Enthalpy, Quality, FlowAndPower };

// A test's readings in the window's units. inputs holds p1, the inlet's
// T1, h1 or x1 (inputs.inlet), p2, the formulation and the electric
// inputs, and for an outlet reading the flow or the power as a forward case does (inputs.efis is the unknown); with
// FlowAndPower both inputs.mvap and inputs.W are readings, W the terminals'
// when inputs.electric says so.
struct TestReadings {
    TurbineInputs inputs;
    OutletReading reading = OutletReading::Temperature;
    double outlet = 0.0;  // T2 (°C), h2 (kJ/kg) or x2, for an outlet reading
};

// The readings whose uncertainty counts, in this order; kReadT1 is the
// inlet's reading, its temperature, enthalpy or quality as the inlet is given.
enum TestReading : std::size_t { kReadP1, kReadT1, kReadP2, kReadOutlet, kReadFlow, kReadPower, kTestReadings };

// A reading's name in the reports ("p1", "h1", "t2", "flow"), as the options'.
std::string_view ReadingName(TestReading reading, OutletReading outlet, InletGiven inlet);

// Whether the reading enters the efficiency of a test by that outlet reading.
bool ReadingCounts(TestReading reading, OutletReading outlet);

// The reading that a name stands for (as ReadingName writes it) among those
// that count in a test by that outlet reading and inlet; none for any other
// name (t1 when the inlet is given by its enthalpy, say).
std::optional<TestReading> ReadingNamed(std::string_view name, OutletReading outlet, InletGiven inlet);

// The reading's kind of figure (the outlet's by the outlet reading, the
// inlet's by the inlet's), and its value in the window's units.
Quantity ReadingQuantity(TestReading reading, OutletReading outlet, InletGiven inlet = InletGiven::Temperature);
double ReadingValue(const TestReadings& readings, TestReading reading);
// Its caption, as a case's inputs name the figure (the electric power's when
// the power read is the terminals').
TextId ReadingLabel(TestReading reading, const TestReadings& readings);
// The inlet property's caption ("T1", "h1"), and with its unit ("h1 (kJ/kg)").
TextId InletLabel(InletGiven inlet);
std::string InletCaption(InletGiven inlet, const UnitSystem& units);

// A standard uncertainty given in the units, in the window's: a difference,
// so a temperature's has no offset; and back.
double UncertaintyToBase(double u, Quantity quantity, const UnitSystem& units);
double UncertaintyFromBase(double u, Quantity quantity, const UnitSystem& units);

// Standard uncertainties of the readings, in the window's units (a
// temperature's in kelvin); 0 for a reading taken as exact.
using ReadingUncertainties = std::array<double, kTestReadings>;

inline constexpr double kCoverageFactor = 2.0;

// The efficiency's standard uncertainty, each reading's sensitivity
// coefficient times its uncertainty combined root-sum-square, and the
// expanded one (kCoverageFactor times it).
struct EfficiencyUncertainty {
    double standard = 0.0;
    double expanded = 0.0;
    ReadingUncertainties contributions{};  // |c_i| u_i, 0 where not counted
    std::array<bool, kTestReadings> counted{};
};

struct PerformanceTestRun {
    TurbineRun run;  // forward with the solved efficiency, run.efisSolved
    OutletReading reading = OutletReading::Temperature;
    std::optional<EfficiencyUncertainty> uncertainty;
};

// A test as the window keeps it for its report: the readings, their
// standard uncertainties (none given, none), and the test's efficiency and budget.
struct TestRecord {
    TestReadings readings;
    std::optional<ReadingUncertainties> uncertainties;
    PerformanceTestRun test;
};

// Keys that a performance test adds to the turbine's json.
inline constexpr std::string_view kEfisKey = "efis";
inline constexpr std::string_view kEfisSolvedKey = "efis_solved";
inline constexpr std::string_view kUncertaintyKey = "uncertainty";

// A measured T2 at or below the saturation temperature of p2, which does
// not fix a wet outlet; the message names both, in the units, and suggests
// the other readings.
class WetOutletTemperature : public Refusal {
public:
    WetOutletTemperature(double t2, double saturation, const UnitSystem& units);
};

// Readings whose efficiency is outside (0, 1]; the message names it.
class InconsistentReadings : public Refusal {
public:
    explicit InconsistentReadings(double efis);
};

// (h1 - h2)/(h1 - h2s), h1 and h2s as the forward case calculates them
// (inlet limits, pressure range), h2 from the reading; not checked.
double EfficiencyOfReadings(const TestReadings& readings, const UnitSystem& resultUnits = {});

// The test: the efficiency of the readings, refused outside (0, 1]
// (InconsistentReadings), then RunTurbine with it; with uncertainties, the
// efficiency's, from central differences of EfficiencyOfReadings with each
// counted reading moved by its uncertainty either way.
PerformanceTestRun RunPerformanceTest(const TestReadings& readings,
                                      const std::optional<ReadingUncertainties>& uncertainties = std::nullopt,
                                      const UnitSystem& resultUnits = {});

}  // namespace quorix
