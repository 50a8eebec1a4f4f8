// Targets: each input solved back from a figure of a forward case, in both
// formulations; the refusals with their ranges and figures; the issue's
// question against python3-iapws.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <tuple>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/target.h"
#include "app/core/text/language.h"

namespace quorix {
namespace {

TurbineInputs Inputs(double p1, double T1, double p2, double efis, double flow, Formulation formulation)
{
    TurbineInputs inputs;
    inputs.p1 = p1;
    inputs.T1 = T1;
    inputs.p2 = p2;
    inputs.efis = efis;
    inputs.mvap = flow;
    inputs.formulation = formulation;
    return inputs;
}

// A forward case, the variable taken away and solved back from one of its figures.
struct RoundTrip {
    const char* name;
    SolveVariable variable;
    TargetQuantity quantity;
    double p1, T1, p2, efis, flow;
};

const RoundTrip kRoundTrips[] = {
    {"t1 from a wet exhaust's quality", SolveVariable::T1, TargetQuantity::X2, 100, 500, 0.08, 0.85, 1},
    {"t1 from the specific work", SolveVariable::T1, TargetQuantity::SpecificWork, 80, 480, 0.07, 0.85, 10},
    {"t1 from a superheated exhaust's temperature", SolveVariable::T1, TargetQuantity::T2, 40, 400, 4, 0.8, 1},
    {"t1 from the exhaust's enthalpy", SolveVariable::T1, TargetQuantity::H2, 80, 480, 0.07, 0.85, 10},
    {"p1 from the exhaust's quality", SolveVariable::P1, TargetQuantity::X2, 80, 480, 0.07, 0.85, 10},
    {"p1 from the power", SolveVariable::P1, TargetQuantity::Power, 60, 480, 0.1, 0.85, 12},
    {"p2 from the exhaust's temperature", SolveVariable::P2, TargetQuantity::T2, 80, 480, 10, 0.85, 10},
    {"p2 from the specific work", SolveVariable::P2, TargetQuantity::SpecificWork, 80, 480, 0.07, 0.85, 10},
    {"efis from the exhaust's enthalpy", SolveVariable::Efis, TargetQuantity::H2, 40, 400, 4, 0.75, 1},
    {"efis from the second-law efficiency", SolveVariable::Efis, TargetQuantity::SecondLawEfficiency, 80, 480, 0.07,
     0.85, 10},
    {"flow from the power", SolveVariable::Flow, TargetQuantity::Power, 100, 500, 0.1, 0.85, 9.2},
    {"flow from the electric power", SolveVariable::Flow, TargetQuantity::ElectricPower, 100, 500, 0.1, 0.85, 9.2},
    {"power from the electric power", SolveVariable::Power, TargetQuantity::ElectricPower, 100, 500, 0.1, 0.85,
     9.2},
};

class TargetRoundTrip : public ::testing::TestWithParam<std::tuple<RoundTrip, Formulation>> {};

TEST_P(TargetRoundTrip, SolvesTheVariableBackAndMeetsTheTarget)
{
    const auto& [trip, formulation] = GetParam();
    const TurbineInputs given = Inputs(trip.p1, trip.T1, trip.p2, trip.efis, trip.flow, formulation);
    const TurbineRun forward = RunTurbine(given);
    // Solving for the power, the forward case gave it.
    const double expected = trip.variable == SolveVariable::Power ? forward.result.W
                                                                  : VariableValue(trip.variable, given);
    const Target target{trip.variable, trip.quantity, TargetValue(trip.quantity, forward), std::nullopt};

    const SolvedRun solved = SolveTarget(WithVariable(given, trip.variable, 0.0), target);

    const double found = VariableValue(trip.variable, solved.run.inputs);
    EXPECT_NEAR(found, expected, 1e-10 * std::abs(expected));
    EXPECT_LE(solved.solution.evaluations, kMaxTargetEvaluations);
    // The result is the forward calculation at the solution, and meets the target.
    const TurbineRun again = RunTurbine(solved.run.inputs);
    EXPECT_EQ(TargetValue(trip.quantity, again), TargetValue(trip.quantity, solved.run));
    EXPECT_NEAR(TargetValue(trip.quantity, again), target.value, 1e-9 * std::abs(target.value));
    EXPECT_EQ(solved.solution.variable, trip.variable);
    EXPECT_EQ(solved.solution.quantity, trip.quantity);
    EXPECT_EQ(solved.solution.value, target.value);
}

INSTANTIATE_TEST_SUITE_P(Table, TargetRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kRoundTrips),
                                            ::testing::Values(Formulation::Kkh1969, Formulation::If97)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + (std::get<1>(info.param) == Formulation::If97 ? "_IF97" : "_1969");
                         });

// Solutions of python3-iapws (tools/target_reference.py), with the inlet's
// and outlet's enthalpies there.
struct Reference {
    const char* name;
    SolveVariable variable;
    double solution, h1, h2;
};

