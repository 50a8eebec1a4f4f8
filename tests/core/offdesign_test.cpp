// Part load by the cone law: the design flow gives the design back, a
// one-section case against an independent IF97 calculation, sliding
// pressure proportional to the flow, the power rising with the flow, what
// the design holds fixed (extraction fractions, reheat drops, the last
// pressure), the characteristics, the refusals, and the Willans fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/charts/loadchart.h"
#include "app/core/expansion/offdesign.h"
#include "app/core/text/texts.h"

namespace quorix {
namespace {

SectionInputs Section(double p2, double efis)
{
    SectionInputs section;
    section.p2 = p2;
    section.efis = efis;
    return section;
}

ExpansionRun Design(std::vector<SectionInputs> sections, Formulation formulation = Formulation::If97,
                    double p1 = 100.0, double T1 = 500.0)
{
    ExpansionInputs inputs;
    inputs.p1 = p1;
    inputs.T1 = T1;
    inputs.mvap = 10.0;
    inputs.formulation = formulation;
    inputs.sections = std::move(sections);
    return RunExpansion(inputs);
}

ExpansionRun OneSection(Formulation formulation = Formulation::If97) { return Design({Section(0.1, 0.85)}, formulation); }

// HP to 30 bar (a tenth extracted), reheat to 500 °C with a 2 bar drop, IP
// to 5 bar (0.5 kg/s extracted), LP to 0.08 bar wet with Baumann's rule.
ExpansionRun ThreeSections(Formulation formulation = Formulation::If97)
{
    SectionInputs hp = Section(30.0, 0.88);
    hp.extraction = {ExtractionGiven::Fraction, 0.1};
    hp.reheat = Reheat{500.0, PressureDropGiven::Pressure, 2.0};
    SectionInputs ip = Section(5.0, 0.9);
    ip.extraction = {ExtractionGiven::Flow, 0.5};
    SectionInputs lp = Section(0.08, 0.87);
    lp.baumannAlpha = 1.0;
    return Design({hp, ip, lp}, formulation);
}

OffDesignInputs AtLoad(double load, Governing governing = Governing::Throttle)
{
    OffDesignInputs inputs;
    inputs.given = OffDesignGiven::Load;
    inputs.value = load;
    inputs.governing = governing;
    return inputs;
}

double Relative(double a, double b) { return std::abs(a - b) / std::abs(b); }

// The refusal's text up to its first figure, to recognise it by.
std::string Lead(TextId id)
{
    const std::string_view text = SourceText(id);
    return std::string(text.substr(0, text.find('%')));
}

// ---- the design flow gives the design ----

struct DesignCase {
    const char* name;
    ExpansionRun (*design)();
    Governing governing;
};

class AtDesignFlow : public testing::TestWithParam<DesignCase> {};

TEST_P(AtDesignFlow, ReturnsTheDesign)
{
    const ExpansionRun design = GetParam().design();
    const OffDesignRun off = RunOffDesign(design, AtLoad(1.0, GetParam().governing));
    ASSERT_EQ(off.run.sections.size(), design.sections.size());
    for (std::size_t k = 0; k < design.sections.size(); ++k) {
        SCOPED_TRACE(k);
        const SectionRun& a = off.run.sections[k];
        const SectionRun& d = design.sections[k];
        EXPECT_LE(Relative(a.run.inputs.p1, d.run.inputs.p1), 1e-9);
        EXPECT_LE(Relative(a.run.inputs.p2, d.run.inputs.p2), 1e-9);
        EXPECT_LE(Relative(a.run.result.Estado1.h(), d.run.result.Estado1.h()), 1e-9);
        EXPECT_LE(Relative(a.run.result.Estado2.h(), d.run.result.Estado2.h()), 1e-9);
        EXPECT_LE(Relative(a.run.inputs.efis, d.run.inputs.efis), 1e-9);
        EXPECT_LE(Relative(a.run.result.mvap, d.run.result.mvap), 1e-9);
        EXPECT_LE(std::abs(a.extraction - d.extraction), 1e-9 * d.run.result.mvap);
        EXPECT_LE(std::abs(a.reheat - d.reheat), 1e-9 * design.W);
    }
    EXPECT_LE(Relative(off.run.W, design.W), 1e-9);
    EXPECT_LE(Relative(off.run.electric.heatRate, design.electric.heatRate), 1e-9);
    EXPECT_DOUBLE_EQ(off.load, 1.0);
    EXPECT_LE(Relative(off.valveOutlet, off.valveInlet), 1e-9);
    EXPECT_LE(std::abs(off.throttleLoss), 1e-9 * design.W);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, AtDesignFlow,
    testing::Values(DesignCase{"one_section_1969_throttle", [] { return OneSection(Formulation::Kkh1969); },
                               Governing::Throttle},
                    DesignCase{"one_section_if97_sliding", [] { return OneSection(); }, Governing::Sliding},
                    DesignCase{"three_sections_1969_throttle", [] { return ThreeSections(Formulation::Kkh1969); },
                               Governing::Throttle},
                    DesignCase{"three_sections_if97_sliding", [] { return ThreeSections(); }, Governing::Sliding}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- one section against python3-iapws (tools/offdesign_reference.py) ----

struct ReferenceCase {
    double load;
    Governing governing;
    double inletPressure;  // bar, after the valve
    double power;          // kW
    double h2;             // kJ/kg
    double throttleLoss;   // kW
};

constexpr ReferenceCase kReferences[] = {
    {0.6, Governing::Throttle, 60.1086770117, 6198.6023595, 2341.9580486, 392.634295124},
    {0.3, Governing::Throttle, 30.1053539164, 2849.93633118, 2425.07966479, 470.549601244},
    {0.6, Governing::Sliding, 61.0510486758, 6348.22455305, 2363.69048214, 0},
    {1.1, Governing::Sliding, 109.510085602, 12068.1472188, 2266.12171484, 0},
};

TEST(OffDesign, OneSectionAgainstAnIndependentIf97Calculation)
{
    const ExpansionRun design = OneSection();
    for (const ReferenceCase& reference : kReferences) {
        SCOPED_TRACE(reference.load);
        const OffDesignRun off = RunOffDesign(design, AtLoad(reference.load, reference.governing));
        const TTurbineResult& result = off.run.sections.front().run.result;
        EXPECT_NEAR(off.valveOutlet, reference.inletPressure, 1e-6 * reference.inletPressure);
        EXPECT_NEAR(off.run.W, reference.power, 1e-6 * reference.power);
        EXPECT_NEAR(result.Estado2.h(), reference.h2, 1e-3);
        EXPECT_NEAR(off.throttleLoss, reference.throttleLoss, 1e-3 * reference.power / 100.0 + 1e-9);
        EXPECT_DOUBLE_EQ(off.valveInlet, reference.governing == Governing::Throttle ? 100.0 : off.valveOutlet);
        // The throttle keeps the inlet's enthalpy (to the inlet solve's
        // tolerance); sliding keeps its temperature.
        if (reference.governing == Governing::Throttle)
            EXPECT_NEAR(result.Estado1.h(), design.sections.front().run.result.Estado1.h(), 1e-6);
        else
            EXPECT_NEAR(result.Estado1.t(), 500.0, 1e-9);
    }
}

// ---- sliding pressure: the inlet pressure proportional to the flow ----

TEST(OffDesign, SlidingInletPressureFollowsTheFlowAsTheConeLawCorrects)
{
    const ExpansionRun design = OneSection();
    const double designPv = 100.0 * design.sections.front().run.result.Estado1.v();
    for (const double load : {0.3, 0.5, 0.8, 1.1}) {
        SCOPED_TRACE(load);
        const OffDesignRun off = RunOffDesign(design, AtLoad(load, Governing::Sliding));
        const double ratio = off.valveOutlet / 100.0 / load;
        // Within a few per cent of proportional; what is left is the change
        // of the inlet's p · v at the design temperature (steam is no ideal
        // gas), the back pressure's term being 1e-5.
        EXPECT_NEAR(ratio, 1.0, 0.04);
        const double pv = off.valveOutlet * off.run.sections.front().run.result.Estado1.v();
        EXPECT_NEAR(ratio, std::sqrt(pv / designPv), 2e-5);
    }
}

TEST(OffDesign, SlidingKeepsAWetInletsQuality)
{
    // At the design temperature a wet inlet would sit on the saturation line.
    ExpansionInputs inputs;
    inputs.p1 = 60.0;
    inputs.inlet = InletGiven::Quality;
    inputs.x1 = 0.98;
    inputs.mvap = 10.0;
    inputs.sections = {Section(0.07, 0.8)};
    const ExpansionRun design = RunExpansion(inputs);
    for (const double load : {0.5, 1.05}) {
        const OffDesignRun off = RunOffDesign(design, AtLoad(load, Governing::Sliding));
        EXPECT_NEAR(off.run.sections.front().run.result.Estado1.x(), 0.98, 1e-9) << load;
    }
}

// ---- the power rises with the flow; a power gives its flow back ----

TEST(OffDesign, PowerRisesWithTheFlowAndGivesItsFlowBack)
{
    const ExpansionRun design = ThreeSections();
    for (const Governing governing : {Governing::Throttle, Governing::Sliding}) {
        double previous = 0.0;
        for (const double load : {0.3, 0.45, 0.6, 0.75, 0.9, 1.0}) {
            const OffDesignRun off = RunOffDesign(design, AtLoad(load, governing));
            EXPECT_GT(off.run.W, previous) << load;
            previous = off.run.W;
        }
        const double power = RunOffDesign(design, AtLoad(0.6, governing)).run.W;
        OffDesignInputs byPower = AtLoad(0.0, governing);
        byPower.given = OffDesignGiven::Power;
        byPower.value = power;
        const OffDesignRun off = RunOffDesign(design, byPower);
        EXPECT_NEAR(off.load, 0.6, 1e-9);
        EXPECT_NEAR(off.run.W, power, 1e-9 * power);
    }
}

TEST(OffDesign, ElectricPowerIsTheTerminals)
{
    ExpansionInputs inputs = ThreeSections().inputs;
    inputs.electric.etaMechanical = 0.98;
    inputs.electric.etaGenerator = 0.97;
    const ExpansionRun design = RunExpansion(inputs);
    OffDesignInputs byPower = AtLoad(0.0);
    byPower.given = OffDesignGiven::ElectricPower;
    byPower.value = 0.5 * design.electric.electricPower;
    const OffDesignRun off = RunOffDesign(design, byPower);
    EXPECT_NEAR(off.run.electric.electricPower, byPower.value, 1e-9 * byPower.value);
    EXPECT_NEAR(off.run.W * 0.98 * 0.97, byPower.value, 1e-9 * byPower.value);
}

// ---- what the design holds at part load ----

TEST(OffDesign, ExtractionFractionsReheatDropAndTemperatureAsDesigned)
{
    const ExpansionRun design = ThreeSections();
    const OffDesignRun off = RunOffDesign(design, AtLoad(0.6));
    const auto& sections = off.run.sections;
    const auto& designed = design.sections;
    // A fraction stays a fraction; kg/s at the design become their fraction.
    EXPECT_NEAR(sections[0].extraction / sections[0].run.result.mvap, 0.1, 1e-12);
    EXPECT_NEAR(sections[1].extraction / sections[1].run.result.mvap,
                designed[1].extraction / designed[1].run.result.mvap, 1e-12);
    // The reheater loses the design's share of its pressure, and reheats to 500 °C.
    EXPECT_NEAR(sections[1].run.inputs.p1 / sections[0].run.inputs.p2,
                designed[1].run.inputs.p1 / designed[0].run.inputs.p2, 1e-12);
    EXPECT_NEAR(sections[1].run.result.Estado1.t(), 500.0, 1e-9);
    EXPECT_DOUBLE_EQ(sections[2].run.inputs.p2, 0.08);
    // Every section passes its flow by the cone law.
    const std::vector<double> cone = ConeConstants(design);
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const TurbineRun& run = sections[k].run;
        const double pv = run.inputs.p1 * run.result.Estado1.v();
        EXPECT_NEAR(ConeInletPressure(cone[k], run.result.mvap, run.inputs.p2, pv), run.inputs.p1,
                    1e-12 * run.inputs.p1)
            << k;
    }
}

TEST(OffDesign, ExtractionAndLastPressureGivenForTheCase)
{
    const ExpansionRun design = ThreeSections();
    OffDesignInputs inputs = AtLoad(0.6);
    inputs.extractions = {std::nullopt, 0.2, std::nullopt};
    inputs.lastPressure = 0.12;
    const OffDesignRun off = RunOffDesign(design, inputs);
    EXPECT_DOUBLE_EQ(off.run.sections[1].extraction, 0.2);
    EXPECT_DOUBLE_EQ(off.run.sections[2].run.inputs.p2, 0.12);
    EXPECT_LT(off.run.W, RunOffDesign(design, AtLoad(0.6)).run.W);
}

// ---- part-load characteristics ----

TEST(Characteristic, InterpolatesLinearly)
{
    const Characteristic table = {{0.3, 0.8}, {0.7, 0.96}, {1.0, 1.0}, {1.2, 0.98}};
    const struct {
        double ratio;
        double expected;
    } cases[] = {{0.3, 0.8}, {0.5, 0.88}, {0.7, 0.96}, {0.85, 0.98}, {1.0, 1.0}, {1.1, 0.99}, {1.2, 0.98}};
    for (const auto& c : cases)
        EXPECT_NEAR(CharacteristicAt(table, c.ratio, 1), c.expected, 1e-15) << c.ratio;
}

TEST(Characteristic, ScalesEachSectionsEfficiencyByItsOwnFlowRatio)
{
    const ExpansionRun design = ThreeSections();
    OffDesignInputs inputs = AtLoad(0.5);
    inputs.characteristics = {{{0.2, 0.7}, {1.0, 1.0}}, {}, {{0.4, 0.9}, {1.0, 1.0}}};
    const OffDesignRun off = RunOffDesign(design, inputs);
    EXPECT_NEAR(off.run.sections[0].run.inputs.efis, 0.88 * (0.7 + 0.3 * 0.3 / 0.8), 1e-12);
    EXPECT_DOUBLE_EQ(off.run.sections[1].run.inputs.efis, design.sections[1].run.inputs.efis);
    // Baumann's rule takes the dry efficiency as scaled.
    const double ratio = off.run.sections[2].run.result.mvap / design.sections[2].run.result.mvap;
    EXPECT_DOUBLE_EQ(off.run.inputs.sections[2].efis, 0.87 * (0.9 + 0.1 * (ratio - 0.4) / 0.6));
}

// ---- refusals ----

struct RefusalCase {
    const char* name;
    OffDesignInputs inputs;
    TextId text;
    std::size_t section;
};

OffDesignInputs WithCharacteristic(OffDesignInputs inputs, Characteristic characteristic)
{
    inputs.characteristics = {std::move(characteristic)};
    return inputs;
}

OffDesignInputs WithExtraction(OffDesignInputs inputs, double flow)
{
    inputs.extractions = {std::nullopt, flow, std::nullopt};
    return inputs;
}

OffDesignInputs WithLastPressure(OffDesignInputs inputs, double p)
{
    inputs.lastPressure = p;
    return inputs;
}

class Refused : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, NamesTheCause)
{
    const RefusalCase& c = GetParam();
    try {
        RunOffDesign(ThreeSections(), c.inputs);
        FAIL() << "not refused";
    } catch (const ExpansionRefused& refused) {
        EXPECT_EQ(refused.Number(), c.section);
        EXPECT_NE(std::string(refused.what()).find(Lead(c.text)), std::string::npos) << refused.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    OffDesign, Refused,
    testing::Values(
        // The valve is wide open at the design flow: more cannot pass it.
        RefusalCase{"throttle_above_design_flow", AtLoad(1.05), TextId::OffDesignAboveValve, 0},
        RefusalCase{"no_flow", AtLoad(0.0, Governing::Sliding), TextId::OffDesignFlowNotPositive, 0},
        // The last section gets nothing after a 6 kg/s extraction of 5.4.
        RefusalCase{"extraction_takes_the_last_sections_flow", WithExtraction(AtLoad(0.6), 6.0),
                    TextId::ExtractionNotBelowFlow, 2},
        RefusalCase{"last_pressure_zero", WithLastPressure(AtLoad(0.6), 0.0),
                    TextId::OffDesignLastPressureNotPositive, 0},
        RefusalCase{"below_the_characteristic", WithCharacteristic(AtLoad(0.3), {{0.4, 0.9}, {1.1, 1.0}}),
                    TextId::CharacteristicOutside, 1},
        RefusalCase{"above_the_characteristic",
                    WithCharacteristic(AtLoad(1.0, Governing::Sliding), {{0.4, 0.9}, {0.9, 1.0}}),
                    TextId::CharacteristicOutside, 1},
        RefusalCase{"characteristic_not_increasing",
                    WithCharacteristic(AtLoad(0.6), {{0.4, 0.9}, {0.4, 1.0}}), TextId::CharacteristicInvalid, 1},
        RefusalCase{"characteristic_of_one_point", WithCharacteristic(AtLoad(0.6), {{0.6, 0.9}}),
                    TextId::CharacteristicInvalid, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OffDesign, AnInletPressureTheFormulationHoldsAtItsLimitIsRefused)
{
    // The 1969 formulation calculates an inlet above 190 bar at 190 bar.
    const ExpansionRun design = Design({Section(0.1, 0.85)}, Formulation::Kkh1969, 180.0, 550.0);
    try {
        RunOffDesign(design, AtLoad(1.1, Governing::Sliding));
        FAIL() << "not refused";
    } catch (const ExpansionRefused& refused) {
        EXPECT_NE(std::string(refused.what()).find(Lead(TextId::OffDesignInletLimited)), std::string::npos)
            << refused.what();
    }
}

// ---- a range of loads and the Willans line ----

TEST(Willans, FitsExactLinearDataExactly)
{
    const std::vector<double> flows = {3.0, 4.5, 6.0, 9.0, 10.0};
    std::vector<double> powers;
    for (const double flow : flows)
        powers.push_back(850.0 * (flow - 1.25));
    const WillansLine line = FitWillans(flows, powers);
    EXPECT_NEAR(line.slope, 850.0, 1e-10);
    EXPECT_NEAR(line.noLoadFlow, 1.25, 1e-12);
    const std::vector<double> one = {5.0, 5.0};
    EXPECT_THROW(FitWillans(one, std::vector<double>{1.0, 2.0}), ExpansionRefused);
}

TEST(LoadRange, StepsTheLoadsAndFitsWhatRan)
{
    const std::vector<double> loads = LoadSteps(0.3, 1.1, 0.1);
    ASSERT_EQ(loads.size(), 9u);
    EXPECT_DOUBLE_EQ(loads.back(), 1.1);
    EXPECT_THROW(LoadSteps(0.0, 1.0, 0.1), ExpansionRefused);
    EXPECT_THROW(LoadSteps(1.0, 0.5, 0.1), ExpansionRefused);
    EXPECT_THROW(LoadSteps(0.3, 1.0, 0.0), ExpansionRefused);

    const ExpansionRun design = ThreeSections();
    const LoadTable table = RunLoadRange(design, AtLoad(0.0), loads);
    ASSERT_EQ(table.points.size(), loads.size());
    // Throttling, 110 % does not pass the valve; the others run.
    EXPECT_TRUE(table.points.back().failure);
    EXPECT_FALSE(table.points.back().run);
    for (std::size_t i = 0; i + 1 < loads.size(); ++i)
        EXPECT_TRUE(table.points[i].run) << loads[i];
    ASSERT_TRUE(table.willans);
    // A throttled turbine's power is nearly affine in its flow: the line
    // passes within a per cent of the design power, below the flows run.
    const double designFlow = design.sections.front().run.result.mvap;
    EXPECT_NEAR(table.willans->slope * (designFlow - table.willans->noLoadFlow), design.W, 0.01 * design.W);
    EXPECT_GT(table.willans->noLoadFlow, 0.0);
    EXPECT_LT(table.willans->noLoadFlow, 0.3 * designFlow);
}

TEST(LoadRange, ChartsThePowerAndTheHeatRateOfThePointsThatRan)
{
    const LoadTable table = RunLoadRange(ThreeSections(), AtLoad(0.0), LoadSteps(0.4, 1.1, 0.1));
    const Scene scene = BuildLoadScene(table, 800, 600);
    // Two lines of the seven points that ran (110 % failed), and the legend's samples.
    std::vector<std::size_t> lengths;
    for (const auto& line : scene.lines)
        lengths.push_back(line.points.size());
    EXPECT_EQ(std::ranges::count(lengths, 7), 2);
    EXPECT_EQ(scene.markers.size(), 14u);
    const auto titled = [&](std::string_view text) {
        return std::ranges::any_of(scene.labels, [&](const auto& label) { return label.text == text; });
    };
    EXPECT_TRUE(titled("Potência (kW)"));
    EXPECT_TRUE(titled("Consumo Específico de Calor (kJ/kWh)"));
    EXPECT_TRUE(titled(SourceText(TextId::Load)));
}

}  // namespace
}  // namespace quorix
