#include "app/core/turbine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/core/windowmodel.h"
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

TEST(CalcTurbine, FaultsOfTheTurbineFormulas)
{
    struct Case {
        const char* name;
        double efis, mvap, W;
        bool powerGiven;
        steam::FpFaultKind kind;
    } cases[] = {
        {"power given, zero work", 0.0, 1.0, 100.0, true, steam::FpFaultKind::DivisionByZero},
        {"zero power and zero work", 0.0, 1.0, 0.0, true, steam::FpFaultKind::InvalidOperation},
        {"zero power given", 0.85, 1.0, 0.0, true, steam::FpFaultKind::InvalidOperation},
        {"zero flow given", 0.85, 0.0, 0.0, false, steam::FpFaultKind::InvalidOperation},
        {"flow beyond the double range", 0.85, 1e306, 0.0, false, steam::FpFaultKind::Overflow},
    };
    for (const auto& c : cases) {
        try {
            CalcTurbine(kP1, kT1, kP2, c.efis, c.mvap, c.W, c.powerGiven);
            ADD_FAILURE() << c.name << ": no fault";
        } catch (const steam::FloatingPointFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind) << c.name << ": " << fault.what();
        }
    }
}

TEST(CalcTurbine, PressureOutOfRangeIsReportedNotFatal)
{
    for (auto [p1, p2] : {std::pair{80.0, 0.0}, {80.0, 190.5}, {0.006, 0.07}, {-1.0, 0.07}}) {
        try {
            CalcTurbine(p1, kT1, p2, 1.0, 1.0, 0.0, false);
            ADD_FAILURE() << "accepted p1=" << p1 << " p2=" << p2;
        } catch (const steam::PressureOutOfRange& e) {
            EXPECT_TRUE(e.pressure() == p1 / 10.0 || e.pressure() == p2 / 10.0);
        }
    }
    EXPECT_EQ(PressureRangeMessage(','), "Pressão fora da faixa válida: 0,006109 a 190 bar");
    EXPECT_EQ(PressureRangeMessage('.'), "Pressão fora da faixa válida: 0.006109 a 190 bar");
}

}  // namespace
}  // namespace quorix
