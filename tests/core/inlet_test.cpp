// The turbine's inlet: given by its enthalpy or quality instead of its
// temperature, the range each formulation admits, and IF97's supercritical
// turbines against an independent IF97 code.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/core/calc/inputlimits.h"
#include "app/core/calc/turbine.h"
#include "app/core/cases/statecase.h"
#include "app/core/cases/turbinecase.h"
#include "if97/if97.h"
#include "steam/dtvpglob.h"
#include "steam/faults.h"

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

TurbineInputs WithEnthalpy(TurbineInputs inputs, double h1)
{
    inputs.inlet = InletGiven::Enthalpy;
    inputs.h1 = h1;
    inputs.T1 = 0.0;
    return inputs;
}

constexpr Formulation kEither[] = {k1969, kIf97};

struct ByTemperature {
    const char* name;
    double p1, T1, p2, efis;
};

const ByTemperature kByTemperature[] = {
    {"superheated inlet, wet outlet", 80, 480, 0.07, 0.85},
    {"superheated outlet", 10, 300, 1, 0.7},
    {"compressed liquid inlet", 100, 150, 0.5, 0.8},
    {"hot inlet", 20, 1000, 0.07, 0.9},
};

// The inlet given by the enthalpy that its temperature gives: the same
// turbine, to the solver's tolerance (the state is solved from h, not T).
TEST(InletByEnthalpy, TheTurbineOfItsTemperature)
{
    for (const Formulation formulation : kEither)
        for (const ByTemperature& c : kByTemperature) {
            SCOPED_TRACE(testing::Message() << FormulationName(formulation) << ", " << c.name);
            TurbineInputs inputs = Inlet(c.p1, c.T1, formulation, c.p2);
            inputs.efis = c.efis;
            const TurbineRun byT = RunTurbine(inputs);
            const TurbineRun byH = RunTurbine(WithEnthalpy(inputs, byT.result.Estado1.h()));
            EXPECT_NEAR(byH.result.Estado1.h(), byT.result.Estado1.h(), 1e-9 * byT.result.Estado1.h());
            EXPECT_NEAR(byH.result.Estado1.s(), byT.result.Estado1.s(), 1e-9);
            EXPECT_NEAR(byH.inputs.T1, c.T1, 1e-6);  // the found temperature, for the window's field
            EXPECT_NEAR(byH.result.Wesp, byT.result.Wesp, 1e-6);
            EXPECT_NEAR(byH.result.Estado2.h(), byT.result.Estado2.h(), 1e-6);
            EXPECT_EQ(byH.result.Region1, byT.result.Region1);
        }
}

// One turbine's outlet enthalpy as the next one's inlet: its outlet state,
// wet or superheated (a temperature would make a wet exhaust saturated
// vapour), to the (p, h) solve's own tolerance: the outlet holds the solved
// state's enthalpy, which the inlet's solve starts from (1969: within a few
// ulps, IF97: 2e-12).
TEST(InletByEnthalpy, ChainsTurbinesExactly)
{
    const std::pair<double, double> stages[] = {{80, 480}, {30, 260}, {10, 400}};
    for (const Formulation formulation : kEither)
        for (const auto& [p1, T1] : stages) {
            SCOPED_TRACE(testing::Message() << FormulationName(formulation) << ", " << p1 << " bar, " << T1 << " °C");
            TurbineInputs high = Inlet(p1, T1, formulation, p1 / 8);
            const TurbineRun first = RunTurbine(high);
            TurbineInputs low = WithEnthalpy(Inlet(first.inputs.p2, 0, formulation, 0.07), first.result.Estado2.h());
            const TurbineRun second = RunTurbine(low);
            const steam::TSteamState& exhaust = first.result.Estado2;
            const steam::TSteamState& inlet = second.result.Estado1;
            using S = steam::TSteamState;
            for (const std::size_t slot : {S::iv, S::it, S::ip, S::iu, S::ih, S::is, S::iex, S::ix})
                EXPECT_NEAR(inlet[slot], exhaust[slot], 1e-11 * std::abs(exhaust[slot])) << slot;
            EXPECT_EQ(second.result.Region1, first.result.Region2);
        }
}

// A wet inlet by its quality, against a hand calculation from saturated
// states at 5 and 0.07 bar: s1 = s' + x1 (s'' - s'), the isentropic outlet's
// quality from s1, h2 = h1 - efis (h1 - h2s). IF97's saturated states are
// python3-iapws's; the 1969 formulation's its own (the state command's),
// some 0.5 kJ/kg apart.
struct Saturated {
    double hf, hg, sf, sg;
};

Saturated SaturatedAt(double p_bar, Formulation formulation)
{
    const StateFigures liquid = RunState(steam::kModeQuality, p_bar, 0.0, formulation);
    const StateFigures vapour = RunState(steam::kModeQuality, p_bar, 1.0, formulation);
    return {liquid.h_kJ_kg, vapour.h_kJ_kg, liquid.s_kJ_kgK, vapour.s_kJ_kgK};
}