const Reference kIapws[] = {
    {"t1 for x2 = 0.88", SolveVariable::T1, 521.734646803445, 3430.720712855551, 2287.952213934508},
    {"efis for t2 = 210 C", SolveVariable::Efis, 0.6295755689674715, 3214.3735088712324, 2881.9012364215146},
};

// The question: the lowest inlet temperature at 100 bar that keeps
// the exhaust's quality at or above 0.88 (0.08 bar, efis 0.85).
TEST(Target, LowestInletTemperatureForAnExhaustQualityAgreesWithIapws)
{
    const Reference& reference = kIapws[0];
    const TurbineInputs inputs = Inputs(100, 0, 0.08, 0.85, 1, Formulation::If97);
    const SolvedRun solved = SolveTarget(inputs, {SolveVariable::T1, TargetQuantity::X2, 0.88, std::nullopt});
    EXPECT_NEAR(solved.run.inputs.T1, reference.solution, 1e-9 * reference.solution);
    EXPECT_NEAR(solved.run.result.Estado1.h(), reference.h1, 1e-9 * reference.h1);
    EXPECT_NEAR(solved.run.result.Estado2.h(), reference.h2, 1e-9 * reference.h2);
    // The quality rises with the inlet temperature: the root is the lowest.
    EXPECT_LT(RunTurbine(WithVariable(inputs, SolveVariable::T1, solved.run.inputs.T1 - 0.01)).result.Estado2.x(),
              0.88);

    // The 1969 formulation's answer lies within a few kelvin of IF97's.
    TurbineInputs kkh1969Inputs = inputs;
    kkh1969Inputs.formulation = Formulation::Kkh1969;
    const SolvedRun kkh1969 = SolveTarget(kkh1969Inputs, {SolveVariable::T1, TargetQuantity::X2, 0.88, std::nullopt});
    EXPECT_NEAR(kkh1969.run.inputs.T1, reference.solution, 2.0);
    EXPECT_NEAR(kkh1969.run.result.Estado2.x(), 0.88, 1e-12);
}

TEST(Target, EfficiencyFromAnExhaustTemperatureAgreesWithIapws)
{
    const Reference& reference = kIapws[1];
    const SolvedRun solved = SolveTarget(Inputs(40, 400, 4, 0, 1, Formulation::If97),
                                         {SolveVariable::Efis, TargetQuantity::T2, 210, std::nullopt});
    EXPECT_NEAR(solved.run.inputs.efis, reference.solution, 1e-9);
    EXPECT_NEAR(solved.run.result.Estado2.h(), reference.h2, 1e-9 * reference.h2);
}

// The message of the target's failure as a front end shows it.
template <typename Refused>
std::string Refusal(const TurbineInputs& inputs, const Target& target, Language language,
                    const UnitSystem& units = {}, FailureKind kind = FailureKind::RefusedInput)
{
    const LanguageScope scope(language);
    std::string message;
    try {
        SolveTarget(inputs, target, units);
        ADD_FAILURE() << "solved";
    } catch (const Refused& e) {
        const std::optional<CaseFailure> failure = ClassifyFailure(e, units);
        EXPECT_TRUE(failure && failure->kind == kind);
        message = failure ? failure->message : "";
    }
    return message;
}

const TurbineInputs kQuestion = Inputs(100, 0, 0.08, 0.85, 1, Formulation::Kkh1969);

TEST(Target, NoCrossingNamesTheRangeAndTheFiguresAtItsEnds)
{
    const Target target{SolveVariable::T1, TargetQuantity::X2, 1.5, std::nullopt};
    EXPECT_EQ(Refusal<TargetNotReached>(kQuestion, target, Language::Portuguese),
              "x2 = 1.5 não é atingido com t1 entre 0.01 °C e 1300 °C: nos extremos, x2 vale -0.071675975 e 1.192728");
    EXPECT_EQ(Refusal<TargetNotReached>(kQuestion, target, Language::English, *UnitPresetNamed("us")),
              "x2 = 1.5 is not reached with t1 between 32.018 °F and 2372 °F: at the ends x2 is -0.071675975 and "
              "1.192728");
    // In a given bracket, the figures in the target's units.
    const Target power{SolveVariable::T1, TargetQuantity::Power, 100, Bracket{400, 500}};
    EXPECT_EQ(Refusal<TargetNotReached>(kQuestion, power, Language::English),
              "power = 100 kW is not reached with t1 between 400 °C and 500 °C: at the ends power is 981.05534 kW "
              "and 1113.7595 kW");
}

