#include "app/core/calc/turbine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/core/cases/windowmodel.h"
#include "app/core/text/numbertext.h"
#include "steam/diagnostics.h"
#include "steam/dtvp03.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace quorix {
namespace {

constexpr double kP1 = 80.0, kT1 = 480.0, kP2 = 0.07;  // the window's initial inputs

TEST(CalcTurbine, ReferenceCaseAndItsVariants)
{
    struct Case {
        const char* name;
        double efis, mvap, W;
        bool powerGiven;
        double x2, Wesp, mvapOut, WOut, Irr, ef2L;
        double tolerance;  // relative, on every expected value
    } cases[] = {
        {"ideal expansion", 1.0, 1.0, 0.0, false, 0.7904, 1280.77, 1.0, 1280.77, 0.0, 1.0, 1e-4},
        {"efficiency 0.85, flow given", 0.85, 1.0, 0.0, false, 0.8702, 1088.65, 1.0, 1088.65, 183.47, 0.85577, 1e-4},
        {"efficiency 0.85, power given", 0.85, 0.0, 1000.0, true, 0.8702, 1088.65, 0.91857, 1000.0, 168.53, 0.85577, 1e-4},
    };
    for (const auto& c : cases) {
        const TTurbineResult r = CalcTurbine(kP1, kT1, kP2, c.efis, c.mvap, c.W, c.powerGiven);
        const auto near = [&](double actual, double expected, const char* what) {
            EXPECT_NEAR(actual, expected, c.tolerance * std::fmax(1.0, std::fabs(expected))) << c.name << ": " << what;
        };
        EXPECT_EQ(r.Region1, steam::kSupercritical) << c.name;
        EXPECT_EQ(r.Region2s, steam::kWetMixture) << c.name;
        EXPECT_EQ(r.Region2, steam::kWetMixture) << c.name;
        near(r.Estado1.h(), 3348.35, "h1");
        near(r.Estado1.s(), 6.6585, "s1");
        near(r.Estado1.x(), 1.4096, "x1");
        near(r.Estado2s.t(), 39.004, "T2s");
        near(r.Estado2.x(), c.x2, "x2");
        near(r.Wesp, c.Wesp, "Wesp");
        near(r.mvap, c.mvapOut, "mvap");
        near(r.W, c.WOut, "W");
        near(r.Irr, c.Irr, "Irr");
        near(r.ef2L, c.ef2L, "ef2L");
        EXPECT_GE(r.Irr, 0.0) << c.name;
    }
}

TEST(CalcTurbine, PowerAndFlowGivenAgreeOnTheSecondLawEfficiency)
{
    const TTurbineResult byFlow = CalcTurbine(kP1, kT1, kP2, 0.85, 1.0, 0.0, false);
    const TTurbineResult byPower = CalcTurbine(kP1, kT1, kP2, 0.85, 0.0, 1000.0, true);
    EXPECT_NEAR(byFlow.ef2L, byPower.ef2L, 1e-12);
    EXPECT_EQ(byPower.mvap, 1000.0 / byPower.Wesp);
}

TEST(CalcTurbine, EfficiencyAboveOneClampsTheIrreversibility)
{
    const TTurbineResult r = CalcTurbine(kP1, kT1, kP2, 1.1, 1.0, 0.0, false);
    EXPECT_EQ(r.Irr, 0.0);
    EXPECT_EQ(r.ef2L, 1.0);
}

TEST(CalcTurbine, ZeroEfficiencyWithTheFlowGivenLeavesTheOutletAtTheInletEnthalpy)
{
    const TTurbineResult r = CalcTurbine(kP1, kT1, kP2, 0.0, 1.0, 0.0, false);
    EXPECT_EQ(r.Wesp, 0.0);
    EXPECT_EQ(r.W, 0.0);
    EXPECT_EQ(r.ef2L, 0.0);
    EXPECT_NEAR(r.Estado2.t(), 433.2, 0.5);
    EXPECT_EQ(r.Irr, (r.Estado1.ex() - r.Estado2.ex()) * 1.0);
}

constexpr Formulation kEitherFormulation[] = {Formulation::Kkh1969, Formulation::If97};

// The turbine's own formulas fault alike with either formulation: the kind
// of the first fault and its exact message. With the power given the flow is
// not read, so 0 and 1 kg/s there fault alike.
TEST(CalcTurbine, FaultsOfTheTurbineFormulasWithEitherFormulation)
{
    struct Case {
        const char* name;
        double efis, mvap, W;
        bool powerGiven;
        steam::FpFaultKind kind;
    } cases[] = {
        {"power given, zero work", 0.0, 1.0, 100.0, true, steam::FpFaultKind::DivisionByZero},
        {"power given, zero work, zero flow", 0.0, 0.0, 100.0, true, steam::FpFaultKind::DivisionByZero},
        {"zero power and zero work", 0.0, 1.0, 0.0, true, steam::FpFaultKind::InvalidOperation},
        {"zero power given", 0.85, 1.0, 0.0, true, steam::FpFaultKind::InvalidOperation},
        {"zero power given, zero flow", 0.85, 0.0, 0.0, true, steam::FpFaultKind::InvalidOperation},
        {"zero flow given", 0.85, 0.0, 0.0, false, steam::FpFaultKind::InvalidOperation},
        {"flow beyond the double range", 0.85, 1e306, 0.0, false, steam::FpFaultKind::Overflow},
    };
    for (const Formulation formulation : kEitherFormulation) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << FormulationName(formulation) << ", " << c.name);
            try {
                CalcTurbine(kP1, kT1, kP2, c.efis, c.mvap, c.W, c.powerGiven, formulation);
                ADD_FAILURE() << "no fault";
            } catch (const steam::FloatingPointFault& fault) {
                EXPECT_EQ(fault.kind(), c.kind) << fault.what();
                EXPECT_STREQ(fault.what(), steam::FpFaultMessage(c.kind));
            }
        }
    }
}