TEST(InletByQuality, WetInletByHand)
{
    constexpr Saturated kIf97At5bar = {640.1853353633861, 2748.107614657969, 1.8605992790566916,
                                       6.8205807842240205};
    constexpr Saturated kIf97At007bar = {163.36551520324895, 2571.7560497570043, 0.559075556532331,
                                         8.274562050746132};
    constexpr double x1 = 0.9, efis = 0.85;
    struct Case {
        Formulation formulation;
        Saturated inlet, outlet;
    };
    const Case cases[] = {
        {kIf97, kIf97At5bar, kIf97At007bar},
        {k1969, SaturatedAt(5, k1969), SaturatedAt(0.07, k1969)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormulationName(c.formulation));
        const double h1 = c.inlet.hf + x1 * (c.inlet.hg - c.inlet.hf);
        const double s1 = c.inlet.sf + x1 * (c.inlet.sg - c.inlet.sf);
        const double x2s = (s1 - c.outlet.sf) / (c.outlet.sg - c.outlet.sf);
        const double h2s = c.outlet.hf + x2s * (c.outlet.hg - c.outlet.hf);
        const double h2 = h1 - efis * (h1 - h2s);
        TurbineInputs inputs = Inlet(5, 0, c.formulation);
        inputs.inlet = InletGiven::Quality;
        inputs.x1 = x1;
        inputs.efis = efis;
        const TurbineRun run = RunTurbine(inputs);
        EXPECT_NEAR(run.result.Estado1.h(), h1, 1e-6);
        EXPECT_NEAR(run.result.Estado1.s(), s1, 1e-9);
        EXPECT_NEAR(run.result.Estado1.x(), x1, 1e-9);
        EXPECT_NEAR(run.result.Estado2s.h(), h2s, 1e-6);
        EXPECT_NEAR(run.result.Estado2.h(), h2, 1e-6);
        EXPECT_NEAR(run.result.Wesp, h1 - h2, 1e-6);
        EXPECT_EQ(run.result.Region1, steam::kWetMixture);
    }
}

// The inlet's enthalpy or quality that gives no admitted state is refused.
TEST(InletByEnthalpyOrQuality, Refusals)
{
    TurbineInputs quality = Inlet(5, 0, k1969);
    quality.inlet = InletGiven::Quality;
    quality.x1 = 1.2;
    EXPECT_THROW(RunTurbine(quality), steam::QualityOutOfRange);
    quality.formulation = kIf97;
    EXPECT_THROW(RunTurbine(quality), if97::OutOfValidity);
    // With the 1969 formulation the found temperature must be admitted, as the state command's.
    EXPECT_THROW(RunTurbine(WithEnthalpy(Inlet(5, 0, k1969), 6000)), TemperatureOutOfRange);
    EXPECT_NO_THROW(RunTurbine(WithEnthalpy(Inlet(5, 0, kIf97), 6000)));
}

// A case's texts give exactly one of t1, h1 and x1 when its columns hold h1 or x1.
TEST(InletByEnthalpyOrQuality, OneOfTheTextsOfARow)
{
    struct Row {
        const char* name;
        CaseTexts texts;
        CaseColumnSet columns;
        std::optional<InletGiven> inlet;  // none: refused
    };
    constexpr CaseColumnSet withBoth = {true, true, true, true, true, true, true, true};
    const Row rows[] = {
        {"a classic row reads t1, blank or not", {"80", "", "0.07", "0.85", "1", ""}, kClassicColumns,
         InletGiven::Temperature},
        {"t1", {"80", "480", "0.07", "0.85", "1", "", "", ""}, withBoth, InletGiven::Temperature},
        {"h1", {"80", "", "0.07", "0.85", "1", "", "3348", " "}, withBoth, InletGiven::Enthalpy},
        {"x1", {"5", "", "0.07", "0.85", "1", "", "", "0.9"}, withBoth, InletGiven::Quality},
        {"none", {"80", "", "0.07", "0.85", "1", "", "", ""}, withBoth, std::nullopt},
        {"two", {"80", "480", "0.07", "0.85", "1", "", "3348", ""}, withBoth, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.inlet) {
            EXPECT_EQ(GivenPowerAndInlet(row.texts, row.columns).second, *row.inlet);
            continue;
        }
        try {
            GivenPowerAndInlet(row.texts, row.columns);
            ADD_FAILURE() << "accepted";
        } catch (const NotOneInletProperty& e) {
            EXPECT_STREQ(e.what(), "preencha exatamente um de t1_C, h1_kJ_kg e x1");
        }
    }
}

}  // namespace
}  // namespace quorix
