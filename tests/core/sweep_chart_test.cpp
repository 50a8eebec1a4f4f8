// The chart of a sweep: failed cases left out, axes over the data, the SVG
// file; several sweeps, and a second result on its own axis.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/charts/diagramsvg.h"
#include "app/core/charts/sweepchart.h"
#include "app/core/output/wholefile.h"

namespace quorix {
namespace {

StudyCase Worked(double p1, double power)
{
    StudyCase study;
    TurbineRun outcome;
    outcome.inputs.p1 = p1;
    outcome.result.W = power;
    study.outcome = outcome;
    return study;
}

StudyCase Failed()
{
    StudyCase study;
    study.error = "falhou";
    return study;
}

// A sweep of the inlet pressure whose middle case failed.
std::vector<StudyCase> Sweep()
{
    return {Worked(10.0, 800.0), Failed(), Worked(30.0, 1250.0), Worked(40.0, 1400.0)};
}

TEST(SweepChart, LeavesOutFailedCases)
{
    const std::vector<SweepPoint> points =
        SweepPoints(Sweep(), SweepInput::InletPressure, SweepOutput::Power);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].x, 30.0);
    EXPECT_EQ(points[1].y, 1250.0);

    const Scene scene =
        BuildSweepScene(points, SweepInput::InletPressure, SweepOutput::Power, 640, 480);
    EXPECT_EQ(scene.markers.size(), 3u);
}

TEST(SweepChart, AxesSpanTheData)
{
    const std::vector<SweepPoint> points =
        SweepPoints(Sweep(), SweepInput::InletPressure, SweepOutput::Power);
    const Scene scene =
        BuildSweepScene(points, SweepInput::InletPressure, SweepOutput::Power, 640, 480);
    const Mapping& map = scene.mapping;
    EXPECT_LE(map.s.min, 10.0);
    EXPECT_GE(map.s.max, 40.0);
    EXPECT_LE(map.y.min, 800.0);
    EXPECT_GE(map.y.max, 1400.0);
    // Tight: no more than a step beyond the data on either side.
    EXPECT_GT(map.s.min, 10.0 - map.s.step);
    EXPECT_LT(map.y.max, 1400.0 + map.y.step);
    // Every point inside the plot.
    const PlotRect& r = map.rect;
    for (const Marker& marker : scene.markers) {
        EXPECT_GE(marker.centre.x, r.left);
        EXPECT_LE(marker.centre.x, r.left + r.width);
        EXPECT_GE(marker.centre.y, r.top);
        EXPECT_LE(marker.centre.y, r.top + r.height);
    }
}

TEST(SweepChart, SavesSvgWithTitles)
{
    const std::vector<SweepPoint> points =
        SweepPoints(Sweep(), SweepInput::InletPressure, SweepOutput::Power);
    const Scene scene =
        BuildSweepScene(points, SweepInput::InletPressure, SweepOutput::Power, 640, 480);
    const std::string path = testing::TempDir() + "sweep_chart.svg";
    WriteWholeFile(path, SvgDocument(scene));
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("<svg"), std::string::npos);
    EXPECT_NE(text.str().find(SweepOutputTitle(SweepOutput::Power)), std::string::npos);
    EXPECT_NE(text.str().find(SweepInputTitle(SweepInput::InletPressure)), std::string::npos);
    std::remove(path.c_str());
}

// The chart in the window's other units: its points and titles in them.
TEST(SweepChart, UnitsOfTheWindow)
{
    const UnitSystem us = *UnitPresetNamed("us");
    const std::vector<SweepPoint> points = SweepPoints(Sweep(), SweepInput::InletPressure, SweepOutput::Power, us);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[1].x, 30.0e5 / kPascalPerPsi);
    EXPECT_DOUBLE_EQ(points[1].y, 1250.0e3 / kWattPerHp);
    EXPECT_EQ(SweepInputTitle(SweepInput::InletPressure, us), "p1 (psia)");
    EXPECT_EQ(SweepOutputTitle(SweepOutput::Power, us), "Potência (hp)");
    EXPECT_EQ(SweepOutputTitle(SweepOutput::Power), "Potência (kW)");
}

// The flow among the results: a sweep holding the power charts the flow
// that each case gives, in the units.
TEST(SweepChart, FlowOfEachCase)
{
    std::vector<StudyCase> sweep = Sweep();
    for (StudyCase& study : sweep)
        if (study.outcome)
            study.outcome->result.mvap = study.outcome->inputs.p1 / 8;
    const UnitSystem us = *UnitPresetNamed("us");
    const std::vector<SweepPoint> points = SweepPoints(sweep, SweepInput::InletPressure, SweepOutput::Flow, us);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[1].y, 30.0 / 8 / kKgPerLb * 3600);
    EXPECT_EQ(SweepOutputTitle(SweepOutput::Flow), "Vapor (kg/s)");
    EXPECT_EQ(SweepOutputTitle(SweepOutput::Flow, us), "Vapor (lb/h)");
}

// The x tick labels below the plot, left to right.
std::vector<std::string> XTickTexts(const Scene& scene)
{
    const double bottom = scene.mapping.rect.top + scene.mapping.rect.height;
    std::vector<std::string> texts;
    for (const Label& label : scene.labels)
        if (label.at.y > bottom && label.at.y < bottom + 20 && !label.vertical)
            texts.push_back(label.text);
    return texts;
}

