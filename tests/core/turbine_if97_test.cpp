// The turbine calculation and states of water with IAPWS-IF97, and the
// formulation parameter's default.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <typeinfo>

#include "app/core/calc/if97state.h"
#include "app/core/calc/turbine.h"
#include "if97/if97.h"

// Allocations on this thread while counting, to show that a calculation makes none.
namespace {
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
}  // namespace

void* operator new(std::size_t size)
{
    if (tCounting)
        ++tAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quorix {
namespace {

constexpr double kP1 = 80.0, kT1 = 480.0, kP2 = 0.07;  // bar, °C, bar

TEST(CalcTurbineIf97, ReferenceCase)
{
    struct Case {
        const char* name;
        double efis, mvap, W;
        bool powerGiven;
        double Wesp, mvapOut, WOut;
    } cases[] = {
        {"efficiency 0.85, flow given", 0.85, 1.0, 0.0, false, 1089.2124, 1.0, 1089.2124},
        {"efficiency 0.85, power given", 0.85, 0.0, 1000.0, true, 1089.2124, 1000.0 / 1089.2124, 1000.0},
        {"ideal expansion", 1.0, 1.0, 0.0, false, 1281.4264, 1.0, 1281.4264},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTurbineResult r = CalcTurbine(kP1, kT1, kP2, c.efis, c.mvap, c.W, c.powerGiven, Formulation::If97);
        EXPECT_NEAR(r.Estado1.h(), 3349.5267, 1e-4);
        EXPECT_NEAR(r.Estado1.s(), 6.661057, 1e-6);
        EXPECT_EQ(r.Estado1.t(), kT1);
        EXPECT_EQ(r.Estado1.p(), 8.0);
        EXPECT_NEAR(r.Estado1.v(), 40.3649, 1e-4);  // cm3/g
        EXPECT_NEAR(r.Wesp, c.Wesp, 1e-4);
        EXPECT_NEAR(r.mvap, c.mvapOut, 1e-6);
        EXPECT_NEAR(r.W, c.WOut, 1e-4);
        // The isentropic outlet at s1, the actual one at h1 - Wesp.
        EXPECT_NEAR(r.Estado2s.s(), r.Estado1.s(), 1e-9);
        EXPECT_NEAR(r.Estado2.h(), r.Estado1.h() - r.Wesp, 1e-9);
        EXPECT_NEAR(r.Estado2s.t(), 39.0009, 1e-4);
        // Exergy balance: what the flow lost is the work and the irreversibility.
        EXPECT_NEAR((r.Estado1.ex() - r.Estado2.ex()) * r.mvap, r.W + r.Irr, 1e-9 * r.W);
        EXPECT_NEAR(r.ef2L, r.W / (r.W + r.Irr), 1e-15);
        EXPECT_EQ(r.Region1, steam::kSupercritical);  // 753.15 K, above IF97's critical temperature
        EXPECT_EQ(r.Region2s, steam::kWetMixture);
        EXPECT_EQ(r.Region2, steam::kWetMixture);
        EXPECT_EQ(r.If97Region1, 2);
        EXPECT_EQ(r.If97Region2s, 4);
        EXPECT_EQ(r.If97Region2, 4);
    }
}

// The default is the 1969 formulation, bit for bit, whatever the case does.
TEST(CalcTurbineFormulation, Kkh1969IsTheCallWithoutAFormulation)
{
    struct Case {
        double p1, T1, p2, efis, mvap, W;
        bool powerGiven;
    } cases[] = {
        {kP1, kT1, kP2, 0.85, 1.0, 0.0, false},  {kP1, kT1, kP2, 0.85, 0.0, 1000.0, true},
        {190.0, 1300.0, 0.006109, 1.2, 3.0, 0.0, false}, {10.0, 100.0, 1.0, 0.5, 2.0, 0.0, false},
        {kP1, kT1, kP2, 0.0, 0.0, 100.0, true},  {kP1, kT1, 0.0, 0.85, 1.0, 0.0, false},
    };
    const auto outcome = [](const Case& c, auto calculate) {
        std::string text;
        try {
            const TTurbineResult r = calculate(c);
            // Member by member: the record's padding holds whatever was there.
            const auto append = [&text](const auto& member) {
                text.append(reinterpret_cast<const char*>(&member), sizeof member);
            };
            for (const TSteamState& state : {r.Estado1, r.Estado2s, r.Estado2})
                append(state);
            for (double figure : {r.Wesp, r.mvap, r.W, r.Irr, r.ef2L})
                append(figure);
            for (int code : {r.Region1, r.Region2s, r.Region2, r.If97Region1, r.If97Region2s, r.If97Region2})
                append(code);
            append(r.formulation);
        } catch (const std::exception& e) {
            text = std::string(typeid(e).name()) + e.what();
        }
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << " bar, " << c.T1 << " °C to " << c.p2 << " bar");
        const std::string plain = outcome(c, [](const Case& c) {
            return CalcTurbine(c.p1, c.T1, c.p2, c.efis, c.mvap, c.W, c.powerGiven);
        });
        const std::string named = outcome(c, [](const Case& c) {
            return CalcTurbine(c.p1, c.T1, c.p2, c.efis, c.mvap, c.W, c.powerGiven, Formulation::Kkh1969);
        });
        EXPECT_TRUE(plain == named);
    }
    const TTurbineResult r = CalcTurbine(kP1, kT1, kP2, 0.85, 1.0, 0.0, false);
    EXPECT_EQ(r.If97Region1 | r.If97Region2s | r.If97Region2, 0);
}

// The turbine's formulas and the admitted pressures fault as with the 1969
// formulation (turbine_test.cpp). Below IF97's lowest pressure (611.213 Pa)
// an admitted one is IF97's refusal, as is a temperature below 0 °C.
TEST(CalcTurbineIf97, StatesOutsideIf97sValidity)
{
    EXPECT_THROW(CalcTurbine(kP1, kT1, 0.00611, 1.0, 1.0, 0.0, false, Formulation::If97), if97::OutOfValidity);
    EXPECT_THROW(CalcTurbine(kP1, -10.0, kP2, 1.0, 1.0, 0.0, false, Formulation::If97), if97::OutOfValidity);
}

TEST(CalcTurbineIf97, AllocatesNothing)
{
    CalcTurbine(kP1, kT1, kP2, 0.85, 1.0, 0.0, false, Formulation::If97);  // the dead state, once
    tAllocations = 0;
    tCounting = true;
    const TTurbineResult r = CalcTurbine(kP1, kT1, kP2, 0.85, 1.0, 0.0, false, Formulation::If97);
    tCounting = false;
    EXPECT_EQ(tAllocations, 0);
    EXPECT_GT(r.W, 0.0);
}

// Region codes and the (meta-)quality of IF97 states, one in each region.
TEST(CalcStateIf97, RegionCodesAndQuality)
{
    struct Case {
        const char* name;
        int mode;
        double p, value;  // MPa; °C, kJ/kg, kJ/(kg K) or quality
        int region, if97Region;
        double x;  // expected quality; NaN: none (above the critical pressure)
    } cases[] = {
        {"liquid", steam::kModeTemperature, 0.1, 25.0, steam::kCompressedLiquid, 1, -0.138430},
        {"wet", steam::kModeQuality, 0.1, 0.5, steam::kWetMixture, 4, 0.5},
        {"wet from h", steam::kModeEnthalpy, 0.007, 2000.0, steam::kWetMixture, 4, 0.762598},
        {"superheated", steam::kModeTemperature, 0.1, 200.0, steam::kSuperheatedVapour, 2, 1.088826},
        // Against the saturated states of region 3 at their pressure (python3-iapws gives the same).
        {"liquid in region 3", steam::kModeTemperature, 20.0, 360.0, steam::kCompressedLiquid, 3, -0.148843},
        {"vapour in region 3", steam::kModeTemperature, 19.5, 366.85, steam::kSuperheatedVapour, 3, 1.129420},
        {"above the critical temperature", steam::kModeTemperature, 1.0, 400.0, steam::kSupercritical, 2, 1.241887},
        {"above the critical point", steam::kModeTemperature, 25.0, 400.0, steam::kSupercritical, 3, NAN},
        {"liquid above the critical pressure", steam::kModeTemperature, 50.0, 300.0, steam::kCompressedLiquid, 1, NAN},
        {"region 5", steam::kModeTemperature, 10.0, 1500.0, steam::kSupercritical, 5, 3.442668},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const If97Evaluated e = CalcStateIf97(c.mode, c.p, c.value);
        EXPECT_EQ(e.region, c.region);
        EXPECT_EQ(e.if97Region, c.if97Region);
        if (std::isnan(c.x)) {
            EXPECT_TRUE(std::isnan(e.state.x())) << e.state.x();
        } else {
            EXPECT_NEAR(e.state.x(), c.x, 1e-6);
        }
        EXPECT_EQ(e.state.p(), c.p);
        if (c.mode == steam::kModeTemperature) {
            EXPECT_EQ(e.state.t(), c.value);
        }
    }
}

TEST(CalcStateIf97, TheDeadStateHasNoExergy)
{
    const If97Evaluated dead = CalcStateIf97(steam::kModeTemperature, kDeadStatePressure, 25.0);
    EXPECT_EQ(dead.state.ex(), 0.0);
    EXPECT_NEAR(DeadStateIf97().h0, 104.9293, 1e-4);
    EXPECT_NEAR(DeadStateIf97().s0, 0.367231, 1e-6);
}

}  // namespace
}  // namespace quorix
