// The diagram without Qt: the dome, the isobars, the axes, the mapping to
// pixels and the scene that both the window and the files draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramchart.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/charts/diagramsvg.h"
#include "if97/constants.h"
#include "if97/if97.h"
#include "steam/diagnostics.h"
#include "steam/dtvp03.h"
#include "steam/faults.h"

namespace quorix {
namespace {

// Counts the calls that reach the diagnostic sink. DomeAndIsobarsWriteNoDiagnostics resets it to
// zero, installs CountDiagnostic, then expects it to still be zero. It is atomic, so increments
// from several threads are not lost.
std::atomic<int> gDiagnostics{0};
void CountDiagnostic(std::string_view) { ++gDiagnostics; }

// The saturated states at p (MPa), straight from the property library.
std::pair<ChartPoint, ChartPoint> Saturated(double p)
{
    // Both states go through ToChartPoint, so the dome tests can compare plain chart points field
    // by field, exactly as the dome stores them.
    const steam::SaturatedStates saturated = steam::SaturationAt(p);
    return {ToChartPoint(saturated.liquid), ToChartPoint(saturated.vapour)};
}

// h along a curve at entropy s, by linear interpolation; the curve rises in s.
double EnthalpyAt(const Curve& curve, double s)
{
    // The curve must rise in s, because the search takes the first point at or beyond s and
    // interpolates back from it. Example: with points (s 1, h 100) and (s 2, h 300), s = 1.5 gives
    // 100 + 0.5 / 1 * 200 = 200.
    const auto above = std::find_if(curve.begin(), curve.end(),
                                    [s](const ChartPoint& point) { return point.s >= s; });
    // If s lies before the first point, or exactly at it, or beyond the last, the result is NaN.
    // Any EXPECT_NEAR on that NaN fails, so a state off the curve's span is reported rather than
    // passed.
    if (above == curve.begin() || above == curve.end())
        return std::nan("");
    const ChartPoint& a = *(above - 1);
    const ChartPoint& b = *above;
    return a.h + (s - a.s) / (b.s - a.s) * (b.h - a.h);
}

// The default dome must start at the library's lowest pressure and contain the library's own state
// at its highest pressure. It must narrow at every step and end next to the critical point.
TEST(SaturationDome, RunsFromTheLowestPressureThrough19MPaAndClosesAtTheCriticalPoint)
{
    const SaturationDome dome = ComputeSaturationDome();
    // Liquid and vapour are parallel arrays: the same index is the same pressure, so their sizes
    // must match before any index is shared.
    ASSERT_EQ(dome.liquid.size(), dome.vapour.size());
    ASSERT_GT(dome.liquid.size(), 50u);

    const auto [liquidMin, vapourMin] = Saturated(steam::kPressureMin);
    EXPECT_DOUBLE_EQ(dome.liquid.front().s, liquidMin.s);
    EXPECT_DOUBLE_EQ(dome.vapour.front().h, vapourMin.h);

    const auto [liquidMax, vapourMax] = Saturated(steam::kPressureMax);
    // The match is on exact t and s, so the dome must hold the library's state unaltered, not an
    // interpolated one.
    const auto at19MPa = std::find_if(dome.liquid.begin(), dome.liquid.end(), [&](const ChartPoint& p) {
        return p.t == liquidMax.t && p.s == liquidMax.s;
    });
    ASSERT_NE(at19MPa, dome.liquid.end()) << "the library's state at 19 MPa is on the dome";
    // The iterator's offset into the liquid branch picks the vapour point at the same pressure.
    EXPECT_EQ(dome.vapour[at19MPa - dome.liquid.begin()].h, vapourMax.h);

    // Each step up narrows the dome, in s and in h, and warms both branches alike.
    for (std::size_t i = 1; i < dome.liquid.size(); ++i) {
        // The comparison is strict: two equal widths in a row, as a repeated pressure would give,
        // fail here.
        EXPECT_LT(dome.vapour[i].s - dome.liquid[i].s, dome.vapour[i - 1].s - dome.liquid[i - 1].s) << i;
        EXPECT_LT(dome.vapour[i].h - dome.liquid[i].h, dome.vapour[i - 1].h - dome.liquid[i - 1].h) << i;
        EXPECT_GT(dome.liquid[i].t, dome.liquid[i - 1].t) << i;
        EXPECT_EQ(dome.liquid[i].t, dome.vapour[i].t) << i;
    }

    // At the top the branches nearly meet, about the critical point.
    const ChartPoint& liquidTop = dome.liquid.back();
    const ChartPoint& vapourTop = dome.vapour.back();
    // At the top, the s gap must be under 2.5 % of the gap at the lowest pressure.
    EXPECT_LT(vapourTop.s - liquidTop.s, 0.025 * (vapourMin.s - liquidMin.s));
    EXPECT_LT(vapourTop.h - liquidTop.h, 150.0);
    EXPECT_GT(liquidTop.t, steam::kCriticalTemperature - 0.5);
    EXPECT_DOUBLE_EQ(dome.critical.t, steam::kCriticalTemperature);
    // The critical point must lie strictly between the two top branch points, both in s and in h.
    EXPECT_GT(dome.critical.s, liquidTop.s);
    EXPECT_LT(dome.critical.s, vapourTop.s);
    EXPECT_GT(dome.critical.h, liquidTop.h);
    EXPECT_LT(dome.critical.h, vapourTop.h);
    EXPECT_NEAR(dome.critical.h, 2087.5, 25.0);  // kJ/kg, the accepted critical enthalpy
    EXPECT_NEAR(dome.critical.s, 4.412, 0.05);   // kJ/(kg K)
}

TEST(SaturationDome, If97RunsFromItsLowestPressureAndClosesAtItsCriticalPoint)
{
    // Unlike the default dome, these comparisons use EXPECT_EQ. The first dome point must
    // therefore be bit-identical to if97::SaturatedAt at if97::kPMin.
    const SaturationDome dome = ComputeSaturationDome(Formulation::If97);
    ASSERT_EQ(dome.liquid.size(), dome.vapour.size());
    ASSERT_GT(dome.liquid.size(), 50u);

    const if97::SaturatedPair lowest = if97::SaturatedAt(if97::kPMin);
    EXPECT_EQ(dome.liquid.front().h, lowest.liquid.h);
    EXPECT_EQ(dome.vapour.front().s, lowest.vapour.s);
    for (std::size_t i = 1; i < dome.liquid.size(); ++i) {
        EXPECT_LT(dome.vapour[i].s - dome.liquid[i].s, dome.vapour[i - 1].s - dome.liquid[i - 1].s) << i;
        EXPECT_GT(dome.liquid[i].t, dome.liquid[i - 1].t) << i;
        EXPECT_EQ(dome.liquid[i].t, dome.vapour[i].t) << i;
    }

    // IAPWS's critical point, 647.096 K, 22.064 MPa, 322 kg/m3: h and s from the release's region 3.
    const double criticalT = if97::kTc - 273.15;
    EXPECT_DOUBLE_EQ(dome.critical.t, criticalT);
    EXPECT_NEAR(dome.critical.h, 2087.547, 0.001);
    EXPECT_NEAR(dome.critical.s, 4.41202, 0.00001);
    // The branches end within a tenth of a kelvin below it, on either side of it.
    const ChartPoint& liquidTop = dome.liquid.back();
    const ChartPoint& vapourTop = dome.vapour.back();
    // The liquid top must sit below the critical temperature, but by less than 0.1 K.
    EXPECT_GT(liquidTop.t, criticalT - 0.1);
    EXPECT_LT(liquidTop.t, criticalT);
    EXPECT_LT(liquidTop.s, dome.critical.s);
    EXPECT_GT(vapourTop.s, dome.critical.s);
    EXPECT_LT(vapourTop.h - liquidTop.h, 60.0);  // kJ/kg
}

// Calling ComputeSaturationDome with no argument must give the 1969 curves to the bit, element by
// element.
TEST(SaturationDome, The1969DomeIsTheDefault)
{
    const SaturationDome byDefault = ComputeSaturationDome();
    const SaturationDome named = ComputeSaturationDome(Formulation::Kkh1969);
    ASSERT_EQ(byDefault.vapour.size(), named.vapour.size());
    for (std::size_t i = 0; i < named.vapour.size(); ++i)
        EXPECT_EQ(byDefault.vapour[i].h, named.vapour[i].h) << i;
    // The IF97 critical temperature must differ, so the default is not IF97 by accident.
    EXPECT_NE(byDefault.critical.t, ComputeSaturationDome(Formulation::If97).critical.t);
}

// These are the inputs of CalcTurbine, in bar and °C, as the window takes them. The isobar
// functions take MPa, hence the divisions by 10 further down.
struct TurbineCase {
    const char* name;
    double p1, T1, p2, efis;  // bar, °C, bar, -
    // When false, the IF97 pass of PassThroughTheStatesAtTheirPressures skips the case.
    bool withIf97 = true;      // inside IF97's range too
};

// The last outlet, 0.00611 bar (6.11e-4 MPa), is a pressure at which ComputeIsobar returns an
// empty curve for IF97. That is why it is marked false.
const TurbineCase kTurbineCases[] = {
    {"supercritical inlet, wet outlet", 80, 480, 0.07, 0.85},
    {"highest inlet pressure and temperature", 190, 1300, 0.5, 0.6},
    {"superheated outlet", 10, 300, 1, 0.7},
    {"compressed liquid inlet", 100, 150, 0.5, 0.8},
    {"outlet next to the lowest pressure", 30, 400, 0.00611, 0.9, false},
};

// Every case is run under both formulations, each with a fresh cache. The mass flow is 1.0, the
// power 0.0, and the power is not given.
TEST(Isobars, PassThroughTheStatesAtTheirPressures)
{
    for (const Formulation formulation : {Formulation::Kkh1969, Formulation::If97})
    for (const TurbineCase& c : kTurbineCases) {
        if (formulation == Formulation::If97 && !c.withIf97)
            continue;
        SCOPED_TRACE(testing::Message() << c.name << ", " << FormulationName(formulation));
        IsobarCache cache;
        const TTurbineResult r = CalcTurbine(c.p1, c.T1, c.p2, c.efis, 1.0, 0.0, false, formulation);
        const DiagramData data = ExpansionDiagram(r, cache);
        // There are exactly two isobars: index 0 at the inlet pressure and index 1 at the outlet
        // pressure, as the checks below use them.
        ASSERT_EQ(data.isobars.size(), 2u);
        // The lines of the result's own formulation.
        EXPECT_EQ(data.dome.critical.t, ComputeSaturationDome(formulation).critical.t);
        for (const Isobar& isobar : data.isobars)
            EXPECT_EQ(isobar.curve.back().h, ComputeIsobar(isobar.p, formulation).curve.back().h);
        for (const Isobar& isobar : data.isobars) {
            ASSERT_GT(isobar.curve.size(), 50u) << isobar.p;
            for (std::size_t i = 1; i < isobar.curve.size(); ++i) {
                // Strict growth in both s and h is what EnthalpyAt relies on to interpolate.
                ASSERT_GT(isobar.curve[i].s, isobar.curve[i - 1].s) << isobar.p << " at " << i;
                ASSERT_GT(isobar.curve[i].h, isobar.curve[i - 1].h) << isobar.p << " at " << i;
            }
        }
        const auto onIsobar = [](const Isobar& isobar, const steam::TSteamState& state, const char* what) {
            // The tolerance is 0.2 % of the state's h. For an h of 3350 kJ/kg that is 6.7 kJ/kg.
            EXPECT_NEAR(EnthalpyAt(isobar.curve, state.s()), state.h(), 2e-3 * state.h()) << what;
        };
        // The inlet state must lie on the inlet isobar, while both outlet states, 2s and 2, must
        // lie on the outlet isobar.
        onIsobar(data.isobars[0], r.Estado1, "1");
        onIsobar(data.isobars[1], r.Estado2s, "2s");
        onIsobar(data.isobars[1], r.Estado2, "2");
    }
}

TEST(Isobars, If97StatesAtTheirPressureAndTemperature)
{
    // Every point of the 8 MPa IF97 isobar must be exactly an IF97 value, in h and s, at its
    // pressure and temperature.
    const Isobar isobar = ComputeIsobar(8.0, Formulation::If97);
    ASSERT_GT(isobar.curve.size(), 50u);
    const if97::SaturatedPair saturated = if97::SaturatedAt(8.0);
    for (const ChartPoint& point : isobar.curve) {
        // Exact equality with the saturation temperature singles out the two dome points of the
        // isobar. Of these, the one with the liquid's h is the liquid and the other is the vapour.
        const bool atSaturation = point.t == saturated.liquid.T - 273.15;
        const if97::State state = atSaturation ? (point.h == saturated.liquid.h ? saturated.liquid : saturated.vapour)
                                               : if97::FromPT(8.0, point.t + 273.15);
        EXPECT_EQ(point.h, state.h) << point.t;
        EXPECT_EQ(point.s, state.s) << point.t;
    }
    // Below IF97's lowest pressure there is no saturation temperature, so no line.
    EXPECT_TRUE(ComputeIsobar(6.11e-4, Formulation::If97).curve.empty());
    EXPECT_FALSE(ComputeIsobar(6.11e-4).curve.empty());
}

// Above the critical pressure IF97's isobars have no dome and still pass
// through the turbine's states; above 500 bar they end at 800 °C.
TEST(Isobars, If97SupercriticalThroughTheInlet)
{
    // The inlets are 250, 350 and 1000 bar. Each expands to 0.05 bar at an efficiency of 0.9,
    // under IF97.
    for (const auto& [p1, T1] : {std::pair{250.0, 600.0}, {350.0, 720.0}, {1000.0, 800.0}}) {
        SCOPED_TRACE(testing::Message() << p1 << " bar, " << T1 << " °C");
        IsobarCache cache;
        const TTurbineResult r = CalcTurbine(p1, T1, 0.05, 0.9, 1.0, 0.0, false, Formulation::If97);
        const DiagramData data = ExpansionDiagram(r, cache);
        const Isobar& inlet = data.isobars.at(0);
        // The isobar stores MPa, so 250 bar must be exactly 25.0.
        EXPECT_EQ(inlet.p, p1 / 10);
        ASSERT_GT(inlet.curve.size(), 50u);
        for (std::size_t i = 1; i < inlet.curve.size(); ++i) {
            ASSERT_GT(inlet.curve[i].s, inlet.curve[i - 1].s) << i;
            ASSERT_GT(inlet.curve[i].h, inlet.curve[i - 1].h) << i;
        }
        EXPECT_NEAR(EnthalpyAt(inlet.curve, r.Estado1.s()), r.Estado1.h(), 2e-3 * r.Estado1.h());
        // The line's hot end depends on the pressure. At 1000 bar, above 500 bar, it stops at 800
        // °C; at 250 and 350 bar it reaches 1300 °C.
        EXPECT_NEAR(inlet.curve.back().t, p1 > 500 ? 800.0 : 1300.0, 1e-9);
    }
    // The 1969 formulation admits no such pressure: no line.
    EXPECT_TRUE(ComputeIsobar(25.0).curve.empty());
}

TEST(Isobars, ComputedAgainOnlyForANewPressurePair)
{
    // The cache is keyed by the pressure pair and the formulation.
    IsobarCache cache;
    const std::vector<Isobar>& first = cache.Isobars(8.0, 0.007);
    const Isobar* const stored = first.data();
    // The same pair must return the same stored vector, at the same address, so nothing is
    // computed again.
    EXPECT_EQ(cache.Isobars(8.0, 0.007).data(), stored);
    // Or for another formulation: at 1300 °C the two differ by kJ/kg.
    const double hot1969 = cache.Isobars(8.0, 0.007)[0].curve.back().h;
    // Asking for IF97 with the same pair must give different curves. This also proves the
    // formulation is part of the key.
    EXPECT_NE(cache.Isobars(8.0, 0.007, Formulation::If97)[0].curve.back().h, hot1969);

    // A new pair must give two isobars again, ordered inlet then outlet, with the pressures stored
    // as given.
    const std::vector<Isobar>& changed = cache.Isobars(1.0, 0.007);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].p, 1.0);
    EXPECT_EQ(changed[1].p, 0.007);
    // The curve starts at its coldest liquid point, where h at 1 MPa lies within 0.1 of 1 kJ/kg.
    EXPECT_NEAR(changed[0].curve.front().h, 1.0, 0.1);  // kJ/kg: liquid at the triple point
}

