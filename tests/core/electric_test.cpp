// The electric figures against their formulas by hand, and the efficiencies
// that a case refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/core/calc/inputlimits.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/electricline.h"
#include "app/core/cases/statecase.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/text/language.h"

namespace quorix {
namespace {

TurbineInputs Reference(Formulation formulation = Formulation::Kkh1969)
{
    TurbineInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 500.0;
    inputs.p2 = 0.1;
    inputs.efis = 0.85;
    inputs.mvap = 12.0;
    inputs.formulation = formulation;
    return inputs;
}

double SaturatedLiquidH(double p, Formulation formulation)
{
    // Quality mode with x = 0 gives the saturated liquid at p. The tests below expect this
    // enthalpy as the feedwater whenever the feedwater is left default or marked as saturated at
    // the outlet.
    return RunState(steam::kModeQuality, p, 0.0, formulation).h_kJ_kg;
}

// One row of the rate table: the two efficiencies that turn shaft power into electric power,
// whether the rates are taken per electric or per shaft power, and where the feedwater enthalpy
// comes from.
struct RateCase {
    const char* name;
    double etaMechanical;
    double etaGenerator;
    bool perElectricPower;
    Feedwater feedwater;
};

class ElectricFigures : public testing::TestWithParam<RateCase> {};

TEST_P(ElectricFigures, FollowTheirFormulas)
{
    const RateCase& c = GetParam();
    for (const Formulation formulation : {Formulation::Kkh1969, Formulation::If97}) {
        TurbineInputs inputs = Reference(formulation);
        // The third flag stays false, so `inputs.mvap` is given and `W` comes out as shaft power.
        // The power-given test below sets it true to treat `W` as the terminals' power.
        inputs.electric = ElectricInputs{c.etaMechanical, c.etaGenerator, false, c.perElectricPower, c.feedwater};
        const TurbineRun run = RunTurbine(inputs);
        ASSERT_TRUE(run.electric);
        const double W = run.result.W;
        // For condensate_default, 0.99 × 0.97 = 0.9603, so electric power is 96.03 % of the shaft
        // power W.
        const double pel = W * c.etaMechanical * c.etaGenerator;
        const double per = c.perElectricPower ? pel : W;
        // The expected feedwater enthalpy follows its source. An explicit enthalpy is used as
        // given (640 kJ/kg in per_shaft_power); otherwise it is the saturated liquid at the outlet
        // pressure or the state at the feedwater's own p and T (150 bar, 220 °C).
        double hfw = c.feedwater.h;
        if (c.feedwater.source == FeedwaterSource::SaturatedAtOutlet)
            hfw = SaturatedLiquidH(inputs.p2, formulation);
        else if (c.feedwater.source == FeedwaterSource::PressureTemperature)
            hfw = RunState(steam::kModeTemperature, c.feedwater.p, c.feedwater.T, formulation).h_kJ_kg;
        EXPECT_DOUBLE_EQ(run.electric->electricPower, pel);
        EXPECT_DOUBLE_EQ(run.electric->feedwaterH, hfw);
        // 12 kg/s × 3600 s/h over the rated power in kW gives the steam rate in kg/kWh.
        EXPECT_DOUBLE_EQ(run.electric->steamRate, 12.0 * 3600.0 / per);
        // Heat rate is the heat the boiler adds to the flow, 12 × (h1 − hfw) kJ/s, scaled to an
        // hour and divided by the rated power.
        EXPECT_DOUBLE_EQ(run.electric->heatRate, 12.0 * (run.result.Estado1.h() - hfw) * 3600.0 / per);
        // The forward figures are those without the electric inputs.
        const TurbineRun plain = RunTurbine(Reference(formulation));
        // Exact equality: adding electric inputs to a flow-given case must not move the shaft
        // power by a single bit.
        EXPECT_EQ(plain.result.W, run.result.W);
        EXPECT_FALSE(plain.electric);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, ElectricFigures,
    testing::Values(RateCase{"condensate_default", 0.99, 0.97, true, {}},
                    RateCase{"per_shaft_power", 1.0, 1.0, false, {FeedwaterSource::Enthalpy, 0, 0, 640.0}},
                    RateCase{"feedwater_by_p_and_t", 0.985, 0.975, true, {FeedwaterSource::PressureTemperature, 150.0, 220.0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the given 10000 kW is the electric power at the terminals. The shaft must deliver 10000 /
// 0.9603 ≈ 10413.4 kW, and the flow follows from that shaft power divided by the specific work.
TEST(ElectricFigures, ElectricPowerGivenGivesTheFlowThroughBothEfficiencies)
{
    TurbineInputs inputs = Reference();
    inputs.powerGiven = true;
    inputs.W = 10000.0;  // at the terminals
    inputs.electric = ElectricInputs{0.99, 0.97, true, true, {}};
    const TurbineRun run = RunTurbine(inputs);
    EXPECT_NEAR(run.electric->electricPower, 10000.0, 1e-9);
    EXPECT_DOUBLE_EQ(run.result.W, 10000.0 / (0.99 * 0.97));
    EXPECT_DOUBLE_EQ(run.result.mvap, run.result.W / run.result.Wesp);
    // 3 % more steam than 10,000 kW of shaft power would take.
    inputs.electric.reset();
    EXPECT_NEAR(run.result.mvap / RunTurbine(inputs).result.mvap, 1.0 / (0.99 * 0.97), 1e-12);
}

// A throttle (an efficiency of 0) gives no power: its electric power is 0
// and it has no rates per kWh, per the terminals' power or the shaft's.
TEST(ElectricFigures, NoRatesWithoutPower)
{
    for (const bool perElectricPower : {true, false}) {
        TurbineInputs inputs = Reference();
        inputs.efis = 0.0;
        inputs.electric = ElectricInputs{0.99, 0.97, false, perElectricPower, {}};
        const TurbineRun run = RunTurbine(inputs);
        ASSERT_TRUE(run.electric);
        EXPECT_EQ(run.electric->electricPower, 0.0);
        // With zero power the rates would divide by zero; the run reports them as NaN.
        EXPECT_TRUE(std::isnan(run.electric->steamRate));
        EXPECT_TRUE(std::isnan(run.electric->heatRate));
        EXPECT_DOUBLE_EQ(run.electric->feedwaterH, SaturatedLiquidH(inputs.p2, Formulation::Kkh1969));
    }
}

// The window's line: the power alone when there is none.
TEST(ElectricFigures, TheLineWithoutPowerHasNoRates)
{
    SetLanguage(Language::Portuguese);
    TurbineInputs inputs = Reference();
    const ElectricInputs electric = WindowElectricInputs(1.0, 0.97);
    // With power the line carries a steam-rate segment after " · ". With efficiency 0 and ',' as
    // the decimal separator, only the zero electric power remains.
    EXPECT_NE(ElectricLineText(RunTurbine(inputs), electric, '.', {}).find(" · Vapor "), std::string::npos);
    inputs.efis = 0.0;
    EXPECT_EQ(ElectricLineText(RunTurbine(inputs), electric, ',', {}), "P. elétrica 0 kW");
}

// A refused input row: isentropic, mechanical and generator efficiencies, and the Portuguese
// message the refusal must carry.
struct RefusedCase {
    const char* name;
    double efis;
    double etaMechanical;
    double etaGenerator;
    const char* message;
};

class RefusedEfficiency : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedEfficiency, IsARefusalNamingIt)
{
    SetLanguage(Language::Portuguese);
    const RefusedCase& c = GetParam();
    TurbineInputs inputs = Reference();
    inputs.efis = c.efis;
    inputs.electric = ElectricInputs{c.etaMechanical, c.etaGenerator, false, true, {}};
    // Only EfficiencyOutOfRange is caught. Any other exception escapes and fails the test, so the
    // type is checked as well as the message.
    try {
        RunTurbine(inputs);
        FAIL() << "calculated";
    } catch (const EfficiencyOutOfRange& e) {
        const auto failure = ClassifyFailure(e);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, FailureKind::RefusedInput);
        EXPECT_EQ(failure->message, c.message);
    }
}

// NaN is in the refusal table: an efficiency that is not a number must be refused with the same
// message as 1.2 or −0.1.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The isentropic efficiency may be 0 or 1 but not beyond. The mechanical and generator
// efficiencies must be above 0 and at most 1, so 0 and 1.01 are each refused.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RefusedEfficiency,
    testing::Values(RefusedCase{"efis_above_1", 1.2, 1, 1, "A eficiência isentrópica deve estar entre 0 e 1"},
                    RefusedCase{"efis_below_0", -0.1, 1, 1, "A eficiência isentrópica deve estar entre 0 e 1"},
                    RefusedCase{"efis_nan", kNaN, 1, 1, "A eficiência isentrópica deve estar entre 0 e 1"},
                    RefusedCase{"mechanical_0", 0.85, 0, 1, "A eficiência mecânica deve ser maior que 0 e no máximo 1"},
                    RefusedCase{"generator_above_1", 0.85, 1, 1.01,
                                "A eficiência do gerador deve ser maior que 0 e no máximo 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two ends of the isentropic range are calculated rather than refused.
TEST(RefusedEfficiency, ZeroAndOneStayCalculated)
{
    for (const double efis : {0.0, 1.0}) {
        TurbineInputs inputs = Reference();
        inputs.efis = efis;
        const TurbineRun run = RunTurbine(inputs);
        // A throttle keeps the enthalpy; an ideal expansion the entropy.
        if (efis == 0.0)
            EXPECT_EQ(run.result.Estado2.h(), run.result.Estado1.h());
        else
            EXPECT_NEAR(run.result.Estado2.s(), run.result.Estado1.s(), 1e-9);
    }
}

}  // namespace
}  // namespace quorix
