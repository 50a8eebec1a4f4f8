// The chart an engineer reads: zoomed to the expansion, the isobars of its
// pressures, lines of constant quality and temperature with their values,
// labels that overlap nothing, and a condition line of several sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/core/charts/chartview.h"
#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/text/language.h"
#include "if97/if97.h"
#include "steam/dtvp03.h"
#include "steam/faults.h"

namespace quorix {
namespace {

constexpr double kWidth = 1200, kHeight = 800;  // as --plot draws
constexpr ChartKind kKinds[] = {ChartKind::EnthalpyEntropy, ChartKind::TemperatureEntropy};

struct TurbineCase {
    const char* name;
    double p1, t1, p2, efis;  // bar, °C, bar, -
    Formulation formulation;
};

const TurbineCase kCases[] = {
    {"reference, wet outlet", 80, 480, 0.07, 0.85, Formulation::Kkh1969},
    {"efficiency 1", 80, 480, 0.07, 1.0, Formulation::Kkh1969},
    {"superheated outlet", 10, 300, 1, 0.7, Formulation::Kkh1969},
    {"highest inlet", 190, 1300, 0.5, 0.6, Formulation::Kkh1969},
    {"supercritical inlet, IF97", 250, 600, 0.05, 0.9, Formulation::If97},
    {"compressed liquid inlet, IF97", 100, 150, 0.5, 0.8, Formulation::If97},
    {"efficiency 1, IF97", 100, 500, 0.1, 1.0, Formulation::If97},
};

DiagramData DataOf(const TurbineCase& c)
{
    IsobarCache isobars;
    return ExpansionDiagram(CalcTurbine(c.p1, c.t1, c.p2, c.efis, 1.0, 0.0, false, c.formulation), isobars);
}

const char* KindName(ChartKind kind) { return kind == ChartKind::EnthalpyEntropy ? "h-s" : "T-s"; }

const Label* FindLabel(const Scene& scene, const std::string& text)
{
    const auto found = std::ranges::find(scene.labels, text, &Label::text);
    return found == scene.labels.end() ? nullptr : &*found;
}

// The number that starts a label ("500 °C", "x = 0.90" after its prefix).
double LeadingNumber(std::string_view text)
{
    double value = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Every state on the zoomed chart, a visible margin from each edge; the
// zoom inside the whole chart, and a good deal smaller.
TEST(ChartZoom, HoldsEveryStateWithAMarginInsideTheWholeChart)
{
    for (const TurbineCase& c : kCases)
        for (const ChartKind kind : kKinds) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << KindName(kind));
            const DiagramData data = DataOf(c);
            const Scene zoom = BuildScene(data, kind, kWidth, kHeight);
            const Scene whole = BuildScene(data, kind, kWidth, kHeight, {}, {}, ChartRange::Whole);
            const Mapping& map = zoom.mapping;
            for (const ChartPoint& state : ExpansionStates(*data.expansion)) {
                const double s = state.s, y = VerticalValue(state, kind);
                const double sMargin = 0.03 * (map.s.max - map.s.min), yMargin = 0.03 * (map.y.max - map.y.min);
                EXPECT_GT(s, map.s.min + sMargin) << s;
                EXPECT_LT(s, map.s.max - sMargin) << s;
                EXPECT_GT(y, map.y.min + yMargin) << y;
                EXPECT_LT(y, map.y.max - yMargin) << y;
            }
            const Mapping& all = whole.mapping;
            EXPECT_GE(map.s.min, all.s.min);
            EXPECT_LE(map.s.max, all.s.max);
            EXPECT_GE(map.y.min, all.y.min);
            EXPECT_LE(map.y.max, all.y.max);
            EXPECT_LT(map.s.max - map.s.min, 0.5 * (all.s.max - all.s.min));
            // Round ticks, inside the plot.
            for (const Axis* axis : {&map.s, &map.y}) {
                ASSERT_GE(axis->ticks.size(), 3u);
                const double mantissa = axis->step / std::pow(10.0, std::floor(std::log10(axis->step)));
                EXPECT_TRUE(std::ranges::any_of(std::initializer_list<double>{1.0, 2.0, 2.5, 5.0},
                                                [&](double nice) { return std::fabs(mantissa - nice) < 1e-9; }))
                    << axis->step;
                for (const double tick : axis->ticks) {
                    EXPECT_NEAR(std::remainder(tick, axis->step), 0.0, 1e-9 * axis->step) << tick;
                    EXPECT_GE(tick, axis->min - 1e-9 * axis->step);
                    EXPECT_LE(tick, axis->max + 1e-9 * axis->step);
                }
            }
        }
}

// Before any calculation there is nothing to zoom to: the whole dome.
TEST(ChartZoom, TheDomeAloneIsTheWholeChart)
{
    IsothermCache isotherms;
    const ChartView view = MakeChartView(DomeDiagram(), ChartKind::EnthalpyEntropy, ChartRange::Expansion, {}, isotherms);
    EXPECT_EQ(view.range, ChartRange::Whole);
    EXPECT_TRUE(view.isotherms.empty());
    EXPECT_EQ(view.qualityStep, 0.1);
}

// Each line of constant quality: the mixture of that quality at each of its
// temperatures, inside the dome, by the saturated states of its formulation.
TEST(QualityLines, TheMixturesOfTheirQualityInsideTheDome)
{
    struct Saturation {
        Formulation formulation;
        std::pair<ChartPoint, ChartPoint> (*at)(double t);  // °C
    } formulations[] = {
        {Formulation::Kkh1969,
         [](double t) {
             double p = 0.0;
             steam::PsatResidual(t, 0.0, p);
             const steam::SaturatedStates pair = steam::SaturationAt(p);
             return std::pair{ToChartPoint(pair.liquid), ToChartPoint(pair.vapour)};
         }},
        {Formulation::If97,
         [](double t) {
             const if97::SaturatedPair pair = if97::SaturatedAt(if97::SaturationPressure(t + 273.15));
             return std::pair{ChartPoint{pair.liquid.s, pair.liquid.h, t}, ChartPoint{pair.vapour.s, pair.vapour.h, t}};
         }},
    };
    for (const Saturation& f : formulations) {
        SCOPED_TRACE(FormulationName(f.formulation));
        const SaturationDome& dome = DomeDiagram(f.formulation).dome;
        for (const double x : {0.05, 0.5, 0.95}) {
            const QualityLine line = ComputeQualityLine(dome, x);
            ASSERT_GT(line.curve.size(), 50u);
            // Every tenth point, above the lowest pressure (whose temperature
            // gives back a pressure a rounding below it) and away from the
            // critical point, where the branches come from the equation of state.
            for (std::size_t i = 1; i + 10 < line.curve.size(); i += 10) {
                const ChartPoint& point = line.curve[i];
                if (point.t > 360.0)
                    break;
                const auto [liquid, vapour] = f.at(point.t);
                EXPECT_GT(point.s, liquid.s);
                EXPECT_LT(point.s, vapour.s);
                EXPECT_NEAR(point.s, liquid.s + x * (vapour.s - liquid.s), 1e-6 * vapour.s) << x << " at " << point.t;
                EXPECT_NEAR(point.h, liquid.h + x * (vapour.h - liquid.h), 1e-6 * vapour.h) << x << " at " << point.t;
            }
            EXPECT_EQ(line.curve.back().t, dome.critical.t);
        }
    }
}

// Every 0.05 where the zoom spreads them, every 0.1 on the whole chart;
// each labelled with its quality in the separator.
TEST(QualityLines, StepChosenByTheZoomAndLabelled)
{
    const DiagramData data = DataOf(kCases[0]);
    IsothermCache isotherms;
    for (const ChartKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        const ChartView zoom = MakeChartView(data, kind, ChartRange::Expansion, {}, isotherms);
        const ChartView whole = MakeChartView(data, kind, ChartRange::Whole, {}, isotherms);
        EXPECT_EQ(zoom.qualityStep, 0.05);
        EXPECT_EQ(whole.qualityStep, 0.1);
        EXPECT_EQ(whole.quality.size(), 9u);  // 0.1 to 0.9
        // The zoom keeps the lines it shows, each a multiple of its step.
        ASSERT_GE(zoom.quality.size(), 3u);
        for (const QualityLine& line : zoom.quality)
            EXPECT_NEAR(std::remainder(line.x, 0.05), 0.0, 1e-12) << line.x;
        // The outlet's quality, 0.8 and some, lies between the 0.80 and 0.85 lines.
        const Scene scene = BuildScene(data, zoom, kWidth, kHeight, {1.0, ','});
        for (const char* text : {"x = 0,80", "x = 0,85", "x = 0,90"})
            EXPECT_NE(FindLabel(scene, text), nullptr) << text;
    }
}

// An isotherm leaves the saturated vapour at its temperature and passes
// through the states at it.
TEST(Isotherms, FromTheSaturatedVapourThroughTheStatesAtTheirTemperature)
{
    for (const Formulation formulation : {Formulation::Kkh1969, Formulation::If97}) {
        SCOPED_TRACE(FormulationName(formulation));
        const TTurbineResult r = CalcTurbine(80, 480, 10, 0.85, 1.0, 0.0, false, formulation);
        for (const steam::TSteamState* state : {&r.Estado1, &r.Estado2}) {
            const Isotherm isotherm = ComputeIsotherm(state->t(), formulation);
            ASSERT_GT(isotherm.curve.size(), 30u);
            const auto above = std::ranges::find_if(isotherm.curve, [&](const ChartPoint& p) { return p.s >= state->s(); });
            ASSERT_TRUE(above != isotherm.curve.begin() && above != isotherm.curve.end());
            const ChartPoint& a = *(above - 1);
            const ChartPoint& b = *above;
            EXPECT_NEAR(a.h + (state->s() - a.s) / (b.s - a.s) * (b.h - a.h), state->h(), 2e-3 * state->h());
            for (std::size_t i = 1; i < isotherm.curve.size(); ++i)
                ASSERT_GT(isotherm.curve[i].s, isotherm.curve[i - 1].s) << i;
        }
        // Below the critical temperature the line starts on the dome.
        const Isotherm cool = ComputeIsotherm(200, formulation);
        const ChartPoint vapour = formulation == Formulation::If97
                                      ? ChartPoint{if97::SaturatedAt(if97::SaturationPressure(473.15)).vapour.s, 0, 0}
                                      : ToChartPoint(steam::SaturationAt(1.5549).vapour);
        EXPECT_NEAR(cool.curve.front().s, vapour.s, 2e-3);
    }
}

// Round temperatures of the chosen unit, on the zoomed h–s chart only,
// written in that unit.
TEST(Isotherms, LabelledAtRoundValuesInTheUnits)
{
    struct Case {
        const char* preset;
        const char* unit;
    } cases[] = {{"bar", "°C"}, {"si", "K"}, {"us", "°F"}};
    const DiagramData data = DataOf(kCases[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const UnitSystem units = *UnitPresetNamed(c.preset);
        const std::string suffix = std::string(" ") + c.unit;
        IsothermCache isotherms;
        const ChartView view = MakeChartView(data, ChartKind::EnthalpyEntropy, ChartRange::Expansion, units, isotherms);
        ASSERT_GE(view.isotherms.size(), 3u);
        const Scene scene = BuildScene(data, view, kWidth, kHeight, {}, units);
        std::vector<double> labelled;
        for (const Label& label : scene.labels)
            if (label.text.ends_with(suffix) && label.text.find('(') == std::string::npos)
                labelled.push_back(LeadingNumber(label.text));
        ASSERT_GE(labelled.size(), 3u);
        for (const double t : labelled) {
            EXPECT_NEAR(std::remainder(t, view.isothermStep), 0.0, 1e-9) << t;
            EXPECT_TRUE(std::ranges::any_of(view.isotherms, [&](const Isotherm& i) { return i.t == t; })) << t;
        }
        EXPECT_TRUE(view.isothermStep == 50 || view.isothermStep == 100 || view.isothermStep == 200)
            << view.isothermStep;
        // The whole chart and the T–s chart draw none.
        for (const ChartView& other :
             {MakeChartView(data, ChartKind::EnthalpyEntropy, ChartRange::Whole, units, isotherms),
              MakeChartView(data, ChartKind::TemperatureEntropy, ChartRange::Expansion, units, isotherms)})
            EXPECT_TRUE(other.isotherms.empty());
    }
}

// The isobar of each pressure of the expansion, labelled with its value.
TEST(ChartIsobars, OneForEveryPressureLabelledInTheUnits)
{
    const DiagramData data = DataOf(kCases[0]);
    ASSERT_EQ(data.isobars.size(), 2u);
    struct Case {
        const char* preset;
        const char* p1;
        const char* p2;
    } cases[] = {{"bar", "80 bar", "0.07 bar"}, {"si", "8000 kPa", "7 kPa"}, {"us", "1160.3 psia", "1.0153 psia"}};
    for (const ChartKind kind : kKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << KindName(kind) << ", " << c.preset);
            const Scene scene = BuildScene(data, kind, kWidth, kHeight, {}, *UnitPresetNamed(c.preset));
            EXPECT_NE(FindLabel(scene, c.p1), nullptr);
            EXPECT_NE(FindLabel(scene, c.p2), nullptr);
        }
}

// No two labels overlap: the states' names (also where 2s is 2), the
// lines' values, the legend, the ticks and titles; in both languages,
// with either separator, zoomed or whole.
TEST(ChartLabels, NoTwoOverlap)
{
    for (const Language language : kLanguages)
        for (const TurbineCase& c : kCases)
            for (const ChartKind kind : kKinds)
                for (const ChartRange range : {ChartRange::Expansion, ChartRange::Whole}) {
                    SCOPED_TRACE(testing::Message() << LanguageCode(language) << ", " << c.name << ", "
                                                    << KindName(kind) << (range == ChartRange::Whole ? ", whole" : ""));
                    const LanguageScope scope(language);
                    const Scene scene = BuildScene(DataOf(c), kind, kWidth, kHeight, {1.0, ','}, {}, range);
                    for (const char* name : {"1", "2s", "2"})
                        ASSERT_NE(FindLabel(scene, name), nullptr) << name;
                    for (std::size_t i = 0; i < scene.labels.size(); ++i)
                        for (std::size_t j = i + 1; j < scene.labels.size(); ++j)
                            EXPECT_FALSE(Overlap(LabelBox(scene.labels[i]), LabelBox(scene.labels[j])))
                                << scene.labels[i].text << " and " << scene.labels[j].text;
                }
}

TEST(ChartLabels, BoxesAsTheTextIsAnchored)
{
    struct Case {
        Label label;
        Box box;
    } cases[] = {
        // "10": two digits of 0.64 em at 10 px; the line box 1.164 em.
        {{{100, 50}, "10", 10, 0, HAnchor::Start, VAnchor::Top, false}, {100, 50, 112.8, 61.64}},
        {{{100, 50}, "10", 10, 0, HAnchor::End, VAnchor::Bottom, false}, {87.2, 38.36, 100, 50}},
        {{{100, 50}, "10", 10, 0, HAnchor::Middle, VAnchor::Middle, false}, {93.6, 44.18, 106.4, 55.82}},
        // Read upwards, turned about its anchor: the text runs up from it.
        {{{100, 50}, "10", 10, 0, HAnchor::Start, VAnchor::Top, true}, {100, 37.2, 111.64, 50}},
        // A character of two bytes is one glyph.
        {{{0, 0}, "°C", 10, 0, HAnchor::Start, VAnchor::Top, false}, {0, 0, 14.2, 11.64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.text);
        const Box box = LabelBox(c.label);
        EXPECT_NEAR(box.left, c.box.left, 1e-9);
        EXPECT_NEAR(box.top, c.box.top, 1e-9);
        EXPECT_NEAR(box.right, c.box.right, 1e-9);
        EXPECT_NEAR(box.bottom, c.box.bottom, 1e-9);
    }
}

// A two-section expansion built by hand, as a model of several sections
// gives it: HP 100 bar, 500 °C to 20 bar with an extraction there, reheat to
// 500 °C at 20 bar, LP to 0.1 bar.
class ConditionLine : public testing::Test {
protected:
    static constexpr Formulation kIf97 = Formulation::If97;

    static void SetUpTestSuite()
    {
        hp_ = CalcTurbine(100, 500, 20, 0.85, 1.0, 0.0, false, kIf97);
        lp_ = CalcTurbine(20, 500, 0.1, 0.88, 1.0, 0.0, false, kIf97);
        Expansion expansion{{SectionOf(hp_.Estado1, hp_.Estado2s, hp_.Estado2, kIf97),
                             SectionOf(lp_.Estado1, lp_.Estado2s, lp_.Estado2, kIf97)}};
        expansion.sections[0].extraction = true;
        expansion.sections[0].reheated = ToChartPoint(lp_.Estado1);
        static IsobarCache isobars;
        data_ = ExpansionDiagram(expansion, kIf97, isobars);
    }

    static inline TTurbineResult hp_, lp_;
    static inline DiagramData data_;
};

TEST_F(ConditionLine, EveryPressureHasItsIsobar)
{
    ASSERT_EQ(data_.isobars.size(), 3u);
    EXPECT_EQ(data_.isobars[0].p, 10.0);  // MPa: the inlet's first,
    EXPECT_EQ(data_.isobars[1].p, 2.0);
    EXPECT_EQ(data_.isobars[2].p, 0.01);  // the exhaust's last
    for (const ChartKind kind : kKinds) {
        const Scene scene = BuildScene(data_, kind, kWidth, kHeight);
        for (const char* text : {"100 bar", "20 bar", "0.1 bar", "p1 = 100 bar", "p2 = 0.1 bar"})
            EXPECT_NE(FindLabel(scene, text), nullptr) << KindName(kind) << ": " << text;
    }
}

TEST_F(ConditionLine, StatesNumberedAlongTheLineWithTheReheatAndTheExtraction)
{
    for (const ChartKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        const Scene scene = BuildScene(data_, kind, kWidth, kHeight);
        const Mapping& map = scene.mapping;
        const auto pixel = [&](const steam::TSteamState& state) {
            return map.ToPixel(state.s(), kind == ChartKind::EnthalpyEntropy ? state.h() : state.t());
        };
        const auto near = [](Pixel a, Pixel b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-6; };
        struct Named {
            const char* name;
            const steam::TSteamState* state;
        } states[] = {{"1", &hp_.Estado1}, {"2s", &hp_.Estado2s}, {"2", &hp_.Estado2},
                      {"3", &lp_.Estado1}, {"4s", &lp_.Estado2s}, {"4", &lp_.Estado2}};
        for (const Named& named : states) {
            const Pixel at = pixel(*named.state);
            EXPECT_TRUE(std::ranges::any_of(scene.markers, [&](const Marker& m) { return m.ring == 0 && near(m.centre, at); }))
                << named.name;
            const Label* label = FindLabel(scene, named.name);
            ASSERT_NE(label, nullptr) << named.name;
            EXPECT_LT(std::hypot(label->at.x - at.x, label->at.y - at.y), 15.0) << named.name;
        }
        EXPECT_EQ(std::ranges::count(scene.markers, 0.0, &Marker::ring), 6);
        // The extraction's ring about 2 (and the legend's sample).
        EXPECT_TRUE(std::ranges::any_of(scene.markers, [&](const Marker& m) {
            return m.ring > 0 && near(m.centre, pixel(hp_.Estado2));
        }));
        // Each section's isentropic and actual expansion, straight.
        const auto joins = [&](Pixel a, Pixel b) {
            return std::ranges::any_of(scene.lines, [&](const Polyline& line) {
                return line.points.size() == 2 && near(line.points.front(), a) && near(line.points.back(), b);
            });
        };
        EXPECT_TRUE(joins(pixel(hp_.Estado1), pixel(hp_.Estado2s)));
        EXPECT_TRUE(joins(pixel(hp_.Estado1), pixel(hp_.Estado2)));
        EXPECT_TRUE(joins(pixel(lp_.Estado1), pixel(lp_.Estado2s)));
        EXPECT_TRUE(joins(pixel(lp_.Estado1), pixel(lp_.Estado2)));
        // The reheat from 2 to 3 along the isobar of 20 bar: every point
        // between them on the temperature the IF97 state at 20 bar has there.
        const auto reheat = std::ranges::find_if(scene.lines, [&](const Polyline& line) {
            return line.points.size() > 2 && near(line.points.front(), pixel(hp_.Estado2)) &&
                   near(line.points.back(), pixel(lp_.Estado1));
        });
        ASSERT_NE(reheat, scene.lines.end());
        for (std::size_t i = 1; i + 1 < reheat->points.size(); ++i) {
            const double s = map.EntropyAt(reheat->points[i].x), y = map.VerticalAt(reheat->points[i].y);
            ASSERT_GT(reheat->points[i].x, reheat->points[i - 1].x);
            if (kind == ChartKind::TemperatureEntropy) {
                EXPECT_NEAR(if97::FromPT(2.0, y + 273.15).s, s, 1e-6) << i;
            }
        }
    }
}

TEST_F(ConditionLine, LegendNamesTheReheatAndTheExtractionInEitherLanguage)
{
    struct Case {
        Language language;
        std::vector<std::string> texts;
    } cases[] = {
        {Language::Portuguese, {"Pressões intermediárias", "Expansões isentrópicas", "Linha de expansão real",
                                "Reaquecimento", "Extração"}},
        {Language::English, {"Intermediate pressures", "Isentropic expansions", "Actual condition line", "Reheat",
                             "Extraction"}},
    };
    for (const Case& c : cases) {
        const LanguageScope scope(c.language);
        const Scene scene = BuildScene(data_, ChartKind::EnthalpyEntropy, kWidth, kHeight);
        for (const std::string& text : c.texts)
            EXPECT_NE(FindLabel(scene, text), nullptr) << text;
        EXPECT_EQ(FindLabel(scene, "1–2 real"), nullptr);
    }
}

// The view is made once: its lines do not depend on the size drawn, so
// each drawing of it only maps them.
TEST_F(ConditionLine, OneViewDrawsEverySize)
{
    IsothermCache isotherms;
    const ChartView view = MakeChartView(data_, ChartKind::EnthalpyEntropy, ChartRange::Expansion, {}, isotherms);
    const Scene small = BuildScene(data_, view, 600, 400);
    const Scene large = BuildScene(data_, view, 1920, 1080);
    EXPECT_EQ(small.markers.size(), large.markers.size());
    const Scene fresh = BuildScene(data_, ChartKind::EnthalpyEntropy, 1920, 1080);
    EXPECT_EQ(large.lines.size(), fresh.lines.size());
    EXPECT_EQ(large.labels.size(), fresh.labels.size());
}

}  // namespace
}  // namespace quorix