// The lowest admitted pressure is the 1969 formulation's, with either
// formulation; the highest, 190 bar, the 1969 formulation's only (IF97
// takes its own range, up to 1000 bar).
TEST(CalcTurbine, PressureOutOfRangeIsReportedNotFatal)
{
    for (const Formulation formulation : kEitherFormulation) {
        for (auto [p1, p2] : {std::pair{80.0, 0.0}, {200.0, 0.07}, {80.0, 190.5}, {0.006, 0.07}, {-1.0, 0.07}}) {
            if (formulation == Formulation::If97 && std::max(p1, p2) > 190.0)
                continue;
            SCOPED_TRACE(testing::Message() << FormulationName(formulation) << ", " << p1 << " to " << p2 << " bar");
            try {
                CalcTurbine(p1, kT1, p2, 1.0, 1.0, 0.0, false, formulation);
                ADD_FAILURE() << "accepted";
            } catch (const steam::PressureOutOfRange& e) {
                EXPECT_TRUE(e.pressure() == p1 / 10.0 || e.pressure() == p2 / 10.0);
            }
        }
    }
    EXPECT_EQ(PressureRangeMessage(','), "Pressão fora da faixa válida: 0,006109 a 190 bar");
    EXPECT_EQ(PressureRangeMessage('.'), "Pressão fora da faixa válida: 0.006109 a 190 bar");
}

// Each bound as a range message writes it, in every unit of pressure, reads
// back as an admitted pressure (onto the bound, or inside it where the text
// rounds inwards, as in psia); every other pressure is left as it is, so that
// the library refuses what lies outside.
TEST(OntoPressureRange, TheBoundsAsTheMessagesWriteThem)
{
    for (const UnitFactors& unit : kUnits) {
        if (unit.quantity != Quantity::Pressure || IsGauge(unit.unit))
            continue;  // a gauge unit's message names its absolute counterpart's bounds
        UnitSystem units;
        units[Quantity::Pressure] = unit.unit;
        const std::string message = PressureRangeMessage('.', units);
        SCOPED_TRACE(message);
        const std::size_t from = message.find(": ") + 2, to = message.find(" a "), end = message.rfind(' ');
        const double lowest = units.ToBase(Quantity::Pressure, ReadNumber(message.substr(from, to - from), '.'));
        const double highest = units.ToBase(Quantity::Pressure, ReadNumber(message.substr(to + 3, end - to - 3), '.'));
        const double lowestMPa = FromWindowUnits(Quantity::Pressure, OntoPressureRange(lowest));
        const double highestMPa = FromWindowUnits(Quantity::Pressure, OntoPressureRange(highest));
        constexpr double kRounding = 5e-5;  // half the last of five significant digits, at most
        EXPECT_GE(lowestMPa, steam::kPressureMin);
        EXPECT_LE(lowestMPa, steam::kPressureMin * (1 + kRounding));
        EXPECT_LE(highestMPa, steam::kPressureMax);
        EXPECT_GE(highestMPa, steam::kPressureMax * (1 - kRounding));
    }
    for (const double bar : {0.0061089, 0.0061089999, 0.00610901, 0.01, 80.0, 189.999, 190.00001, 200.0, 0.0, -1.0})
        EXPECT_EQ(OntoPressureRange(bar), bar) << bar;
    EXPECT_TRUE(std::isnan(OntoPressureRange(NAN)));
}

