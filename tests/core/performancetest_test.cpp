// The efficiency from a performance test's readings: round trips from a
// forward case in both formulations, the refusals, an independent IF97
// reference, and the uncertainty against a Monte Carlo.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/performancetest.h"
#include "app/core/text/language.h"

namespace quorix {
namespace {

// The tolerance is relative: ExpectRelative scales it by the expected value's size, so a power
// near 1000 may differ by 1e-6 and an efficiency of 0.85 by 8.5e-10.
constexpr double kRelative = 1e-9;

// Pressures are in bar and temperatures in °C; the IF97 check below takes 40 and 400 as 4 MPa and
// 673.15 K. The flow is always 12. Callers pass an efficiency of 0 where the performance test is
// meant to find it from the readings.
TurbineInputs Forward(double p1, double T1, double p2, double efis, Formulation formulation)
{
    TurbineInputs inputs;
    inputs.p1 = p1;
    inputs.T1 = T1;
    inputs.p2 = p2;
    inputs.efis = efis;
    inputs.mvap = 12.0;
    inputs.formulation = formulation;
    return inputs;
}

// An expected value of exactly zero leaves no tolerance, so only an exact match passes.
void ExpectRelative(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, kRelative * std::fabs(expected)) << what;
}

// The test's forward figures against a forward calculation with its efficiency.
void ExpectForwardOf(const PerformanceTestRun& test, TurbineInputs inputs)
{
    // The efficiency the test found replaces the case's own, so the forward run checks that this
    // efficiency reproduces every figure the test reported.
    inputs.efis = test.run.inputs.efis;
    const TurbineRun forward = RunTurbine(inputs);
    ExpectRelative(test.run.result.W, forward.result.W, "power");
    ExpectRelative(test.run.result.mvap, forward.result.mvap, "flow");
    ExpectRelative(test.run.result.Wesp, forward.result.Wesp, "specific work");
    ExpectRelative(test.run.result.Irr, forward.result.Irr, "irreversibility");
    ExpectRelative(test.run.result.ef2L, forward.result.ef2L, "second-law efficiency");
    ExpectRelative(test.run.result.Estado2.h(), forward.result.Estado2.h(), "h2");
    ExpectRelative(test.run.result.Estado2.t(), forward.result.Estado2.t(), "T2");
    EXPECT_TRUE(test.run.efisSolved);
}

// A forward case whose results supply the test's readings; the efficiency the test returns must be
// efis again.
struct RoundTrip {
    const char* name;
    double p1, T1, p2, efis;
    OutletReading reading;
    bool electric = false;  // flow with the terminals' power, generator 0.97
};

class PerformanceTest : public testing::TestWithParam<RoundTrip> {};

TEST_P(PerformanceTest, GivesTheForwardEfficiencyBack)
{
    const RoundTrip& c = GetParam();
    // Each case runs in both formulations, and SCOPED_TRACE names the formulation in any failure.
    for (const Formulation formulation : {Formulation::Kkh1969, Formulation::If97}) {
        SCOPED_TRACE(FormulationName(formulation));
        TurbineInputs inputs = Forward(c.p1, c.T1, c.p2, c.efis, formulation);
        if (c.electric)
            inputs.electric = ElectricInputs{1.0, 0.97, true, true, {}};
        const TurbineRun forward = RunTurbine(inputs);
        // The readings start from the forward inputs with an outlet of 0. The switch then fills in
        // the one reading the case measures, taken from the forward result.
        TestReadings readings{inputs, c.reading, 0.0};
        switch (c.reading) {
        case OutletReading::Temperature: readings.outlet = forward.result.Estado2.t(); break;
        case OutletReading::Enthalpy: readings.outlet = forward.result.Estado2.h(); break;
        case OutletReading::Quality: readings.outlet = forward.result.Estado2.x(); break;
        // Flow and power has no outlet property to read. The flow is already the inputs' 12, so
        // only the power goes into the inputs: the terminals' power in the electric case,
        // otherwise the shaft power.
        case OutletReading::FlowAndPower:
            readings.inputs.W = c.electric ? forward.electric->electricPower : forward.result.W;
            break;
        }
        const PerformanceTestRun test = RunPerformanceTest(readings);
        ExpectRelative(test.run.inputs.efis, c.efis, "efficiency");
        // powerGiven is cleared so the comparison run does not take the power as an input, and the
        // power the test reports must come from the efficiency it found.
        TurbineInputs same = inputs;
        same.powerGiven = false;
        ExpectForwardOf(test, same);
        if (c.electric)
            ExpectRelative(test.run.electric->electricPower, forward.electric->electricPower, "electric power");
    }
}

// Each case's name becomes its test's suffix. ideal_expansion checks the edge at an efficiency of
// exactly 1.
INSTANTIATE_TEST_SUITE_P(
    Readings, PerformanceTest,
    testing::Values(RoundTrip{"t2_superheated", 40, 400, 4, 0.63, OutletReading::Temperature},
                    RoundTrip{"t2_high_pressure", 160, 540, 30, 0.88, OutletReading::Temperature},
                    RoundTrip{"h2_wet", 100, 500, 0.1, 0.85, OutletReading::Enthalpy},
                    RoundTrip{"x2_wet", 60, 480, 0.1, 0.72, OutletReading::Quality},
                    RoundTrip{"flow_and_power", 80, 480, 0.07, 0.85, OutletReading::FlowAndPower},
                    RoundTrip{"flow_and_electric_power", 60, 480, 0.1, 0.8, OutletReading::FlowAndPower, true},
                    RoundTrip{"ideal_expansion", 40, 400, 4, 1.0, OutletReading::Enthalpy}),
    [](const auto& info) { return std::string(info.param.name); });

// IAPWS-IF97 by python3-iapws: h at 4 MPa, 673.15 K; at 0.4 MPa, 483.15 K;
// and at 0.4 MPa with the inlet's entropy.
TEST(PerformanceTest, If97AgreesWithAnIndependentImplementation)
{
    // The values are in kJ/kg. The expected efficiency is (3214.37 − 2881.90) / (3214.37 −
    // 2686.28) = 332.47 / 528.09 ≈ 0.6296, which is close to the 0.63 of t2_superheated.
    constexpr double h1 = 3214.3735088712324, h2 = 2881.9012364215146, h2s = 2686.2839691278377;
    // 210 °C at 4 bar is the measured outlet temperature, the 483.15 K at 0.4 MPa of the
    // reference.
    TestReadings readings{Forward(40, 400, 4, 0, Formulation::If97), OutletReading::Temperature, 210.0};
    const PerformanceTestRun test = RunPerformanceTest(readings);
    EXPECT_NEAR(test.run.inputs.efis, (h1 - h2) / (h1 - h2s), 1e-9);
    EXPECT_NEAR(test.run.result.Estado2.h(), h2, 1e-6);
}

struct RefusedReadings {
    const char* name;
    OutletReading reading;
    double outlet;
    const char* message;
};

class RefusedTest : public testing::TestWithParam<RefusedReadings> {};

TEST_P(RefusedTest, IsARefusalSayingWhy)
{
    // The expected messages are Portuguese, so the language is set before any test runs.
    SetLanguage(Language::Portuguese);
    const RefusedReadings& c = GetParam();
    for (const Formulation formulation : {Formulation::Kkh1969, Formulation::If97}) {
        // Every refused case uses the same expansion from 40 bar and 400 °C to 4 bar. Only the
        // kind of reading and its value change.
        const TestReadings readings{Forward(40, 400, 4, 0, formulation), c.reading, c.outlet};
        try {
            RunPerformanceTest(readings);
            // Reaching this line means no Refusal was thrown. Any other exception leaves the test,
            // and GoogleTest counts it as a failure.
            FAIL() << "calculated";
        } catch (const Refusal& e) {
            const auto failure = ClassifyFailure(e);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->kind, FailureKind::RefusedInput);
            // The expected text is only a prefix, so digits after the point where it ends, such as
            // the rest of the saturation temperature, do not need to match.
            EXPECT_TRUE(failure->message.starts_with(c.message)) << failure->message;
        }
    }
}