// A p2 sweep spaced logarithmically on a logarithmic axis: its points evenly
// apart, ticks at 1-2-5 in the units; spaced linearly, the same points on a
// linear axis.
TEST(SweepChart, LogarithmicSweepOnALogarithmicAxis)
{
    std::vector<StudyCase> sweep;
    for (const double p2 : SweepValues(0.05, 5, 34, SweepSpacing::Logarithmic)) {
        StudyCase study = Worked(100, 1000 - p2);
        study.outcome->inputs.p2 = p2;
        sweep.push_back(study);
    }
    const std::vector<std::vector<StudyCase>> sweeps{sweep};
    struct Case {
        const char* name;
        SweepSpacing spacing;
        UnitSystem units;
        bool logarithmic;
        std::vector<std::string> ticks;
    } cases[] = {
        {"logarithmic", SweepSpacing::Logarithmic, {}, true, {"0.05", "0.1", "0.2", "0.5", "1", "2", "5"}},
        {"logarithmic in psia", SweepSpacing::Logarithmic, *UnitPresetNamed("us"), true,
         {"0.5", "1", "2", "5", "10", "20", "50", "100"}},
        {"linear", SweepSpacing::Linear, {}, false, {"0", "1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SweepChartData chart =
            SweepChartOf(sweeps, SweepInput::OutletPressure, SweepOutput::Power, std::nullopt, c.units, c.spacing);
        const Scene scene = BuildSweepScene(chart, 640, 480, {}, c.units);
        EXPECT_EQ(scene.mapping.s.logarithmic, c.logarithmic);
        EXPECT_EQ(XTickTexts(scene), c.ticks);
        ASSERT_EQ(scene.markers.size(), 34u);
        const double first = scene.markers[1].centre.x - scene.markers[0].centre.x;
        const double last = scene.markers[33].centre.x - scene.markers[32].centre.x;
        if (c.logarithmic)
            EXPECT_NEAR(last, first, 1e-9 * first);
        else
            EXPECT_GT(last, 10 * first);
    }
}

// Two sweeps of the inlet pressure, the second at other powers; each case's
// specific work a tenth of its power.
std::vector<std::vector<StudyCase>> TwoSweeps()
{
    std::vector<std::vector<StudyCase>> sweeps = {Sweep(), {Worked(10.0, 900.0), Worked(40.0, 1600.0)}};
    for (std::vector<StudyCase>& sweep : sweeps)
        for (StudyCase& study : sweep)
            if (study.outcome)
                study.outcome->result.Wesp = study.outcome->result.W / 10;
    return sweeps;
}

std::set<Rgb> ColoursOf(const Scene& scene)
{
    std::set<Rgb> colours;
    for (const Marker& marker : scene.markers)
        colours.insert(marker.colour);
    return colours;
}

// The labels right of the plot: a second axis' ticks and title.
std::vector<Label> RightOfThePlot(const Scene& scene)
{
    const double right = scene.mapping.rect.left + scene.mapping.rect.width;
    std::vector<Label> labels;
    for (const Label& label : scene.labels)
        if (label.at.x > right)
            labels.push_back(label);
    return labels;
}

struct Charted {
    const char* name;
    std::size_t sweeps;  // the first of TwoSweeps, or both
    std::optional<SweepOutput> second;
    std::size_t series;  // lines through the points
    std::size_t colours;
    bool rightAxis;
    std::size_t legend;  // entries below the plot
};

const Charted kCharted[] = {
    {"one sweep, one result: as a lone sweep was always drawn", 1, std::nullopt, 1, 1, false, 0},
    {"two sweeps: a series and a colour each", 2, std::nullopt, 2, 2, false, 2},
    {"a second result: on the right-hand axis", 1, SweepOutput::SpecificWork, 2, 1, true, 2},
    {"two sweeps of two results", 2, SweepOutput::SpecificWork, 4, 2, true, 4},
};

TEST(SweepChart, SweepsAndResults)
{
    const std::vector<std::vector<StudyCase>> all = TwoSweeps();
    for (const Charted& c : kCharted) {
        SCOPED_TRACE(c.name);
        const std::span<const std::vector<StudyCase>> sweeps(all.data(), c.sweeps);
        const SweepChartData chart = SweepChartOf(sweeps, SweepInput::InletPressure, SweepOutput::Power, c.second);
        const Scene scene = BuildSweepScene(chart, 640, 480);
        const PlotRect& plot = scene.mapping.rect;
        const double bottom = plot.top + plot.height;
        // The series are the lines inside the plot, the legend's samples those below it.
        std::size_t series = 0, samples = 0;
        for (const Polyline& line : scene.lines)
            if (line.colour != 0xE2E2E2 && line.colour != 0x000000 && line.points.size() >= 2 &&
                line.points.front().y <= bottom)
                ++series;
        for (const Polyline& line : scene.lines)
            if (line.points.front().y > bottom + 40)
                ++samples;
        EXPECT_EQ(series, c.series);
        EXPECT_EQ(samples, c.legend);
        EXPECT_EQ(ColoursOf(scene).size(), c.colours);
        const std::vector<Label> right = RightOfThePlot(scene);
        EXPECT_EQ(!right.empty(), c.rightAxis);
        if (!c.rightAxis)
            continue;
        // The second result's title, read upwards, and its ticks over its own range (90 to 160).
        EXPECT_TRUE(std::ranges::any_of(right, [](const Label& label) {
            return label.vertical && label.text == SweepOutputTitle(SweepOutput::SpecificWork);
        }));
        EXPECT_TRUE(std::ranges::any_of(right, [](const Label& label) { return label.text == "100"; }));
        EXPECT_TRUE(std::ranges::none_of(right, [](const Label& label) { return label.text == "1000"; }));
        // Every point of both results inside the plot.
        for (const Marker& marker : scene.markers) {
            EXPECT_GE(marker.centre.y, plot.top - 1e-9);
            EXPECT_LE(marker.centre.y, bottom + 1e-9);
        }
    }
}

}  // namespace
}  // namespace quorix