std::string gLines;

void CaptureLine(std::string_view line)
{
    gLines.append(line);
    gLines += '\n';
}

TEST(CalcTurbine, AStateWhoseSolveStoppedAtItsLimitFailsTheCalculation)
{
    // Compressing steam of 0.01 bar and 300 °C isentropically to 100 bar asks
    // for an entropy that the outlet's solve never reaches: it once returned
    // the last iterate, 2.3 kJ/(kg K) short of s1, as the outlet state.
    steam::SetDiagnosticSink(&CaptureLine);
    gLines.clear();
    try {
        CalcTurbine(0.01, 300.0, 100.0, 1.0, 1.0, 0.0, false);
        ADD_FAILURE() << "a result";
    } catch (const steam::NotConverged& e) {
        EXPECT_STREQ(e.what(), "O cálculo não convergiu");
    }
    steam::SetDiagnosticSink(nullptr);
    EXPECT_EQ(gLines, "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO\n");
}

// Expansions whose solve once stepped to a negative specific volume, where
// the logarithm of the density failed with "Invalid floating point
// operation": the three reported ones, then every one found among 3,000,000
// random ordinary expansions (tools/random_expansions.py, seeds 1 to 3).
// A halved step now keeps the solve in the domain, and it converges.
TEST(CalcTurbine, ExpansionsThatOnceSteppedToANegativeVolumeAreSolved)
{
    struct Case {
        double p1, T1, p2, efis;  // bar, °C, bar
    } cases[] = {
        {43.0634, 1128.32, 27.9394, 0.85},
        {53.117174313740435, 1222.423769702466, 13.725132693750103, 0.7070920137321818},
        {70.86135777859712, 1050.373006375556, 17.93562935503893, 0.550386148224415},
        {56.88226119286872, 1084.0936864501564, 30.647910364886766, 0.9142800158117059},
        {94.40137842108757, 1101.9204248152148, 17.582621050597, 0.5618913105278264},
        {96.6580397488742, 1153.5450096397904, 32.38248785098896, 0.9362545559650074},
        {76.84360588163591, 760.7847968026373, 45.08925535882413, 0.6969079235940796},
        {74.56834822158581, 776.7413967928704, 43.92656279927014, 0.7862331494327166},
        {22.79943510951167, 1291.6647871734274, 21.999018383108176, 0.5740959702969004},
        {34.16755000165836, 761.5082603513546, 26.445205363215738, 0.5499395559156405},
        {74.7227565741369, 883.8155491798079, 28.385181637297375, 0.8655272478605023},
        {123.78958682632697, 794.7237244231051, 39.44025053660907, 0.8804254723061865},
        {88.48087292533559, 774.3044446520555, 45.96934678469927, 0.9198626332092876},
        {40.759953806357686, 1279.8701338414928, 24.717182893165855, 0.646020068180997},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << " bar, " << c.T1 << " °C to " << c.p2 << " bar, efficiency "
                                        << c.efis);
        const unsigned long halvedBefore = steam::CurrentSolveCounts().halvedSteps;
        TTurbineResult r;
        ASSERT_NO_THROW(r = CalcTurbine(c.p1, c.T1, c.p2, c.efis, 1.0, 0.0, false));
        EXPECT_GT(steam::CurrentSolveCounts().halvedSteps, halvedBefore);
        // Solved: both outlet states lie at p2, the isentropic one at s1, the
        // actual one at h1 - Wesp, and the work is that of the efficiency.
        EXPECT_NEAR(r.Estado2s.p() * kBarPerMPa, c.p2, 1e-6 * c.p2);
        EXPECT_NEAR(r.Estado2.p() * kBarPerMPa, c.p2, 1e-6 * c.p2);
        EXPECT_NEAR(r.Estado2s.s(), r.Estado1.s(), 1e-9);
        EXPECT_NEAR(r.Estado2.h(), r.Estado1.h() - r.Wesp, 1e-6);
        EXPECT_NEAR(r.Wesp, c.efis * (r.Estado1.h() - r.Estado2s.h()), 1e-9 * r.Wesp);
        EXPECT_GT(r.Wesp, 0.0);
        EXPECT_EQ(r.Region2s, steam::kSupercritical);
    }
}

}  // namespace
}  // namespace quorix