TEST(DiagramData, DomeAndIsobarsWriteNoDiagnostics)
{
    // The counter is reset and the sink set before any computation, so only the dome and these
    // isobars are counted.
    gDiagnostics = 0;
    steam::SetDiagnosticSink(&CountDiagnostic);
    ComputeSaturationDome();
    for (const TurbineCase& c : kTurbineCases) {
        // Only the default formulation is exercised here. The bar inputs are divided by 10 to give
        // MPa.
        ComputeIsobar(c.p1 / 10);
        ComputeIsobar(c.p2 / 10);
    }
    // The sink is removed again so that diagnostics from later tests do not reach the counter.
    steam::SetDiagnosticSink(nullptr);
    EXPECT_EQ(gDiagnostics, 0);
}

TEST(NiceAxis, CoversTheRangeWithRoundTicks)
{
    // Each case lists lo, hi and maxTicks, then the min, max and step expected. For example,
    // 0.0008..1300 in 8 gives 0..1400 by 200, and 1500..2600 in 4 gives 1500..3000 by 500.
    struct Case {
        double lo, hi;
        int maxTicks;
        double min, max, step;
    } cases[] = {
        {-8.7e-5, 9.1565, 10, 0, 10, 1},  // a hair below zero opens no step below it
        {-0.023, 2803, 6, 0, 3000, 500},
        {0.0008, 374.136, 8, 0, 400, 50},
        {0.0008, 1300, 8, 0, 1400, 200},
        {2.1, 2.9, 4, 2.0, 3.0, 0.2},
        {0.5, 3.0, 1, 0, 5, 2.5},
        {1500, 2600, 4, 1500, 3000, 500},
        {5, 5, 4, 5, 6, 0.25},  // an empty range gets a width of one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " in " << c.maxTicks);
        const Axis axis = NiceAxis(c.lo, c.hi, c.maxTicks);
        EXPECT_DOUBLE_EQ(axis.min, c.min);
        EXPECT_DOUBLE_EQ(axis.max, c.max);
        EXPECT_DOUBLE_EQ(axis.step, c.step);
        ASSERT_GE(axis.ticks.size(), 2u);
        // The first tick must equal min. The last may differ from max by a billionth of a step,
        // since the ticks are produced by repeated steps.
        EXPECT_DOUBLE_EQ(axis.ticks.front(), axis.min);
        EXPECT_NEAR(axis.ticks.back(), axis.max, 1e-9 * axis.step);
        for (std::size_t i = 1; i < axis.ticks.size(); ++i)
            EXPECT_NEAR(axis.ticks[i] - axis.ticks[i - 1], axis.step, 1e-9 * axis.step);
    }
}

