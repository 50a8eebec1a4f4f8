// The chart of a sweep: failed cases left out, axes over the data, the SVG file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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

}  // namespace
}  // namespace quorix
