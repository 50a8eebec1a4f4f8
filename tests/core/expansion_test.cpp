// A turbine of several sections: one section is the turbine case bit for
// bit, the energy and exergy balances close for every section and the
// whole, extractions and reheats against an independent IF97 code, Baumann's
// rule at its fixed point, and the inputs refused with the section named.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/expansion/expansion.h"
#include "app/core/text/language.h"
#include "app/core/units/unitsystem.h"

namespace quorix {
namespace {

// Compares every byte, so +0.0 and −0.0 differ while two NaNs with the same bits agree. That makes
// it stricter than `==`, and it only suits types without padding.
template <typename T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A section is given by its outlet pressure and isentropic efficiency. Extraction, reheat and
// Baumann correction stay at their defaults unless added by the helpers below.
SectionInputs Section(double p2, double efis)
{
    SectionInputs section;
    section.p2 = p2;
    section.efis = efis;
    return section;
}

// The extraction is given as a fraction of the steam entering the section. The balance test takes
// it out at the section's outlet state.
SectionInputs WithFraction(SectionInputs section, double fraction)
{
    section.extraction = {ExtractionGiven::Fraction, fraction};
    return section;
}

// The extraction is given as a flow in kg/s rather than a fraction.
SectionInputs WithFlow(SectionInputs section, double flow)
{
    section.extraction = {ExtractionGiven::Flow, flow};
    return section;
}

// Reheat after the section to temperature T. The pressure drop is a percentage of the section's
// outlet pressure or an amount in bar, and it defaults to a 0 % drop.
SectionInputs WithReheat(SectionInputs section, double T, PressureDropGiven given = PressureDropGiven::Percent,
                         double drop = 0.0)
{
    section.reheat = Reheat{T, given, drop};
    return section;
}

// Setting α turns on Baumann's correction for this section: the efficiency is scaled by (1 − α ×
// mean moisture).
SectionInputs WithBaumann(SectionInputs section, double alpha)
{
    section.baumannAlpha = alpha;
    return section;
}

// Same inlet as the turbine tests (100 bar, 500 °C), but 10 kg/s, with the given sections in
// order.
ExpansionInputs Expansion(std::vector<SectionInputs> sections, Formulation formulation = Formulation::Kkh1969)
{
    ExpansionInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 500.0;
    inputs.mvap = 10.0;
    inputs.formulation = formulation;
    inputs.sections = std::move(sections);
    return inputs;
}

// ---- one section is the turbine case ----

struct OneSectionCase {
    const char* name;
    std::function<void(TurbineInputs&)> change;
};

class OneSection : public testing::TestWithParam<OneSectionCase> {};

// For each formulation, runs the turbine case, then a one-section expansion whose inlet, flow,
// power and electric inputs are copied field by field. Every state and figure must come out
// identical to the bit.
TEST_P(OneSection, IsTheTurbineCaseBitForBit)
{
    for (const Formulation formulation : {Formulation::Kkh1969, Formulation::If97}) {
        TurbineInputs turbine;
        turbine.p1 = 100.0;
        turbine.T1 = 500.0;
        turbine.p2 = 0.1;
        turbine.efis = 0.85;
        turbine.mvap = 12.0;
        turbine.formulation = formulation;
        GetParam().change(turbine);
        const TurbineRun expected = RunTurbine(turbine);

        ExpansionInputs inputs = Expansion({Section(turbine.p2, turbine.efis)}, formulation);
        inputs.p1 = turbine.p1;
        inputs.inlet = turbine.inlet;
        inputs.T1 = turbine.T1;
        inputs.h1 = turbine.h1;
        inputs.x1 = turbine.x1;
        inputs.mvap = turbine.mvap;
        inputs.W = turbine.W;
        inputs.powerGiven = turbine.powerGiven;
        // The expansion's electric inputs are not optional, so an absent set becomes the defaults.
        // The electric figures are then compared only when the turbine case produced them.
        inputs.electric = turbine.electric.value_or(ElectricInputs{});
        const ExpansionRun run = RunExpansion(inputs);
        ASSERT_EQ(run.sections.size(), 1u);
        const TTurbineResult& got = run.sections[0].run.result;
        const TTurbineResult& want = expected.result;
        EXPECT_TRUE(SameBits(got.Estado1, want.Estado1));
        EXPECT_TRUE(SameBits(got.Estado2s, want.Estado2s));
        EXPECT_TRUE(SameBits(got.Estado2, want.Estado2));
        // Pointers to members let one loop compare each scalar figure and print both values when
        // the bits differ.
        for (const double TTurbineResult::*figure :
             {&TTurbineResult::Wesp, &TTurbineResult::mvap, &TTurbineResult::W, &TTurbineResult::Irr,
              &TTurbineResult::ef2L})
            EXPECT_TRUE(SameBits(got.*figure, want.*figure)) << got.*figure << " " << want.*figure;
        EXPECT_EQ(got.Region2, want.Region2);
        EXPECT_EQ(got.If97Region2, want.If97Region2);
        EXPECT_TRUE(SameBits(run.W, want.W));
        // Also checks the inlet temperature the run settled on, which for an enthalpy or quality
        // inlet is derived, not given.
        EXPECT_TRUE(SameBits(run.sections[0].run.inputs.T1, expected.inputs.T1));
        EXPECT_TRUE(SameBits(run.exergyEfficiency, want.ef2L));
        // Only approximately equal: with one section and no reheat the overall efficiency must
        // give back the section's own efficiency.
        EXPECT_DOUBLE_EQ(run.overallEfficiency, turbine.efis);
        if (expected.electric) {
            EXPECT_TRUE(SameBits(run.electric.electricPower, expected.electric->electricPower));
            EXPECT_TRUE(SameBits(run.electric.steamRate, expected.electric->steamRate));
            EXPECT_TRUE(SameBits(run.electric.heatRate, expected.electric->heatRate));
            EXPECT_TRUE(SameBits(run.electric.feedwaterH, expected.electric->feedwaterH));
        }
    }
}

// Each row exercises one input path: power or electric power given, rates per shaft power with a
// p–T feedwater, inlets by enthalpy and by quality, and an inlet at 200 bar and 1350 °C.
INSTANTIATE_TEST_SUITE_P(
    Table, OneSection,
    testing::Values(
        OneSectionCase{"FlowGiven", [](TurbineInputs&) {}},
        OneSectionCase{"PowerGiven",
                       [](TurbineInputs& t) {
                           t.powerGiven = true;
                           t.W = 7777.7;
                       }},
        OneSectionCase{"ElectricPowerGiven",
                       [](TurbineInputs& t) {
                           t.powerGiven = true;
                           t.W = 7777.7;
                           t.electric = ElectricInputs{0.98, 0.97, true, true, {}};
                       }},
        OneSectionCase{"RatesPerShaftWithAFeedwater",
                       [](TurbineInputs& t) {
                           t.electric = ElectricInputs{};
                           t.electric->feedwater = {FeedwaterSource::PressureTemperature, 120.0, 200.0, 0.0};
                       }},
        OneSectionCase{"InletByEnthalpy",
                       [](TurbineInputs& t) {
                           t.inlet = InletGiven::Enthalpy;
                           t.h1 = 3200.0;
                       }},
        OneSectionCase{"WetInletByQuality",
                       [](TurbineInputs& t) {
                           t.p1 = 5.0;
                           t.inlet = InletGiven::Quality;
                           t.x1 = 0.97;
                       }},
        OneSectionCase{"AboveTheLimitsOf1969",
                       [](TurbineInputs& t) {
                           t.p1 = 200.0;
                           t.T1 = 1350.0;
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the balances ----

struct BalanceCase {
    std::string name;
    ExpansionInputs inputs;
};

std::vector<BalanceCase> BalanceCases()
{
    std::vector<BalanceCase> cases;
    for (const Formulation f : {Formulation::Kkh1969, Formulation::If97}) {
        const std::string suffix = f == Formulation::If97 ? "If97" : "1969";
        const auto add = [&](const char* name, ExpansionInputs inputs) {
            cases.push_back({name + suffix, std::move(inputs)});
        };
        // Flows: 10 kg/s in; 10 % extracted after 40 bar leaves 9; 1.5 kg/s extracted after 10 bar
        // leaves 7.5 kg/s to exhaust at 0.1 bar.
        add("ThreeSectionsFractionAndFlow",
            Expansion({WithFraction(Section(40, 0.9), 0.1), WithFlow(Section(10, 0.88), 1.5), Section(0.1, 0.85)}, f));
        // An 8 % drop after the 40 bar section gives a 36.8 bar inlet at 550 °C. A 0.5 bar drop
        // after the 8 bar section gives 7.5 bar at 400 °C.
        add("ReheatInPerCentAndInBar",
            Expansion({WithReheat(Section(40, 0.9), 550, PressureDropGiven::Percent, 8),
                       WithReheat(WithFraction(Section(8, 0.88), 0.2), 400, PressureDropGiven::Pressure, 0.5),
                       Section(0.05, 0.85)},
                      f));
        add("IdealThroughTheDome", Expansion({Section(20, 1.0), Section(1, 1.0), Section(0.1, 1.0)}, f));
        add("BaumannInTheWet",
            Expansion({Section(10, 0.85), WithBaumann(WithFraction(Section(1, 0.88), 0.3), 1.0),
                       WithBaumann(Section(0.05, 0.88), 1.0)},
                      f));
        // With power given, the inlet flow is whatever makes the sections' total shaft power 8000
        // kW. The 2 kg/s extraction is fixed and the 10 % is taken on that flow.
        ExpansionInputs power = Expansion({WithFlow(Section(30, 0.87), 2.0), WithFraction(Section(0.2, 0.8), 0.1)}, f);
        power.powerGiven = true;
        power.W = 8000.0;
        add("PowerGiven", power);
        ExpansionInputs electric = power;
        electric.electric = ElectricInputs{0.98, 0.97, true, true, {}};
        add("ElectricPowerGiven", electric);
    }
    return cases;
}

class Balances : public testing::TestWithParam<BalanceCase> {};

// The tolerance is 1e-9 of a chosen scale rather than of the value itself. A term near zero is
// thus held to the size of the whole quantity; at 8000 kW the slack is 8e-6 kW.
void ExpectRelative(double got, double want, double scale, const char* what)
{
    EXPECT_NEAR(got, want, 1e-9 * std::abs(scale)) << what;
}

// Checks each section's energy and exergy balance, that each flow and state hands on to the next
// section, and that the whole machine closes. Energy in is the inlet steam plus reheat; energy out
// is work, extractions and exhaust. For exergy, the whole run's irreversibility is added to the
// outputs.
TEST_P(Balances, CloseForEverySectionAndTheWhole)
{
    const ExpansionInputs& inputs = GetParam().inputs;
    const ExpansionRun run = RunExpansion(inputs);
    ASSERT_EQ(run.sections.size(), inputs.sections.size());
    const TTurbineResult& first = run.sections.front().run.result;
    // In: the inlet's steam and the reheaters' heat; out: the work, the extractions and the exhaust.
    double energyIn = first.mvap * first.Estado1.h() + run.reheat;
    double exergyIn = first.mvap * first.Estado1.ex();
    double energyOut = run.W;
    double exergyOut = run.W + run.Irr;
    double power = 0.0, irreversibility = 0.0;
    for (std::size_t k = 0; k < run.sections.size(); ++k) {
        const SectionRun& section = run.sections[k];
        const TTurbineResult& r = section.run.result;
        // Section energy: shaft power equals flow times the enthalpy drop.
        ExpectRelative(r.W, r.mvap * (r.Estado1.h() - r.Estado2.h()), r.W, "section energy");
        // Section exergy: the exergy drop of the flow is split between work and irreversibility.
        ExpectRelative(r.mvap * (r.Estado1.ex() - r.Estado2.ex()), r.W + r.Irr, r.W, "section exergy");
        power += r.W;
        irreversibility += r.Irr;
        // The flow that goes on after this section's extraction.
        const double leaving = r.mvap - section.extraction;
        energyOut += section.extraction * r.Estado2.h();
        exergyOut += section.extraction * r.Estado2.ex();
        if (k + 1 < run.sections.size()) {
            const TTurbineResult& next = run.sections[k + 1].run.result;
            ExpectRelative(next.mvap, leaving, first.mvap, "the flow on");
            if (inputs.sections[k].reheat) {
                // The reheater's heat is measured on the next section's flow, from this outlet's
                // enthalpy to the next inlet's. Its exergy gain joins the inputs.
                ExpectRelative(section.reheat, next.mvap * (next.Estado1.h() - r.Estado2.h()), run.reheat, "reheat");
                exergyIn += next.mvap * (next.Estado1.ex() - r.Estado2.ex());
            } else {
                EXPECT_EQ(section.reheat, 0.0);
                // Without reheat the next section starts at this outlet's enthalpy.
                ExpectRelative(next.Estado1.h(), r.Estado2.h(), r.Estado2.h(), "the next inlet");
            }
        } else {
            energyOut += leaving * r.Estado2.h();
            exergyOut += leaving * r.Estado2.ex();
            // Exact: what leaves the last section is the exhaust.
            EXPECT_EQ(run.exhaustFlow, leaving);
        }
    }
    ExpectRelative(energyOut, energyIn, energyIn, "whole energy");
    ExpectRelative(exergyOut, exergyIn, exergyIn, "whole exergy");
    ExpectRelative(run.W, power, power, "power");
    ExpectRelative(run.Irr, irreversibility, irreversibility, "irreversibility");
    EXPECT_DOUBLE_EQ(run.exergyEfficiency, run.W / (run.W + run.Irr));
    // With power given, the total shaft power must equal the target exactly: 8000 kW, or the shaft
    // power behind 8000 kW at the terminals. With flow given, the inlet flow is the one entered.
    if (inputs.powerGiven) {
        const double shaft = inputs.electric.electricPowerGiven ? ShaftPower(inputs.W, inputs.electric) : inputs.W;
        EXPECT_EQ(run.W, shaft);
        EXPECT_DOUBLE_EQ(run.electric.electricPower, ElectricPower(shaft, inputs.electric));
    } else {
        EXPECT_EQ(first.mvap, inputs.mvap);
    }
    // The heat rate counts the boiler's heat and the reheaters'.
    const double rated = inputs.electric.perElectricPower ? run.electric.electricPower : run.W;
    // Heat rate times rated power, per second, must equal the boiler's heat to feedwater plus
    // every reheater's heat.
    ExpectRelative(run.electric.heatRate * rated / 3600.0,
                   first.mvap * (first.Estado1.h() - run.electric.feedwaterH) + run.reheat, energyIn, "heat rate");
    EXPECT_DOUBLE_EQ(run.electric.steamRate, first.mvap * 3600.0 / rated);
    const bool reheated = run.reheat > 0.0;
    // The overall efficiency is NaN exactly when some reheat added heat. Without reheat it is 1
    // for an all-ideal machine and below 1 otherwise.
    EXPECT_EQ(std::isnan(run.overallEfficiency), reheated);
    bool ideal = true;
    for (const SectionInputs& section : inputs.sections)
        ideal = ideal && section.efis == 1.0;
    if (ideal) {
        EXPECT_NEAR(run.overallEfficiency, 1.0, 1e-9);
    } else if (!reheated) {
        EXPECT_LT(run.overallEfficiency, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Balances, testing::ValuesIn(BalanceCases()),
                         [](const auto& info) { return info.param.name; });

// ---- against python3-iapws (tools/expansion_reference.py) ----

struct ReferenceCase {
    // Figures an independent IF97 code gives for the same sections: total power, reheat, exhaust
    // enthalpy and moisture, and each section's outlet enthalpy.
    const char* name;
    double power;                 // kW
    double reheat;                // kW
    double exhaustH;              // kJ/kg
    double exhaustMoisture;
    std::vector<double> outletH;  // kJ/kg, each section's
};

// 100 bar, 500 °C, 10 kg/s in; the sections as tools/expansion_reference.py lists them.
ExpansionInputs ReferenceInputs(const std::string& name)
{
    if (name == "extraction")
        return Expansion({WithFraction(Section(10, 0.85), 0.2), Section(0.1, 0.8)}, Formulation::If97);
    if (name == "extraction_ideal")
        return Expansion({WithFraction(Section(10, 1.0), 0.2), Section(0.1, 1.0)}, Formulation::If97);
    if (name == "reheat_ideal")
        return Expansion({WithReheat(Section(20, 1.0), 500), Section(0.1, 1.0)}, Formulation::If97);
    if (name == "reheat")
        return Expansion({WithReheat(Section(20, 0.88), 500), Section(0.1, 0.85)}, Formulation::If97);
    return Expansion({WithFraction(Section(10, 0.85), 0.2), WithBaumann(Section(0.1, 0.88), 1.0)}, Formulation::If97);
}

class Reference : public testing::TestWithParam<ReferenceCase> {};

// Power and reheat are held to 1e-7 of the power; enthalpies to 1e-6 kJ/kg; moisture to 1e-8.
TEST_P(Reference, AgreesWithAnIndependentIf97)
{
    const ReferenceCase& c = GetParam();
    const ExpansionRun run = RunExpansion(ReferenceInputs(c.name));
    EXPECT_NEAR(run.W, c.power, 1e-7 * c.power);
    EXPECT_NEAR(run.reheat, c.reheat, 1e-7 * c.power);
    EXPECT_NEAR(run.sections.back().run.result.Estado2.h(), c.exhaustH, 1e-6);
    EXPECT_NEAR(run.exhaustMoisture, c.exhaustMoisture, 1e-8);
    ASSERT_EQ(run.sections.size(), c.outletH.size());
    for (std::size_t k = 0; k < c.outletH.size(); ++k)
        EXPECT_NEAR(run.sections[k].run.result.Estado2.h(), c.outletH[k], 1e-6) << k;
}

// extraction and baumann share the first outlet enthalpy because their first sections are
// identical. The correction only changes the second.
INSTANTIATE_TEST_SUITE_P(
    Table, Reference,
    testing::Values(
        ReferenceCase{"extraction", 9653.563989925944, 0.0, 2294.040424862205, 0.12116951002471277,
                      {2872.348514820247, 2294.040424862205}},
        ReferenceCase{"extraction_ideal", 11466.191642421687, 0.0, 2089.640347433744, 0.20661838099275343,
                      {2783.6349982862193, 2089.640347433744}},
        ReferenceCase{"reheat_ideal", 15567.87587331397, 5374.280476078779, 2355.6989021228887, 0.09539335898886969,
                      {2930.6651798151374, 2355.6989021228887}},
        ReferenceCase{"reheat", 13366.01247092626, 4841.008561641261, 2522.5580509179076, 0.025638366453640038,
                      {2983.9923712588893, 2522.5580509179076}},
        ReferenceCase{"baumann", 9789.77605707282, 0.0, 2277.0139164688453, 0.12828739342791085,
                      {2872.348514820247, 2277.0139164688453}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Baumann's rule ----

TEST(Baumann, TheEfficiencyUsedGivesItselfBack)
{
    // The efficiency the wet section ran with must equal 0.9 × (1 − 1.2 × its own mean moisture).
    // With mean moisture 0.1 that is 0.9 × 0.88 = 0.792, and its specific work must be the
    // isentropic drop times that efficiency.
    for (const Formulation f : {Formulation::Kkh1969, Formulation::If97}) {
        const ExpansionRun run =
            RunExpansion(Expansion({Section(5, 0.85), WithBaumann(Section(0.05, 0.9), 1.2)}, f));
        const SectionRun& wet = run.sections[1];
        const TTurbineResult& r = wet.run.result;
        const double meanMoisture = (Moisture(r.Estado1) + Moisture(r.Estado2)) / 2.0;
        EXPECT_GT(meanMoisture, 0.03);
        EXPECT_NEAR(wet.run.inputs.efis, 0.9 * (1.0 - 1.2 * meanMoisture), 1e-12);
        EXPECT_NEAR(r.Wesp, (r.Estado1.h() - r.Estado2s.h()) * wet.run.inputs.efis, 1e-9);
        // The corrected section needed more than two turbine calculations; the uncorrected first
        // section needed exactly one.
        EXPECT_GT(wet.calculations, 2);
        EXPECT_EQ(run.sections[0].calculations, 1);
        // A dry expansion keeps its efficiency; α = 0 is no correction.
        const ExpansionRun dry = RunExpansion(Expansion({WithBaumann(Section(20, 0.85), 1.0)}, f));
        EXPECT_EQ(dry.sections[0].run.inputs.efis, 0.85);
        const ExpansionRun none = RunExpansion(Expansion({Section(5, 0.85), WithBaumann(Section(0.05, 0.9), 0.0)}, f));
        EXPECT_EQ(none.sections[1].run.inputs.efis, 0.9);
    }
}

// Wherever the section expands (wet throughout, from the superheat into the
// wet region, a wet inlet, an ideal expansion) and whatever α, the
// efficiency gives itself back to the rule's tolerance after a few turbine
// cases. While the outlet stays wet the rule is linear in the efficiency,
// so one secant step after the first correction lands on it; a large α that
// throws the outlet back over the saturation line takes a few more. (A
// fixed-point iteration took 14 cases at α = 1, 63 at α = 5, and never
// settled at α = 10.)
TEST(Baumann, FoundInAFewCalculations)
{
    // Each expansion with the most turbine calculations its corrected last section may take.
    struct Case {
        const char* name;
        ExpansionInputs inputs;
        int calculations;  // at most
    };
    // A wet inlet at 10 bar with quality 0.9, expanded to 0.1 bar.
    ExpansionInputs wetInlet = Expansion({WithBaumann(Section(0.1, 0.85), 1.0)});
    wetInlet.p1 = 10.0;
    wetInlet.inlet = InletGiven::Quality;
    wetInlet.x1 = 0.9;
    const Case cases[] = {
        {"wet section", Expansion({Section(5, 0.85), WithBaumann(Section(0.05, 0.9), 1.0)}), 3},
        {"alpha 0.2", Expansion({Section(5, 0.85), WithBaumann(Section(0.05, 0.9), 0.2)}), 3},
        {"alpha 5", Expansion({Section(5, 0.85), WithBaumann(Section(0.05, 0.9), 5.0)}), 3},
        {"alpha 10", Expansion({Section(5, 0.85), WithBaumann(Section(0.05, 0.9), 10.0)}), 5},
        {"into the wet region", Expansion({WithBaumann(Section(0.1, 0.85), 1.0)}), 3},
        {"just across saturation", Expansion({WithBaumann(Section(4.3, 0.85), 1.0)}), 3},
        {"back over saturation", Expansion({WithBaumann(Section(4.3, 0.85), 30.0)}), 10},
        {"wet inlet", wetInlet, 3},
        {"ideal", Expansion({WithBaumann(Section(0.1, 1.0), 1.0)}), 3},
    };
    for (const Formulation f : {Formulation::Kkh1969, Formulation::If97})
        for (Case c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << FormulationName(f));
            c.inputs.formulation = f;
            const ExpansionRun run = RunExpansion(c.inputs);
            const SectionRun& wet = run.sections.back();
            const TTurbineResult& r = wet.run.result;
            const double meanMoisture = (Moisture(r.Estado1) + Moisture(r.Estado2)) / 2.0;
            const SectionInputs& given = c.inputs.sections.back();
            EXPECT_GT(meanMoisture, 0.0);
            // Held to 1e-13, tighter than the earlier test, since the fixed point is solved to the
            // rule's tolerance.
            EXPECT_NEAR(wet.run.inputs.efis, given.efis * (1.0 - *given.baumannAlpha * meanMoisture), 1e-13);
            EXPECT_LE(wet.calculations, c.calculations);
        }
}

// ---- refusals ----

struct RefusedCase {
    const char* name;
    ExpansionInputs inputs;
    const char* portuguese;
    const char* english;
    FailureKind kind = FailureKind::RefusedInput;
};

std::vector<RefusedCase> RefusedCases()
{
    // 0.001 bar is below 0.006109 bar, the lowest pressure the domain sweep admits, so section 2
    // fails as out of range.
    ExpansionInputs outsideRange = Expansion({Section(10, 0.85), Section(0.001, 0.8)});
    // ExtractionAboveTheFlow: section 1 extracts nothing, so section 2 receives 10 kg/s and 12 is
    // refused. AReheaterThatCools: 250 °C lies below the 288.32 °C outlet at 20 bar.
    return {
        {"NoSections", Expansion({}), "a expansão não tem seções", "the expansion has no sections"},
        {"FractionOfOne", Expansion({WithFraction(Section(10, 0.85), 1.0), Section(0.1, 0.8)}),
         "seção 1: a fração extraída deve ser de 0 a menos que 1",
         "section 1: the extracted fraction must be from 0 to less than 1"},
        {"NegativeExtraction", Expansion({Section(10, 0.85), WithFlow(Section(1, 0.8), -1), Section(0.1, 0.8)}),
         "seção 2: a extração não pode ser negativa", "section 2: the extraction cannot be negative"},
        {"ExtractionAboveTheFlow", Expansion({Section(10, 0.85), WithFlow(Section(1, 0.8), 12), Section(0.1, 0.8)}),
         "seção 2: a extração (12 kg/s) não é menor que o vapor que entra na seção (10 kg/s)",
         "section 2: the extraction (12 kg/s) is not less than the steam entering the section (10 kg/s)"},
        {"ReheatAfterTheLast", Expansion({Section(10, 0.85), WithReheat(Section(1, 0.8), 400)}),
         "seção 2: não há seção depois da última para o vapor reaquecido",
         "section 2: there is no section after the last for the reheated steam"},
        {"AllThePressureLost",
         Expansion({WithReheat(Section(20, 0.85), 500, PressureDropGiven::Percent, 100), Section(0.1, 0.8)}),
         "seção 1: a pressão após o reaquecimento (0 bar) deve ser maior que zero e não maior que a de saída da "
         "seção (20 bar)",
         "section 1: the pressure after the reheat (0 bar) must be above zero and not above the section's outlet "
         "pressure (20 bar)"},
        {"AReheaterThatCools", Expansion({WithReheat(Section(20, 0.85), 250), Section(0.1, 0.8)}),
         "seção 1: a temperatura após o reaquecimento (250 °C) deve ser maior que a de saída da seção (288.32094 °C)",
         "section 1: the temperature after the reheat (250 °C) must be above the section's outlet temperature "
         "(288.32094 °C)"},
        {"NegativeBaumann", Expansion({WithBaumann(Section(10, 0.85), -0.5)}),
         "seção 1: o coeficiente de Baumann não pode ser negativo",
         "section 1: the Baumann coefficient cannot be negative"},
        {"NotAnExpansion", Expansion({Section(10, 0.85), Section(12, 0.8)}),
         "seção 2: A pressão de saída deve ser menor que a de entrada",
         "section 2: The outlet pressure must be lower than the inlet pressure"},
        {"AnEfficiencyAboveOne", Expansion({Section(10, 0.85), Section(1, 1.2)}),
         "seção 2: A eficiência isentrópica deve estar entre 0 e 1",
         "section 2: The isentropic efficiency must be between 0 and 1"},
        {"BelowTheLibrarysPressures", outsideRange, "", "", FailureKind::PressureOutOfRange},
    };
}

class Refused : public testing::TestWithParam<RefusedCase> {};

// In each language the expansion must throw something ClassifyFailure recognises, of the expected
// kind and with the expected text. LanguageScope sets the language only for one pass of the loop.
TEST_P(Refused, NamesTheSection)
{
    const RefusedCase& c = GetParam();
    for (const Language language : {Language::Portuguese, Language::English}) {
        const LanguageScope scope(language);
        try {
            RunExpansion(c.inputs);
            ADD_FAILURE() << "not refused";
        } catch (const std::exception& e) {
            const std::optional<CaseFailure> failure = ClassifyFailure(e);
            ASSERT_TRUE(failure) << e.what();
            EXPECT_EQ(failure->kind, c.kind);
            if (*c.portuguese == '\0') {
                EXPECT_TRUE(failure->message.starts_with(language == Language::English ? "section 2: " : "seção 2: "))
                    << failure->message;
            } else {
                EXPECT_EQ(failure->message, language == Language::English ? c.english : c.portuguese);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Refused, testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same refusal formatted for the "us" unit preset with ',' as decimal separator. 12 kg/s ×
// 3600 / 0.45359237 ≈ 95239.697 lb/h, and 10 kg/s ≈ 79366.414 lb/h.
TEST(Refused, FiguresInTheUnitsShown)
{
    try {
        RunExpansion(Expansion({Section(10, 0.85), WithFlow(Section(1, 0.8), 12), Section(0.1, 0.8)}));
        FAIL() << "not refused";
    } catch (const std::exception& e) {
        const std::optional<CaseFailure> failure = ClassifyFailure(e, *UnitPresetNamed("us"), {',', true});
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message,
                  "seção 2: a extração (95239,697 lb/h) não é menor que o vapor que entra na seção (79366,414 lb/h)");
    }
}

}  // namespace
}  // namespace quorix