TEST(Target, AJumpAcrossTheValueIsNoRoot)
{
    // Liquid below the saturation temperature, vapour above: x2 leaps over 0.5.
    const std::string message = Refusal<TargetNotReached>(
        kQuestion, {SolveVariable::T1, TargetQuantity::X2, 0.5, std::nullopt}, Language::English);
    EXPECT_TRUE(message.starts_with("x2 jumps from 0.3850")) << message;
    EXPECT_NE(message.find(" at t1 = 311.0"), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with(", without passing through 0.5")) << message;
}

TEST(Target, AGivenBracketStaysInsideTheAdmittedRange)
{
    EXPECT_EQ(Refusal<BracketOutsideRange>(kQuestion, {SolveVariable::T1, TargetQuantity::X2, 0.88, Bracket{400, 1400}},
                                           Language::English),
              "t1 between 400 °C and 1400 °C leaves the admitted range, 0.01 °C to 1300 °C");
    EXPECT_EQ(Refusal<BracketOutsideRange>(kQuestion, {SolveVariable::Efis, TargetQuantity::X2, 0.88, Bracket{0.9, 0.8}},
                                           Language::Portuguese),
              "efis entre 0.9 e 0.8 sai da faixa admitida, de 0 a 1");
    // One that holds the root is searched alone.
    const SolvedRun narrow =
        SolveTarget(kQuestion, {SolveVariable::T1, TargetQuantity::X2, 0.88, Bracket{500, 550}});
    const SolvedRun wide = SolveTarget(kQuestion, {SolveVariable::T1, TargetQuantity::X2, 0.88, std::nullopt});
    EXPECT_NEAR(narrow.run.inputs.T1, wide.run.inputs.T1, 1e-10 * wide.run.inputs.T1);
}

// IF97 starts at 0.00611213 bar, a little above the lowest admitted outlet
// pressure: the bracket's end moves in to where the case succeeds.
TEST(Target, AFailingEndMovesIn)
{
    const TurbineInputs inputs = Inputs(190, 500, 0, 1, 1, Formulation::If97);
    const TurbineRun forward = RunTurbine(WithVariable(inputs, SolveVariable::P2, 0.0062));
    const SolvedRun solved = SolveTarget(
        inputs, {SolveVariable::P2, TargetQuantity::SpecificWork, forward.result.Wesp, std::nullopt});
    EXPECT_NEAR(solved.run.inputs.p2, 0.0062, 1e-10 * 0.0062);
    EXPECT_LE(solved.solution.evaluations, kMaxTargetEvaluations);

    // Beyond any work the turbine does: the range tried, and where the case failed.
    const std::string message = Refusal<TargetNotReached>(
        inputs, {SolveVariable::P2, TargetQuantity::SpecificWork, 5000, std::nullopt}, Language::English);
    EXPECT_EQ(message, "specific_work = 5000 kJ/kg is not reached with p2 between 0.0061244486 bar and 190 bar: at the "
                       "ends specific_work is 1566.5314 kJ/kg and 3.3526703e-07 kJ/kg; beyond 0.006109 bar the "
                       "calculation fails");
}

// Above the critical pressure the outlet has no quality: those outlet
// pressures are passed over as failing ones.
TEST(Target, AFigureWithoutValueMovesTheEndIn)
{
    const TurbineInputs inputs = Inputs(300, 600, 0, 0.85, 1, Formulation::If97);
    const TurbineRun forward = RunTurbine(WithVariable(inputs, SolveVariable::P2, 0.1));
    const SolvedRun solved =
        SolveTarget(inputs, {SolveVariable::P2, TargetQuantity::X2, forward.result.Estado2.x(), std::nullopt});
    EXPECT_NEAR(solved.run.inputs.p2, 0.1, 1e-10 * 0.1);
    EXPECT_LE(solved.solution.evaluations, kMaxTargetEvaluations);
    // Wholly above it, the message says why.
    const std::string message = Refusal<TargetCalculationFailed>(
        Inputs(300, 600, 0, 0.85, 1, Formulation::If97),
        {SolveVariable::P2, TargetQuantity::X2, 0.9, Bracket{250, 290}}, Language::English);
    EXPECT_TRUE(message.starts_with("the calculation fails at p2 = ")) << message;
    EXPECT_TRUE(message.ends_with(" bar: x2 has no value there")) << message;
}

TEST(Target, ACaseFailingThroughoutFailsWithItsCause)
{
    // No IF97 state at an outlet of 0.006112 bar, whatever the inlet.
    const TurbineInputs inputs = Inputs(190, 500, 0.006112, 1, 1, Formulation::If97);
    const std::string message =
        Refusal<TargetCalculationFailed>(inputs, {SolveVariable::T1, TargetQuantity::X2, 0.9, std::nullopt},
                                         Language::English, {}, FailureKind::OutsideValidity);
    EXPECT_TRUE(message.starts_with("the calculation fails at t1 = 1000.005 °C: State outside the range of validity "
                                    "of IAPWS-IF97"))
        << message;
}

}  // namespace
}  // namespace quorix
