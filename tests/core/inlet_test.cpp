// The turbine's inlet: the range each formulation admits, and IF97's
// supercritical turbines against an independent IF97 code.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/core/calc/inputlimits.h"
#include "app/core/calc/turbine.h"
#include "app/core/cases/turbinecase.h"
#include "if97/if97.h"

namespace quorix {
namespace {

TurbineInputs Inlet(double p1, double T1, Formulation formulation, double p2 = 0.07)
{
    TurbineInputs inputs;
    inputs.p1 = p1;
    inputs.T1 = T1;
    inputs.p2 = p2;
    inputs.efis = 0.85;
    inputs.mvap = 1.0;
    inputs.formulation = formulation;
    return inputs;
}

struct InletBound {
    const char* name;
    Formulation formulation;
    double p1, T1;                  // bar, °C, as given
    std::optional<double> p1Calculated, T1Calculated;  // none: refused
};

constexpr auto k1969 = Formulation::Kkh1969;
constexpr auto kIf97 = Formulation::If97;

const InletBound kInletBounds[] = {
    {"1969: above 190 bar calculated at 190", k1969, 250, 480, 190, 480},
    {"1969: above 1300 °C calculated at 1300", k1969, 100, 1500, 100, 1300},
    {"IF97: 250 bar calculated at 250", kIf97, 250, 600, 250, 600},
    {"IF97: 1000 bar and 800 °C", kIf97, 1000, 800, 1000, 800},
    {"IF97: 500 bar and 2000 °C", kIf97, 500, 2000, 500, 2000},
    {"IF97: 1500 °C is not replaced", kIf97, 100, 1500, 100, 1500},
    {"IF97: above 1000 bar refused", kIf97, 1000.1, 600, std::nullopt, std::nullopt},
    {"IF97: above 800 °C above 500 bar refused", kIf97, 500.1, 801, std::nullopt, std::nullopt},
    {"IF97: above 2000 °C refused", kIf97, 100, 2000.1, std::nullopt, std::nullopt},
};

TEST(InletRange, EachFormulationItsOwn)
{
    for (const InletBound& c : kInletBounds) {
        SCOPED_TRACE(c.name);
        const TurbineInputs inputs = Inlet(c.p1, c.T1, c.formulation);
        if (!c.p1Calculated) {
            EXPECT_THROW(RunTurbine(inputs), if97::OutOfValidity);
            continue;
        }
        const TurbineRun run = RunTurbine(inputs);
        EXPECT_EQ(run.inputs.p1, *c.p1Calculated);
        EXPECT_EQ(run.inputs.T1, *c.T1Calculated);
        // The 1969 formulation's state holds its solved pressure and temperature.
        EXPECT_NEAR(run.result.Estado1.p(), *c.p1Calculated / 10, 1e-9 * *c.p1Calculated);
        EXPECT_NEAR(run.result.Estado1.t(), *c.T1Calculated, 1e-9 * *c.T1Calculated);
        EXPECT_GT(run.result.Wesp, 0.0);
    }
}

// Between supercritical pressures the outlet must still be below the inlet.
TEST(InletRange, If97SupercriticalOutletAboveTheInletRefused)
{
    EXPECT_THROW(RunTurbine(Inlet(250, 600, kIf97, 300)), NotAnExpansion);
    EXPECT_THROW(RunTurbine(Inlet(250, 600, kIf97, 250)), NotAnExpansion);
}

// IF97's supercritical and ultra-supercritical turbines against python3-iapws
// (tools/supercritical_reference.py): the inlet, the isentropic outlet at
// its entropy and the actual outlet.
struct Supercritical {
    double p1, T1, p2, efis;  // bar, °C, bar, -
    double h1, s1, h2s, h2;   // kJ/kg, kJ/(kg K)
};

const Supercritical kSupercritical[] = {
    {250, 600, 0.05, 0.9, 3493.6905056914743, 6.363828171225386, 1939.5084668495513, 2094.926670733744},
    {300, 650, 0.05, 0.9, 3599.6772576420703, 6.4076578527045855, 1952.9214331959643, 2117.5970156405747},
    {350, 720, 0.05, 0.9, 3770.2652952657418, 6.521929705254482, 1987.891445773432, 2166.128830722663},
    {250, 380, 0.05, 0.9, 1935.6654544111655, 4.166984989029941, 1267.2201298896296, 1334.064662341783},
    {1000, 800, 0.05, 0.9, 3715.188943537672, 6.040483671712382, 1840.5570543843733, 2028.020243299703},
    {500, 2000, 0.05, 0.9, 7365.802234015646, 8.668866265157533, 2651.3006433170494, 3122.7508023869086},
    {350, 720, 250, 0.9, 3770.2652952657418, 6.521929705254482, 3635.5527556223687, 3649.024009586706},
};

TEST(InletRange, If97SupercriticalTurbinesAgainstAnIndependentCode)
{
    for (const Supercritical& c : kSupercritical) {
        SCOPED_TRACE(testing::Message() << c.p1 << " bar, " << c.T1 << " °C to " << c.p2 << " bar");
        TurbineInputs inputs = Inlet(c.p1, c.T1, kIf97, c.p2);
        inputs.efis = c.efis;
        const TTurbineResult r = RunTurbine(inputs).result;
        EXPECT_NEAR(r.Estado1.h(), c.h1, 1e-9 * c.h1);
        EXPECT_NEAR(r.Estado1.s(), c.s1, 1e-9 * c.s1);
        EXPECT_NEAR(r.Estado2s.h(), c.h2s, 1e-7 * c.h2s);
        EXPECT_NEAR(r.Estado2.h(), c.h2, 1e-7 * c.h2);
        EXPECT_NEAR(r.Estado2s.s(), c.s1, 1e-8 * c.s1);
        // Above the critical pressure there is no dome, so no quality.
        EXPECT_EQ(std::isnan(r.Estado1.x()), c.p1 >= 220.64);
        EXPECT_EQ(std::isnan(r.Estado2.x()), c.p2 >= 220.64);
    }
}

}  // namespace
}  // namespace quorix
