// A turbine of several sections as the chart's condition line.
#include <gtest/gtest.h>

#include "app/core/charts/conditionline.h"

namespace quorix {
namespace {

TEST(ConditionLineOf, EachSectionsStatesTheExtractionAndTheReheat)
{
    ExpansionInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 500.0;
    inputs.mvap = 10.0;
    inputs.formulation = Formulation::If97;
    SectionInputs hp;
    hp.p2 = 20.0;
    hp.efis = 0.88;
    hp.extraction = {ExtractionGiven::Fraction, 0.1};
    hp.reheat = Reheat{500.0, PressureDropGiven::Percent, 5.0};
    SectionInputs lp;
    lp.p2 = 0.1;
    lp.efis = 0.85;
    inputs.sections = {hp, lp};
    const ExpansionRun run = RunExpansion(inputs);

    const Expansion line = ConditionLineOf(run);
    ASSERT_EQ(line.sections.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TTurbineResult& states = run.sections[i].run.result;
        EXPECT_EQ(line.sections[i].inlet.h, ToChartPoint(states.Estado1).h);
        EXPECT_EQ(line.sections[i].isentropic.s, ToChartPoint(states.Estado2s).s);
        EXPECT_EQ(line.sections[i].outlet.h, ToChartPoint(states.Estado2).h);
    }
    EXPECT_TRUE(line.sections[0].extraction);
    EXPECT_FALSE(line.sections[1].extraction);
    // The reheat ends where the next section starts: 500 °C at 19 bar.
    ASSERT_TRUE(line.sections[0].reheated);
    EXPECT_EQ(line.sections[0].reheated->h, line.sections[1].inlet.h);
    EXPECT_NEAR(line.sections[0].reheated->t, 500.0, 1e-9);
    EXPECT_NEAR(line.sections[1].pIn, 1.9, 1e-9);
    EXPECT_FALSE(line.sections[1].reheated);
}

}  // namespace
}  // namespace quorix