// Ticks at 1, 2 and 5 times the decades while they fit, decades (every few)
// when they do not, even steps within a 1-2-5 step; each labelled with the
// decimals it needs.
TEST(LogAxis, TicksAtDecadesAndTwoAndFiveWithin)
{
    // Each case gives the expected ticks and their texts. For example, 1..1000 has room for 1-2-5
    // with 6 ticks, giving 10 values, but only for decades with 4. Over nine decades with 4, every
    // third decade is kept, and the range 20..40 lies inside one 1-2-5 step, so it is split evenly
    // by 5.
    struct Case {
        const char* name;
        double lo, hi;
        int maxTicks;
        std::vector<double> ticks;
        std::vector<std::string> texts;  // with a comma
    } cases[] = {
        {"a p2 sweep, 0.05 to 5", 0.05, 5, 6, {0.05, 0.1, 0.2, 0.5, 1, 2, 5},
         {"0,05", "0,1", "0,2", "0,5", "1", "2", "5"}},
        {"three decades, room for 1-2-5", 1, 1000, 6, {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000},
         {"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}},
        {"three decades, room for four ticks", 1, 1000, 4, {1, 10, 100, 1000}, {"1", "10", "100", "1000"}},
        {"nine decades: every third", 0.001, 1e6, 4, {0.001, 1, 1000, 1e6}, {"0,001", "1", "1000", "1000000"}},
        {"ends off the ticks", 0.07, 3.1, 6, {0.05, 0.1, 0.2, 0.5, 1, 2, 5},
         {"0,05", "0,1", "0,2", "0,5", "1", "2", "5"}},
        {"within one decade", 1.5, 8, 6, {1, 2, 5, 10}, {"1", "2", "5", "10"}},
        {"between 2 and 5: even steps", 20, 40, 6, {20, 25, 30, 35, 40}, {"20", "25", "30", "35", "40"}},
        {"a single value", 3, 3, 6, {1, 2, 5, 10}, {"1", "2", "5", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Axis axis = LogAxis(c.lo, c.hi, c.maxTicks);
        EXPECT_TRUE(axis.logarithmic);
        ASSERT_EQ(axis.ticks.size(), c.ticks.size());
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            // The tolerance is relative to each tick because the ticks span many decades.
            EXPECT_NEAR(axis.ticks[i], c.ticks[i], 1e-12 * c.ticks[i]);
            texts.push_back(TickText(axis, axis.ticks[i], ','));
        }
        EXPECT_EQ(texts, c.texts);
        // A logarithmic axis must start and end exactly on a tick. The range 0.07..3.1 is thus
        // widened to 0.05..5.
        EXPECT_EQ(axis.min, axis.ticks.front());
        EXPECT_EQ(axis.max, axis.ticks.back());
    }
}

TEST(LogAxis, PlacesValuesByTheirLogarithm)
{
    // The plot spans 400 pixels from x 10. The log axis covers two decades, so the value 0.5, one
    // decade up, falls at 10 + 200 = 210.
    const Mapping map{{10, 20, 400, 300}, LogAxis(0.05, 5, 6), NiceAxis(0, 1, 4)};
    EXPECT_DOUBLE_EQ(map.ToPixel(0.05, 0).x, 10);
    EXPECT_DOUBLE_EQ(map.ToPixel(0.5, 0).x, 210);  // a decade of two: halfway
    EXPECT_DOUBLE_EQ(map.ToPixel(5, 0).x, 410);
    // EntropyAt must undo ToPixel on the log axis to within 1e-15.
    EXPECT_NEAR(map.EntropyAt(map.ToPixel(0.2, 0).x), 0.2, 1e-15);
}

// A range reaching zero or below has no logarithm: the linear axis.
TEST(LogAxis, LinearForARangeNotAboveZero)
{
    // A lower end of 0 or -1 must yield a linear axis with exactly the ticks that NiceAxis gives
    // for the same range.
    for (const double lo : {0.0, -1.0}) {
        const Axis axis = LogAxis(lo, 5, 6);
        EXPECT_FALSE(axis.logarithmic);
        EXPECT_EQ(axis.ticks, NiceAxis(lo, 5, 6).ticks);
    }
}

TEST(TickText, DecimalsOfTheStepInTheSeparator)
{
    // The decimals come from the step. A step of 500 shows none, 0.5 and 0.2 show one (so 2.0
    // reads "2,0"), and 0.25 shows two.
    struct Case {
        double value, step;
        char separator;
        const char* text;
    } cases[] = {
        {3000, 500, '.', "3000"}, {2.5, 0.5, ',', "2,5"},  {0.25, 0.25, '.', "0.25"},
        {2.0, 0.2, ',', "2,0"},   {-1e-13, 1, '.', "0"},   {-250, 250, '.', "-250"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickText(c.value, c.step, c.separator), c.text) << c.value << " step " << c.step;
}

TEST(ClipPolyline, KeepsThePiecesInsideTheRectangle)
{
    // PlotRect takes left, top, width and height.
    const PlotRect rect{10, 10, 100, 50};  // x 10..110, y 10..60
    struct Case {
        const char* name;
        std::vector<Pixel> line;
        std::vector<std::vector<Pixel>> pieces;
    } cases[] = {
        {"inside", {{20, 20}, {30, 40}, {50, 30}}, {{{20, 20}, {30, 40}, {50, 30}}}},
        {"outside", {{0, 0}, {200, 0}, {200, 100}}, {}},
        {"through", {{0, 35}, {120, 35}}, {{{10, 35}, {110, 35}}}},
        {"out and back in", {{20, 20}, {20, 80}, {40, 80}, {40, 20}},
         {{{20, 20}, {20, 60}}, {{40, 60}, {40, 20}}}},
        {"leaving at a corner", {{60, 35}, {160, 85}}, {{{60, 35}, {110, 60}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = ClipPolyline(c.line, rect);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_EQ(pieces[i].size(), c.pieces[i].size()) << "piece " << i;
            for (std::size_t j = 0; j < pieces[i].size(); ++j) {
                // The cut points are computed, so they are compared within 1e-9 px.
                EXPECT_NEAR(pieces[i][j].x, c.pieces[i][j].x, 1e-9) << i << "," << j;
                EXPECT_NEAR(pieces[i][j].y, c.pieces[i][j].y, 1e-9) << i << "," << j;
            }
        }
    }
}

// The reference case on a full-HD scene.
class SceneTest : public testing::Test {
protected:
    static constexpr double kWidth = 1920, kHeight = 1080;

    // The suite runs this once. It takes the reference case of 80 bar, 480 °C, 0.07 bar and an
    // efficiency of 0.85, under the default formulation. The function-local static cache outlives
    // the call, for the whole run.
    static void SetUpTestSuite()
    {
        static IsobarCache cache;
        result_ = CalcTurbine(80, 480, 0.07, 0.85, 1.0, 0.0, false);
        data_ = ExpansionDiagram(result_, cache);
    }

    // Every scene is full HD. The units are left at their default, and the range defaults to the
    // expansion view.
    static Scene Build(ChartKind kind, char separator = '.', ChartRange range = ChartRange::Expansion)
    {
        return BuildScene(data_, kind, kWidth, kHeight, {1.0, separator}, {}, range);
    }

    // Returns the first label whose text matches exactly, or nullptr when there is none.
    static const Label* FindLabel(const Scene& scene, const std::string& text)
    {
        const auto found = std::find_if(scene.labels.begin(), scene.labels.end(),
                                        [&](const Label& label) { return label.text == text; });
        return found == scene.labels.end() ? nullptr : &*found;
    }

    // These are static inline, so every test of the suite, and of DiagramUnits, which derives from
    // it, reads the same result and data.
    static inline TTurbineResult result_;
    static inline DiagramData data_;
};

TEST_F(SceneTest, PointsSitWhereTheirEntropyAndVerticalValueSay)
{
    struct Case {
        ChartKind kind;
        const char* title;
        // A plain function pointer. The captureless lambdas of the cases convert to it.
        double (*vertical)(const steam::TSteamState&);
    } cases[] = {
        {ChartKind::EnthalpyEntropy, "Entalpia (kJ/kg)", [](const steam::TSteamState& s) { return s.h(); }},
        {ChartKind::TemperatureEntropy, "Temperatura (°C)", [](const steam::TSteamState& s) { return s.t(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const Scene scene = Build(c.kind);
        const steam::TSteamState* states[] = {&result_.Estado1, &result_.Estado2s, &result_.Estado2};
        const char* names[] = {"1", "2s", "2"};
        // The markers come in the order 1, 2s, 2, matching the states and names above.
        ASSERT_EQ(scene.markers.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Pixel at = scene.markers[i].centre;
            EXPECT_NEAR(scene.mapping.EntropyAt(at.x), states[i]->s(), 1e-9) << names[i];
            // The vertical tolerance is 1e-9 scaled by 4000, to fit values of a few thousand kJ/kg
            // or °C.
            EXPECT_NEAR(scene.mapping.VerticalAt(at.y), c.vertical(*states[i]), 1e-9 * 4000) << names[i];
            const Label* label = FindLabel(scene, names[i]);
            ASSERT_NE(label, nullptr) << names[i];
            // Each state's label must sit within 15 px of its marker.
            EXPECT_LT(std::hypot(label->at.x - at.x, label->at.y - at.y), 15.0) << names[i];
        }
        const Label* sTitle = FindLabel(scene, "Entropia (kJ/kg K)");
        const Label* yTitle = FindLabel(scene, c.title);
        ASSERT_TRUE(sTitle && yTitle);
        EXPECT_FALSE(sTitle->vertical);
        EXPECT_TRUE(yTitle->vertical);
        // Pixel y grows downward: the s title lies below the plot's bottom edge, and the vertical
        // title lies left of the plot.
        EXPECT_GT(sTitle->at.y, scene.mapping.rect.top + scene.mapping.rect.height);
        EXPECT_LT(yTitle->at.x, scene.mapping.rect.left);
    }
}

TEST_F(SceneTest, IsentropicLineDashedAndExpansionSolid)
{
    const Scene scene = Build(ChartKind::EnthalpyEntropy);
    const Pixel one = scene.markers[0].centre, twoS = scene.markers[1].centre, two = scene.markers[2].centre;
    const auto joining = [&](const Pixel& a, const Pixel& b) {
        // Only two-point lines drawn from a to b in that direction match, each end within 1e-6 px
        // of a marker.
        return std::find_if(scene.lines.begin(), scene.lines.end(), [&](const Polyline& line) {
            return line.points.size() == 2 && std::hypot(line.points[0].x - a.x, line.points[0].y - a.y) < 1e-6 &&
                   std::hypot(line.points[1].x - b.x, line.points[1].y - b.y) < 1e-6;
        });
    };
    const auto isentropic = joining(one, twoS), expansion = joining(one, two);
    ASSERT_NE(isentropic, scene.lines.end());
    ASSERT_NE(expansion, scene.lines.end());
    // A positive dash marks the dashed isentropic line, and 0 the solid expansion line.
    EXPECT_GT(isentropic->dash, 0.0);
    EXPECT_EQ(expansion->dash, 0.0);
}

TEST_F(SceneTest, NothingIsDrawnOutsideTheScene)
{
    for (const ChartKind kind : {ChartKind::EnthalpyEntropy, ChartKind::TemperatureEntropy}) {
        const Scene scene = Build(kind);
        for (const Polyline& line : scene.lines)
            for (const Pixel& point : line.points) {
                // Every line point must lie within 0..1920 by 0..1080, in both chart kinds.
                ASSERT_GE(point.x, 0.0);
                ASSERT_LE(point.x, kWidth);
                ASSERT_GE(point.y, 0.0);
                ASSERT_LE(point.y, kHeight);
            }
    }
}

TEST_F(SceneTest, NumbersInTheGivenSeparator)
{
    const Scene scene = Build(ChartKind::EnthalpyEntropy, ',');
    // The pressure legend uses the scene's separator too, as in "0,07". After that, no label of
    // any kind may contain a '.'.
    EXPECT_NE(FindLabel(scene, "p1 = 80 bar"), nullptr);
    EXPECT_NE(FindLabel(scene, "p2 = 0,07 bar"), nullptr);
    for (const Label& label : scene.labels)
        EXPECT_EQ(label.text.find('.'), std::string::npos) << label.text;
}

// The reference case drawn in other units: the data converted where the
// scene takes it, the axes still on nice steps.
class DiagramUnits : public SceneTest {
protected:
    // Returns the UnitSystem of the preset with that name. The tests use "us", "si" and "bar".
    static UnitSystem Preset(std::string_view name) { return *UnitPresetNamed(name); }
};

TEST_F(DiagramUnits, AxesPointsAndLegendInTheUnits)
{
    struct Case {
        const char* preset;
        ChartKind kind;
        const char* sTitle;
        const char* yTitle;
        // The US row converts s by dividing by 4.1868 and h by dividing by 2.326. 480 °C becomes
        // 480 * 1.8 + 32 = 896 °F, and in kelvin 753.15 K.
        double s1, y1;  // the inlet's, in the units
        const char* p1;
        const char* p2;
    } cases[] = {
        {"us", ChartKind::EnthalpyEntropy, "Entropia (Btu/lb °R)", "Entalpia (Btu/lb)",
         result_.Estado1.s() / 4.1868, result_.Estado1.h() / 2.326, "p1 = 1160.3 psia", "p2 = 1.0153 psia"},
        {"us", ChartKind::TemperatureEntropy, "Entropia (Btu/lb °R)", "Temperatura (°F)",
         result_.Estado1.s() / 4.1868, 896.0, "p1 = 1160.3 psia", "p2 = 1.0153 psia"},
        {"si", ChartKind::TemperatureEntropy, "Entropia (kJ/kg K)", "Temperatura (K)",
         result_.Estado1.s(), 753.15, "p1 = 8000 kPa", "p2 = 7 kPa"},
        {"bar", ChartKind::EnthalpyEntropy, "Entropia (kJ/kg K)", "Entalpia (kJ/kg)",
         result_.Estado1.s(), result_.Estado1.h(), "p1 = 80 bar", "p2 = 0.07 bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.yTitle);
        // The whole chart is drawn, with default drawing options and the preset's units.
        const Scene scene = BuildScene(data_, c.kind, kWidth, kHeight, {}, Preset(c.preset), ChartRange::Whole);
        for (const char* text : {c.sTitle, c.yTitle, c.p1, c.p2})
            EXPECT_NE(FindLabel(scene, text), nullptr) << text;

        ASSERT_EQ(scene.markers.size(), 3u);
        const Pixel inlet = scene.markers[0].centre;
        EXPECT_NEAR(scene.mapping.EntropyAt(inlet.x), c.s1, 1e-9);
        EXPECT_NEAR(scene.mapping.VerticalAt(inlet.y), c.y1, 1e-9 * 4000);

        // Each axis steps by 1, 2, 2.5 or 5 times a power of ten and holds the dome.
        for (const Axis* axis : {&scene.mapping.s, &scene.mapping.y}) {
            // The step is divided by its power of ten. For example, a step of 250 gives 250 / 100
            // = 2.5.
            const double mantissa = axis->step / std::pow(10.0, std::floor(std::log10(axis->step)));
            EXPECT_TRUE(std::ranges::any_of(std::initializer_list<double>{1.0, 2.0, 2.5, 5.0},
                                            [&](double nice) { return std::fabs(mantissa - nice) < 1e-9; }))
                << axis->step;
            EXPECT_GE(axis->ticks.size(), 3u);
        }
        // Within a thousandth of a step: the triple point's s and h lie a hair below zero.
        const Extent extent = DataExtent(DiagramInUnits(data_, Preset(c.preset)), c.kind);
        const Mapping& map = scene.mapping;
        EXPECT_LE(map.s.min, extent.sMin + 1e-3 * map.s.step);
        EXPECT_GE(map.s.max, extent.sMax - 1e-3 * map.s.step);
        EXPECT_LE(map.y.min, extent.yMin + 1e-3 * map.y.step);
        EXPECT_GE(map.y.max, extent.yMax - 1e-3 * map.y.step);
    }
}

// Units of figures that a chart does not show leave its picture as the
// window's units draw it, to the byte. On the whole chart: the zoomed h–s
// chart writes its isotherms' temperatures.
TEST_F(DiagramUnits, UnitsTheChartDoesNotShowChangeNothing)
{
    // Only quantities that neither chart plots are changed here. The kelvin variant also changes
    // temperature, which the h–s chart does not plot.
    UnitSystem others;
    others[Quantity::SpecificVolume] = Unit::Ft3PerLb;
    others[Quantity::MassFlow] = Unit::LbPerH;
    others[Quantity::Power] = Unit::Hp;
    UnitSystem kelvin = others;
    kelvin[Quantity::Temperature] = Unit::Kelvin;
    constexpr ChartRange whole = ChartRange::Whole;
    // The reference uses the options {1.0, '.'} and the others use the defaults. Byte equality
    // therefore also requires the defaults to draw the same as {1.0, '.'}.
    const std::string hs = SvgDocument(Build(ChartKind::EnthalpyEntropy, '.', whole));
    EXPECT_EQ(SvgDocument(BuildScene(data_, ChartKind::EnthalpyEntropy, kWidth, kHeight, {}, others, whole)), hs);
    EXPECT_EQ(SvgDocument(BuildScene(data_, ChartKind::EnthalpyEntropy, kWidth, kHeight, {}, kelvin, whole)), hs);
    EXPECT_EQ(SvgDocument(BuildScene(data_, ChartKind::TemperatureEntropy, kWidth, kHeight, {}, others, whole)),
              SvgDocument(Build(ChartKind::TemperatureEntropy, '.', whole)));
}

TEST(DomeScene, BeforeAnyCalculationOnlyTheDome)
{
    // DomeDiagram stands for the data before any turbine calculation, drawn at 800 by 600.
    const Scene scene = BuildScene(DomeDiagram(), ChartKind::EnthalpyEntropy, 800, 600);
    EXPECT_TRUE(scene.markers.empty());
    for (const Label& label : scene.labels) {
        EXPECT_NE(label.text, "2s");
        // Any label starting with "p" would be a pressure legend. An empty text yields an empty
        // substring and passes.
        EXPECT_NE(label.text.substr(0, 1), "p") << label.text;  // no isobar in the legend
    }
    // The axes hold the whole dome, and no more than a step beyond it.
    EXPECT_EQ(scene.mapping.s.min, 0.0);
    EXPECT_EQ(scene.mapping.s.max, 10.0);
    EXPECT_EQ(scene.mapping.y.min, 0.0);
    EXPECT_EQ(scene.mapping.y.max, 3000.0);
}

TEST(DiagramFormat, ByTheEndingInAnyCase)
{
    struct Case {
        const char* path;
        DiagramFormat format;
    } cases[] = {
        {"diagrama.png", DiagramFormat::Png}, {"/tmp/A.PNG", DiagramFormat::Png},
        {"x.svg", DiagramFormat::Svg},        {"x.SvG", DiagramFormat::Svg},
        {"x.png.txt", DiagramFormat::Unknown}, {"png", DiagramFormat::Unknown},
        {"", DiagramFormat::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiagramFormatOf(c.path), c.format) << c.path;
}

TEST(SvgDocument, SizedAsTheSceneWithItsTextsEscaped)
{
    Scene scene;
    scene.width = 640;
    scene.height = 480;
    // The colour 0x2471A3 must be written as the lowercase "#2471a3" and the dash of 6 as the
    // stroke-dasharray. Points are written as "x,y" pairs, each followed by a space.
    scene.lines.push_back({{{1.5, 2.25}, {3, 4}}, 0x2471A3, 1.2, 6, std::nullopt});
    // The anchor End must become text-anchor="end". A vertical label at (10, 20) must become a
    // translate to that point with rotate(-90).
    scene.labels.push_back({{10, 20}, "a < b & \"c\"", 12, 0, HAnchor::End, VAnchor::Top, true});
    const std::string svg = SvgDocument(scene);
    EXPECT_NE(svg.find("width=\"640\" height=\"480\" viewBox=\"0 0 640 480\""), std::string::npos);
    EXPECT_NE(svg.find("points=\"1.5,2.25 3,4 \""), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#2471a3\""), std::string::npos);
    EXPECT_NE(svg.find("stroke-dasharray=\"6\""), std::string::npos);
    // The characters <, & and " in the text must be written as entities, or the document would not
    // parse.
    EXPECT_NE(svg.find(">a &lt; b &amp; &quot;c&quot;</text>"), std::string::npos);
    EXPECT_NE(svg.find("text-anchor=\"end\""), std::string::npos);
    EXPECT_NE(svg.find("translate(10,20) rotate(-90)"), std::string::npos);
}

}  // namespace
}  // namespace quorix
