// A turbine of several sections as the chart's condition line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/charts/conditionline.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/expansion/offdesign.h"
#include "app/core/text/language.h"
#include "app/core/units/unitsystem.h"

namespace quorix {
namespace {

// HP 100 bar, 500 °C to 20 bar, a tenth extracted there, reheat to 500 °C
// losing 5 %, LP to 0.1 bar.
ExpansionInputs ReheatTurbine()
{
    // Two sections: HP from 100 bar and 500 °C to 20 bar, then LP to 0.1 bar, with 10 of flow
    // entering.
    ExpansionInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 500.0;
    inputs.mvap = 10.0;
    inputs.formulation = Formulation::If97;
    SectionInputs hp;
    hp.p2 = 20.0;
    hp.efis = 0.88;
    // A tenth of the HP outlet flow is extracted, and the steam is reheated to 500 °C with a 5 %
    // pressure drop.
    hp.extraction = {ExtractionGiven::Fraction, 0.1};
    hp.reheat = Reheat{500.0, PressureDropGiven::Percent, 5.0};
    SectionInputs lp;
    lp.p2 = 0.1;
    lp.efis = 0.85;
    inputs.sections = {hp, lp};
    return inputs;
}

TEST(ConditionLineOf, EachSectionsStatesTheExtractionAndTheReheat)
{
    const ExpansionRun run = RunExpansion(ReheatTurbine());

    // The run's states become chart points section by section.
    const Expansion line = ConditionLineOf(run);
    ASSERT_EQ(line.sections.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TTurbineResult& states = run.sections[i].run.result;
        // Exact equality: each chart point must be ToChartPoint of the matching state, with no
        // other conversion.
        EXPECT_EQ(line.sections[i].inlet.h, ToChartPoint(states.Estado1).h);
        EXPECT_EQ(line.sections[i].isentropic.s, ToChartPoint(states.Estado2s).s);
        EXPECT_EQ(line.sections[i].outlet.h, ToChartPoint(states.Estado2).h);
    }
    EXPECT_TRUE(line.sections[0].extraction);
    EXPECT_FALSE(line.sections[1].extraction);
    // The reheat ends where the next section starts: 500 °C at 19 bar.
    ASSERT_TRUE(line.sections[0].reheated);
    // The reheated state is the second section's inlet.
    EXPECT_EQ(line.sections[0].reheated->h, line.sections[1].inlet.h);
    EXPECT_NEAR(line.sections[0].reheated->t, 500.0, 1e-9);
    // 20 bar less 5 % is 19 bar, which is 1.9 in the chart's MPa.
    EXPECT_NEAR(line.sections[1].pIn, 1.9, 1e-9);
    EXPECT_FALSE(line.sections[1].reheated);
}

// At part load beside its design: the design's expansions and reheat in a
// dashed style of their own (the reheat along its own pressure's isobar,
// which the chart holds in the units drawn), its states marked in that
// colour and left unnamed; the part load's line, names and isobars as
// ever; both lines inside the zoom; the legend naming both.
TEST(DesignBesideOffDesign, BothConditionLinesToldApart)
{
    const ExpansionRun design = RunExpansion(ReheatTurbine());
    OffDesignInputs at60;
    at60.value = 0.6;
    // The part load at 0.6 is run from the design run itself.
    const Expansion offDesignLine = ConditionLineOf(RunOffDesign(design, at60).run);
    const Expansion designLine = ConditionLineOf(design);
    IsobarCache isobars;
    const DiagramData data = OffDesignDiagram(offDesignLine, designLine, Formulation::If97, isobars);
    std::vector<double> pressures;
    for (const Isobar& isobar : data.isobars)
        pressures.push_back(isobar.p);
    // The plain isobars are the part load's pressures alone. The design adds only the isobar of
    // its reheat, at 20 bar or 2.0 MPa.
    EXPECT_EQ(pressures, ExpansionPressures(offDesignLine));
    ASSERT_EQ(data.designIsobars.size(), 1u);
    EXPECT_EQ(data.designIsobars[0].p, 2.0);  // MPa: the design's reheater

    // Pixels count as equal within a millionth of a pixel.
    const auto near = [](Pixel a, Pixel b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-6; };
    // Eight scenes: both unit presets, both chart kinds, and both ranges.
    for (const char* preset : {"bar", "us"})
        for (const ChartKind kind : {ChartKind::EnthalpyEntropy, ChartKind::TemperatureEntropy})
            for (const ChartRange range : {ChartRange::Expansion, ChartRange::Whole}) {
                SCOPED_TRACE(testing::Message() << preset << (kind == ChartKind::EnthalpyEntropy ? " h-s" : " T-s")
                                                << (range == ChartRange::Whole ? " whole" : " zoomed"));
                const UnitSystem units = *UnitPresetNamed(preset);
                const Scene scene = BuildScene(data, kind, 1200, 800, {}, units, range);
                const auto pixel = [&](const ChartPoint& point) {
                    // Points are converted into the drawn units first, as the scene's mapping
                    // expects.
                    const ChartPoint shown = PointInUnits(point, units);
                    return scene.mapping.ToPixel(shown.s, VerticalValue(shown, kind));
                };
                // Expansions are straight two-point polylines. A reheat follows an isobar and so
                // has more points, which straight tells apart.
                const auto line = [&](const ChartPoint& from, const ChartPoint& to, bool straight) {
                    return std::ranges::find_if(scene.lines, [&](const Polyline& l) {
                        return (l.points.size() == 2) == straight && near(l.points.front(), pixel(from)) &&
                               near(l.points.back(), pixel(to));
                    });
                };
                const auto designStroke = line(designLine.sections[0].inlet, designLine.sections[0].outlet, true);
                const auto offDesignStroke =
                    line(offDesignLine.sections[0].inlet, offDesignLine.sections[0].outlet, true);
                ASSERT_NE(designStroke, scene.lines.end());
                ASSERT_NE(offDesignStroke, scene.lines.end());
                // A positive dash marks the design's dashed style, and zero a solid line.
                EXPECT_GT(designStroke->dash, 0.0);
                EXPECT_EQ(offDesignStroke->dash, 0.0);
                EXPECT_NE(designStroke->colour, offDesignStroke->colour);
                const auto sameStyle = [&](const Polyline& l) {
                    return l.colour == designStroke->colour && l.dash == designStroke->dash &&
                           l.width == designStroke->width;
                };
                const auto second = line(designLine.sections[1].inlet, designLine.sections[1].outlet, true);
                ASSERT_NE(second, scene.lines.end());
                EXPECT_TRUE(sameStyle(*second));
                const auto reheat = line(designLine.sections[0].outlet, *designLine.sections[0].reheated, false);
                ASSERT_NE(reheat, scene.lines.end());
                EXPECT_TRUE(sameStyle(*reheat));
                // Along the reheat, entropy and so x must rise strictly from point to point.
                for (std::size_t i = 1; i < reheat->points.size(); ++i)
                    EXPECT_GT(reheat->points[i].x, reheat->points[i - 1].x) << i;
                // Every state of both lines inside the plot; the design's marked in its colour.
                const PlotRect& plot = scene.mapping.rect;
                // The strict bounds keep every state of both lines off the plot's edges as well as
                // inside it.
                for (const ChartPoint& state : DiagramStates(data)) {
                    const Pixel at = pixel(state);
                    EXPECT_GT(at.x, plot.left);
                    EXPECT_LT(at.x, plot.left + plot.width);
                    EXPECT_GT(at.y, plot.top);
                    EXPECT_LT(at.y, plot.top + plot.height);
                }
                // Each actual state of the design needs a marker of the design's colour at its
                // pixel.
                for (const ChartPoint& state : ActualStates(designLine))
                    EXPECT_TRUE(std::ranges::any_of(scene.markers, [&](const Marker& m) {
                        return m.colour == designStroke->colour && near(m.centre, pixel(state));
                    }));
                // Its isentropic outlets, which it does not draw, unmarked.
                for (const ExpansionSection& section : designLine.sections)
                    EXPECT_TRUE(std::ranges::none_of(scene.markers, [&](const Marker& m) {
                        return near(m.centre, pixel(section.isentropic));
                    }));
                // The names are the part load's states' alone.
                for (const std::string name : {"2s", "4s"})
                    EXPECT_EQ(std::ranges::count(scene.labels, name, &Label::text), 1) << name;
            }
    // The legend must name both lines in each language.
    for (const Language language : {Language::Portuguese, Language::English}) {
        const LanguageScope scope(language);
        const Scene scene = BuildScene(data, ChartKind::EnthalpyEntropy, 1200, 800);
        const bool english = language == Language::English;
        for (const char* text : {english ? "Actual condition line" : "Linha de expansão real",
                                 english ? "Design condition line" : "Linha de expansão de projeto"})
            EXPECT_TRUE(std::ranges::any_of(scene.labels, [&](const Label& l) { return l.text == text; })) << text;
    }
}

}  // namespace
}  // namespace quorix