// With IF97, h2 = 3300 gives (3214.37 − 3300) / 528.09 ≈ −0.16, and h2 = 2600 gives 614.37 /
// 528.09 ≈ 1.16. Both formulations must round to the same two decimals.
INSTANTIATE_TEST_SUITE_P(
    Readings, RefusedTest,
    testing::Values(
        // Tsat(4 bar) is 143.6 °C: a wet or liquid outlet.
        RefusedReadings{"t2_below_saturation", OutletReading::Temperature, 140.0, "T2 = 140 °C não está acima da temperatura de saturação a p2 (143.6"},
        RefusedReadings{"h2_above_inlet", OutletReading::Enthalpy, 3300.0, "Leituras inconsistentes: a eficiência isentrópica que resulta delas é -0.16"},
        RefusedReadings{"h2_below_isentropic", OutletReading::Enthalpy, 2600.0, "Leituras inconsistentes: a eficiência isentrópica que resulta delas é 1.16"},
        RefusedReadings{"x2_below_isentropic", OutletReading::Quality, 0.9, "Leituras inconsistentes: a eficiência isentrópica que resulta delas é 1.30"}),
    [](const auto& info) { return std::string(info.param.name); });

// The names of an uncertainty's reading (the options' and Python's keys):
// each test takes those of its own readings only.
TEST(ReadingNamed, TakesTheNamesOfTheTestsReadings)
{
    // By these cases, names match only in lower case ("T1" finds nothing). An outlet name counts
    // only for its own kind of reading, and flow and power count only with FlowAndPower. The
    // inlet's name follows InletGiven, yet it maps to the same kReadT1 slot.
    constexpr InletGiven kT = InletGiven::Temperature;
    const struct {
        const char* name;
        OutletReading outlet;
        InletGiven inlet;
        std::optional<TestReading> reading;
    } cases[] = {
        {"p1", OutletReading::Temperature, kT, kReadP1},  {"t1", OutletReading::Quality, kT, kReadT1},
        {"p2", OutletReading::FlowAndPower, kT, kReadP2}, {"t2", OutletReading::Temperature, kT, kReadOutlet},
        {"h2", OutletReading::Enthalpy, kT, kReadOutlet}, {"x2", OutletReading::Quality, kT, kReadOutlet},
        {"flow", OutletReading::FlowAndPower, kT, kReadFlow}, {"power", OutletReading::FlowAndPower, kT, kReadPower},
        {"t2", OutletReading::Enthalpy, kT, std::nullopt},   {"flow", OutletReading::Temperature, kT, std::nullopt},
        {"power", OutletReading::Quality, kT, std::nullopt}, {"", OutletReading::FlowAndPower, kT, std::nullopt},
        {"T1", OutletReading::Temperature, kT, std::nullopt},
        // The inlet's reading is the property it is given by, and only that.
        {"h1", OutletReading::Temperature, InletGiven::Enthalpy, kReadT1},
        {"x1", OutletReading::FlowAndPower, InletGiven::Quality, kReadT1},
        {"t1", OutletReading::Temperature, InletGiven::Enthalpy, std::nullopt},
        {"h1", OutletReading::Temperature, kT, std::nullopt},
        {"h1", OutletReading::Enthalpy, InletGiven::Quality, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadingNamed(c.name, c.outlet, c.inlet), c.reading) << c.name;
}

// The efficiency's standard uncertainty against the spread of the
// efficiencies of 10,000 sets of readings drawn about the measured ones;
// the inlet's reading is its temperature, or its enthalpy or quality when given.
struct UncertaintyCase {
    // u holds one standard uncertainty per reading, indexed kReadP1 to kReadPower, six in all. A
    // zero leaves that reading out.
    const char* name;
    OutletReading reading;
    double outlet;
    ReadingUncertainties u;
    InletGiven inlet = InletGiven::Temperature;
    double inletReading = 0.0;  // h1 or x1
};

class Uncertainty : public testing::TestWithParam<UncertaintyCase> {};

TEST_P(Uncertainty, AgreesWithAMonteCarlo)
{
    const UncertaintyCase& c = GetParam();
    // Every case shares the inlet at 60 bar and 480 °C. W = 9500 matters only to flow and power. A
    // temperature reading needs a superheated outlet, so p2 is raised to 4 bar, where 230 °C lies
    // above the 143.6 °C saturation temperature.
    TestReadings readings{Forward(60, 480, 0.1, 0, Formulation::If97), c.reading, c.outlet};
    readings.inputs.W = 9500.0;
    if (c.reading == OutletReading::Temperature)
        readings.inputs.p2 = 4.0;
    readings.inputs.inlet = c.inlet;
    if (c.inlet != InletGiven::Temperature)
        InletInput(readings.inputs) = c.inletReading;
    const PerformanceTestRun test = RunPerformanceTest(readings, c.u);
    ASSERT_TRUE(test.uncertainty);
    const EfficiencyUncertainty& budget = *test.uncertainty;
    // The expanded uncertainty must be exactly twice the standard one.
    EXPECT_EQ(budget.expanded, 2.0 * budget.standard);
    double squares = 0.0;
    for (std::size_t i = 0; i < kTestReadings; ++i) {
        // A reading counts only if it belongs to this kind of outlet reading and its u is
        // positive. In the t2 case, for example, flow and power are left out.
        EXPECT_EQ(budget.counted[i], ReadingCounts(static_cast<TestReading>(i), c.reading) && c.u[i] > 0) << i;
        squares += budget.contributions[i] * budget.contributions[i];
    }
    // The standard uncertainty must be the root-sum-square of the contributions.
    EXPECT_NEAR(std::sqrt(squares), budget.standard, 1e-15);
    EXPECT_GT(budget.contributions[kReadT1], 0.0) << "the inlet's reading moves the efficiency";

    // The seed is fixed, so every run draws the same samples and the comparison gives the same
    // result each time.
    constexpr int kSamples = 10000;
    std::mt19937_64 random(20261214);
    std::normal_distribution<double> normal;
    double sum = 0.0, sumSquares = 0.0;
    for (int n = 0; n < kSamples; ++n) {
        TestReadings drawn = readings;
        // Six standard normal draws are taken for every sample, in a fixed order, even for
        // readings whose u is 0. Those readings are still left unchanged.
        const double shifts[kTestReadings] = {normal(random), normal(random), normal(random),
                                              normal(random), normal(random), normal(random)};
        drawn.inputs.p1 += shifts[kReadP1] * c.u[kReadP1];
        InletInput(drawn.inputs) += shifts[kReadT1] * c.u[kReadT1];
        drawn.inputs.p2 += shifts[kReadP2] * c.u[kReadP2];
        drawn.outlet += shifts[kReadOutlet] * c.u[kReadOutlet];
        drawn.inputs.mvap += shifts[kReadFlow] * c.u[kReadFlow];
        drawn.inputs.W += shifts[kReadPower] * c.u[kReadPower];
        // EfficiencyOfReadings gives the efficiency alone, without building the full budget.
        const double efis = EfficiencyOfReadings(drawn);
        sum += efis;
        sumSquares += efis * efis;
    }
    const double mean = sum / kSamples;
    // This is the sample standard deviation: the sum of squares minus n·mean², divided by n − 1.
    const double spread = std::sqrt((sumSquares - kSamples * mean * mean) / (kSamples - 1));
    // The budget's standard uncertainty must lie within 5% of the scatter of the 10,000
    // efficiencies drawn above.
    EXPECT_NEAR(budget.standard, spread, 0.05 * spread) << "Monte Carlo " << spread;
}

// h1_t2 describes the inlet of the t2 case by its enthalpy, so its u for the inlet reading is in
// kJ/kg. x1_x2 has a wet inlet with quality 0.98.
INSTANTIATE_TEST_SUITE_P(
    Readings, Uncertainty,
    testing::Values(UncertaintyCase{"t2", OutletReading::Temperature, 230.0, {0.2, 1.5, 0.02, 1.0, 0, 0}},
                    UncertaintyCase{"flow_and_power", OutletReading::FlowAndPower, 0, {0.3, 2.0, 0.002, 0, 0.1, 50.0}},
                    // The same inlet by its enthalpy (kJ/kg), and a wet one by its quality.
                    UncertaintyCase{"h1_t2", OutletReading::Temperature, 230.0, {0.2, 4.0, 0.02, 1.0, 0, 0},
                                    InletGiven::Enthalpy, 3375.0},
                    UncertaintyCase{"x1_x2", OutletReading::Quality, 0.8, {0.2, 0.004, 0.002, 0.005, 0, 0},
                                    InletGiven::Quality, 0.98}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorix
