// The PDF report's content: the given input (flow or power) among the
// inputs, every state figure as the fields write it in either separator,
// and the IF97 region with IF97 only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/core/text/numbertext.h"
#include "app/core/report/report.h"
#include "app/core/cases/statefigures.h"
#include "app/core/text/texts.h"

namespace quorix {
namespace {

struct ReportCase {
    const char* name;
    TurbineInputs inputs;
    char separator;
    TextId given;  // the last input's label
};

const ReportCase kCases[] = {
    {"flow_1969_point", {80, 480, 0.07, 0.85, 1.0, 0.0, false, Formulation::Kkh1969, {}}, '.', TextId::SteamFlow},
    {"power_if97_comma", {80, 480, 0.07, 0.85, 0.0, 1234.5, true, Formulation::If97, {}}, ',', TextId::Power},
};

class ReportContent : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportContent, HoldsTheInputsStatesAndTurbine)
{
    const ReportCase& c = GetParam();
    const TurbineRun run = RunTurbine(c.inputs);
    const Report report = BuildReport(run, "2026-01-02", c.separator);

    ASSERT_EQ(report.sections.size(), 1 + kTurbineStates.size() + 1);
    EXPECT_EQ(report.heading.front().value, "2026-01-02");
    const ReportSection& inputs = report.sections.front();
    ASSERT_EQ(inputs.lines.size(), 5u);
    EXPECT_EQ(inputs.lines.back().label.rfind(std::string(Text(c.given)), 0), 0u) << inputs.lines.back().label;
    EXPECT_EQ(inputs.lines.back().value,
              FormatNumber(c.inputs.powerGiven ? c.inputs.W : c.inputs.mvap, c.separator));

    const bool if97 = c.inputs.formulation == Formulation::If97;
    for (std::size_t i = 0; i < kTurbineStates.size(); ++i) {
        const ReportSection& state = report.sections[1 + i];
        const StateFigures figures = TurbineStateFigures(run.result, kTurbineStates[i]);
        ASSERT_EQ(state.lines.size(), kStateQuantities.size() + 1 + (if97 ? 1 : 0)) << state.title;
        for (std::size_t q = 0; q < kStateQuantities.size(); ++q)
            EXPECT_EQ(state.lines[q].value, FormatNumber(figures.*kStateQuantities[q].member, c.separator));
        EXPECT_EQ(state.lines[kStateQuantities.size()].value, RegionName(figures.region));
    }
    const ReportSection& turbine = report.sections.back();
    ASSERT_EQ(turbine.lines.size(), kTurbineQuantities.size());
    for (std::size_t q = 0; q < kTurbineQuantities.size(); ++q)
        EXPECT_EQ(turbine.lines[q].value, FormatNumber(run.result.*kTurbineQuantities[q].member, c.separator));
    EXPECT_FALSE(ShowsCases(report));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportContent, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// The window's units label and convert every figure; the calculation is the same.
TEST(ReportUnits, LabelsAndFiguresInTheWindowsUnits)
{
    const TurbineRun run = RunTurbine(kCases[0].inputs);
    const Report report = BuildReport(run, "2026-01-02", '.', *UnitPresetNamed("us"));
    const ReportSection& inputs = report.sections.front();
    EXPECT_EQ(inputs.lines[0].label, "p1 (psia)");
    EXPECT_EQ(inputs.lines[0].value, "    1.1603E+003");
    EXPECT_EQ(inputs.lines[1].label, "T1 (°F)");
    EXPECT_EQ(inputs.lines[1].value, "    8.9600E+002");
    EXPECT_EQ(inputs.lines[3].label, std::string(Text(TextId::IsentropicEfficiency)));
    EXPECT_EQ(inputs.lines[4].label, "Vapor (lb/h)");
    const ReportSection& inlet = report.sections[1];
    EXPECT_EQ(inlet.lines[5].label, "Entropia (Btu/lb °R)");
    EXPECT_EQ(inlet.lines[5].value, "    1.5904E+000");  // 6.6585 kJ/(kg K) / 4.1868
    const ReportSection& turbine = report.sections.back();
    EXPECT_EQ(turbine.lines[2].label, "Potência (hp)");
    EXPECT_EQ(turbine.lines[2].value, "    1.4599E+003");  // 1088.7 kW / 0.7457
}

}  // namespace
}  // namespace quorix
