// Deviation of the property library from IAPWS-95 and IAPWS-IF97 over 0.01 to
// 190 bar and 1 to 1300 °C, and along the saturation line. The reference values
// are in tests/data/iapws_reference.csv (tools/accuracy_reference.py).
//
// The 1969 equation puts the zero of u and s near, not exactly at, the
// triple-point liquid, where IAPWS-95 puts it; h and s are compared as
// differences from that state, evaluated in each formulation.
//
// QUORIX_ACCURACY_DEVIATIONS=<file> writes every deviation for the plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/units/units.h"
#include "steam/dtvp03.h"

namespace steam {
namespace {

using quorix::kBarPerMPa;

struct Row {
    std::string kind;         // liquid, vapour, supercritical (to 800 °C), hot (above), reference,
                              // saturation, turbine_inlet, turbine_outlet
    std::string formulation;  // IAPWS-95 or IAPWS-IF97
    double pBar, tC;          // bar, °C (saturation rows: the saturation temperature)
    double v, h, s;           // dm3/kg, kJ/kg, kJ/(kg K)
};

// A number of the file, read independently of the C locale; NaN when empty.
double Field(const std::string& text)
{
    double value = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<Row> LoadReference()
{
    std::ifstream in(QUORIX_IAPWS_REFERENCE);
    std::vector<Row> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (std::exchange(header, false))
            continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');)
            f.push_back(cell);
        f.resize(7);
        rows.push_back({f[0], f[1], Field(f[2]), Field(f[3]), Field(f[4]), Field(f[5]), Field(f[6])});
    }
    return rows;
}

const std::vector<Row>& Reference()
{
    static const std::vector<Row> rows = LoadReference();
    return rows;
}

const Row& FindRow(const std::string& kind, const std::string& formulation)
{
    for (const Row& r : Reference())
        if (r.kind == kind && r.formulation == formulation)
            return r;
    throw std::runtime_error("no " + kind + " row for " + formulation);
}

// The isentropic expansion from the inlet at p1 and t1: its turbine_inlet
// row and the turbine_outlet row that follows it.
struct Expansion {
    const Row* inlet;
    const Row* outlet;
};

Expansion FindExpansion(const std::string& formulation, double p1, double t1)
{
    const std::vector<Row>& rows = Reference();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const Row& r = rows[i];
        if (r.kind == "turbine_inlet" && r.formulation == formulation && r.pBar == p1 && r.tC == t1 &&
            rows[i + 1].kind == "turbine_outlet")
            return {&r, &rows[i + 1]};
    }
    throw std::runtime_error("no expansion from " + std::to_string(p1) + " bar for " + formulation);
}

struct Evaluated {
    int region;
    TSteamState state;
};

// Mode 1 (temperature) or 3 (entropy) at pBar.
Evaluated Evaluate(int mode, double pBar, double value)
{
    Evaluated e{0, GivenState(mode, pBar / kBarPerMPa, value)};
    CalcState(mode, e.region, e.state);
    return e;
}

Evaluated AtPressureAndTemperature(double pBar, double tC) { return Evaluate(kModeTemperature, pBar, tC); }
Evaluated AtPressureAndEntropy(double pBar, double s) { return Evaluate(kModeEntropy, pBar, s); }

double SaturationTemperature(double pBar)
{
    double t = kSatTempStart;
    TsatP(kTsatLimit, t, pBar / kBarPerMPa, kTsatTolerance);
    return t;
}

// The product's h and s minus the reference's, both at the triple-point liquid.
struct ZeroOffset {
    double h, s;
};

ZeroOffset OffsetOf(const std::string& formulation)
{
    const Row& ref = FindRow("reference", formulation);
    const TSteamState mine = AtPressureAndTemperature(ref.pBar, ref.tC).state;
    return {mine.h() - ref.h, mine.s() - ref.s};
}

enum class Quantity { Volume, Enthalpy, Entropy, SaturationTemperature };

const char* QuantityName(Quantity q)
{
    switch (q) {
    case Quantity::Volume: return "v (relative)";
    case Quantity::Enthalpy: return "h (kJ/kg)";
    case Quantity::Entropy: return "s (kJ/(kg K))";
    default: return "Tsat (K)";
    }
}

struct Deviation {
    const Row* row;
    Quantity quantity;
    double value;  // product minus reference
};

struct Measurement {
    std::vector<Deviation> deviations;
    std::vector<std::string> regionMismatches;
};

int ExpectedRegion(const std::string& kind)
{
    if (kind == "liquid") return kCompressedLiquid;
    if (kind == "vapour") return kSuperheatedVapour;
    if (kind == "supercritical" || kind == "hot") return kSupercritical;
    return 0;  // not a single-phase state
}

Measurement Measure()
{
    Measurement m;
    std::map<std::string, ZeroOffset> offsets;
    for (const Row& r : Reference()) {
        if (r.kind == "saturation") {
            m.deviations.push_back({&r, Quantity::SaturationTemperature, SaturationTemperature(r.pBar) - r.tC});
            continue;
        }
        const int expected = ExpectedRegion(r.kind);
        if (expected == 0)
            continue;
        if (!offsets.contains(r.formulation))
            offsets[r.formulation] = OffsetOf(r.formulation);
        const ZeroOffset zero = offsets[r.formulation];
        const Evaluated e = AtPressureAndTemperature(r.pBar, r.tC);
        if (e.region != expected)
            m.regionMismatches.push_back(r.kind + " at " + std::to_string(r.pBar) + " bar, " +
                                         std::to_string(r.tC) + " °C: region " + std::to_string(e.region));
        m.deviations.push_back({&r, Quantity::Volume, e.state.v() / r.v - 1.0});
        m.deviations.push_back({&r, Quantity::Enthalpy, e.state.h() - zero.h - r.h});
        m.deviations.push_back({&r, Quantity::Entropy, e.state.s() - zero.s - r.s});
    }
    return m;
}

struct Summary {
    double max = 0.0;     // largest |deviation|
    double median = 0.0;  // of |deviation|
    const Deviation* worst = nullptr;
    int count = 0;
};

using GroupKey = std::tuple<std::string, std::string, Quantity>;  // formulation, kind, quantity

std::map<GroupKey, Summary> Summarise(const Measurement& m)
{
    std::map<GroupKey, std::vector<const Deviation*>> groups;
    for (const Deviation& d : m.deviations)
        groups[{d.row->formulation, d.row->kind, d.quantity}].push_back(&d);
    std::map<GroupKey, Summary> result;
    for (auto& [key, list] : groups) {
        std::vector<double> sizes;
        Summary s;
        for (const Deviation* d : list) {
            sizes.push_back(std::fabs(d->value));
            if (!s.worst || std::fabs(d->value) > s.max) {
                s.max = std::fabs(d->value);
                s.worst = d;
            }
        }
        std::sort(sizes.begin(), sizes.end());
        const std::size_t n = sizes.size();
        s.median = n % 2 ? sizes[n / 2] : 0.5 * (sizes[n / 2 - 1] + sizes[n / 2]);
        s.count = static_cast<int>(n);
        result[key] = s;
    }
    return result;
}

void PrintTable(const std::map<GroupKey, Summary>& summary)
{
    std::printf("| against | region | quantity | points | max | median | worst at |\n");
    for (const auto& [key, s] : summary) {
        const auto& [formulation, kind, quantity] = key;
        std::printf("| %s | %s | %s | %d | %+.5g | %.5g | %g bar, %g °C |\n", formulation.c_str(), kind.c_str(),
                    QuantityName(quantity), s.count, s.worst->value, s.median, s.worst->row->pBar,
                    s.worst->row->tC);
    }
}

void WriteDeviations(const Measurement& m, const char* path)
{
    std::ofstream out(path);
    out << "formulation,kind,p_bar,t_C,dv_rel,dh,ds,dtsat\n";
    // One line per reference row; the quantities of a row follow one another.
    for (std::size_t i = 0; i < m.deviations.size();) {
        const Row* row = m.deviations[i].row;
        std::map<Quantity, double> values;
        for (; i < m.deviations.size() && m.deviations[i].row == row; ++i)
            values[m.deviations[i].quantity] = m.deviations[i].value;
        const auto cell = [&](Quantity q) {
            std::ostringstream text;
            if (values.contains(q))
                text << std::setprecision(10) << values[q];
            return text.str();
        };
        out << row->formulation << ',' << row->kind << ',' << row->pBar << ',' << row->tC << ','
            << cell(Quantity::Volume) << ',' << cell(Quantity::Enthalpy) << ',' << cell(Quantity::Entropy)
            << ',' << cell(Quantity::SaturationTemperature) << '\n';
    }
}

// The measured figures (those of docs/accuracy.md): the largest and the median
// |product - reference| of each group, to five digits. Each must come out within
// kFigureTolerance of its figure: a deviation that grows past it, or shrinks
// below it, means that a coefficient or constant changed. Re-measure, and
// update the figures and the docs, only when that change is meant.
constexpr double kFigureTolerance = 2e-4;  // relative

struct Figure {
    const char* formulation;
    const char* kind;
    Quantity quantity;
    double max, median;  // volume relative, h kJ/kg, s kJ/(kg K), Tsat K
};

constexpr Figure kFigures[] = {
    // clang-format off
    {"IAPWS-95",   "liquid",        Quantity::Volume,   0.0017015, 5.0903e-05},
    {"IAPWS-95",   "liquid",        Quantity::Enthalpy, 1.2387, 0.059228},
    {"IAPWS-95",   "liquid",        Quantity::Entropy,  0.0022501, 0.00018524},
    {"IAPWS-95",   "vapour",        Quantity::Volume,   0.0012937, 3.2397e-05},
    {"IAPWS-95",   "vapour",        Quantity::Enthalpy, 1.4736, 0.22485},
    {"IAPWS-95",   "vapour",        Quantity::Entropy,  0.0031936, 0.0013953},
    {"IAPWS-95",   "supercritical", Quantity::Volume,   0.0020209, 2.0099e-05},
    {"IAPWS-95",   "supercritical", Quantity::Enthalpy, 2.892, 0.79413},
    {"IAPWS-95",   "supercritical", Quantity::Entropy,  0.0044601, 0.0022079},
    {"IAPWS-95",   "saturation",    Quantity::SaturationTemperature, 0.085333, 0.021082},
    {"IAPWS-95",   "hot",           Quantity::Volume,   0.0018282, 3.1048e-05},
    {"IAPWS-95",   "hot",           Quantity::Enthalpy, 16.904, 2.5237},
    {"IAPWS-95",   "hot",           Quantity::Entropy,  0.012848, 0.0038028},
    {"IAPWS-IF97", "liquid",        Quantity::Volume,   0.00145, 4.9004e-05},
    {"IAPWS-IF97", "liquid",        Quantity::Enthalpy, 1.168, 0.043913},
    {"IAPWS-IF97", "liquid",        Quantity::Entropy,  0.0020969, 0.00015103},
    {"IAPWS-IF97", "vapour",        Quantity::Volume,   0.0010331, 4.5302e-05},
    {"IAPWS-IF97", "vapour",        Quantity::Enthalpy, 1.403, 0.22762},
    {"IAPWS-IF97", "vapour",        Quantity::Entropy,  0.0030572, 0.0013655},
    {"IAPWS-IF97", "supercritical", Quantity::Volume,   0.001978, 3.513e-05},
    {"IAPWS-IF97", "supercritical", Quantity::Enthalpy, 2.9211, 0.76671},
    {"IAPWS-IF97", "supercritical", Quantity::Entropy,  0.004426, 0.0021279},
    {"IAPWS-IF97", "saturation",    Quantity::SaturationTemperature, 0.082609, 0.020978},
    {"IAPWS-IF97", "hot",           Quantity::Volume,   0.0018482, 4.6726e-05},
    {"IAPWS-IF97", "hot",           Quantity::Enthalpy, 16.871, 2.4533},
    {"IAPWS-IF97", "hot",           Quantity::Entropy,  0.012753, 0.0037123},
    // clang-format on
};

bool WithinFigure(double measured, double figure)
{
    return std::fabs(measured - figure) <= kFigureTolerance * std::fabs(figure);
}

const Figure* FigureOf(const GroupKey& key)
{
    const auto& [formulation, kind, quantity] = key;
    for (const Figure& f : kFigures)
        if (formulation == f.formulation && kind == f.kind && quantity == f.quantity)
            return &f;
    return nullptr;
}

TEST(Accuracy, ReferenceFileIsComplete)
{
    const std::vector<Row>& rows = Reference();
    ASSERT_GT(rows.size(), 1000u) << "cannot read " << QUORIX_IAPWS_REFERENCE;
    for (const char* f : {"IAPWS-95", "IAPWS-IF97"}) {
        for (const char* kind : {"reference", "liquid", "vapour", "supercritical", "hot", "saturation"})
            EXPECT_NO_THROW(FindRow(kind, f)) << kind << ' ' << f;
        for (const auto& [p1, t1] : {std::pair{80.0, 480.0}, std::pair{190.0, 1300.0}})
            EXPECT_NO_THROW(FindExpansion(f, p1, t1)) << p1 << " bar, " << t1 << " °C, " << f;
    }
}

TEST(Accuracy, EveryPointLiesInTheRegionOfTheReference)
{
    const Measurement m = Measure();
    for (const std::string& mismatch : m.regionMismatches)
        ADD_FAILURE() << mismatch;
}

TEST(Accuracy, DeviationsAreTheMeasuredFigures)
{
    const Measurement m = Measure();
    const std::map<GroupKey, Summary> summary = Summarise(m);
    PrintTable(summary);
    if (const char* path = std::getenv("QUORIX_ACCURACY_DEVIATIONS"))
        WriteDeviations(m, path);

    EXPECT_EQ(summary.size(), std::size(kFigures));
    for (const auto& [key, s] : summary) {
        SCOPED_TRACE(std::get<0>(key) + " " + std::get<1>(key) + " " + QuantityName(std::get<2>(key)));
        const Figure* figure = FigureOf(key);
        ASSERT_NE(figure, nullptr);
        EXPECT_PRED2(WithinFigure, s.max, figure->max)
            << "worst at " << s.worst->row->pBar << " bar, " << s.worst->row->tC << " °C";
        EXPECT_PRED2(WithinFigure, s.median, figure->median);
    }
}

// The zero of h and s: the product's values at the triple-point liquid of
// each formulation, minus that formulation's.
TEST(Accuracy, ZeroOfEnthalpyAndEntropyLiesJustAboveTheReferenceZero)
{
    struct Offset {
        const char* formulation;
        double h, s;  // kJ/kg, kJ/(kg K)
    } offsets[] = {{"IAPWS-95", 0.014596, 5.3531e-05}, {"IAPWS-IF97", 0.014596, 5.3592e-05}};
    for (const Offset& o : offsets) {
        const ZeroOffset measured = OffsetOf(o.formulation);
        std::printf("zero offset against %s: h %+.5g kJ/kg, s %+.5g kJ/(kg K)\n", o.formulation, measured.h,
                    measured.s);
        EXPECT_PRED2(WithinFigure, measured.h, o.h) << o.formulation;
        EXPECT_PRED2(WithinFigure, measured.s, o.s) << o.formulation;
    }
}

// The isentropic work from 80 bar, 480 °C to 0.07 bar (the turbine's
// reference case), and from the hottest inlet the window admits, 190 bar and
// 1300 °C, to 1 bar: product minus reference, kJ/kg.
TEST(Accuracy, IsentropicWorkOfTheTurbineCases)
{
    struct WorkFigure {
        const char* formulation;
        double p1, t1;  // bar, °C
        double difference;
    } figures[] = {
        {"IAPWS-95", 80.0, 480.0, -0.71516},
        {"IAPWS-IF97", 80.0, 480.0, -0.65798},
        {"IAPWS-95", 190.0, 1300.0, -10.576},
        {"IAPWS-IF97", 190.0, 1300.0, -10.570},
    };
    for (const WorkFigure& f : figures) {
        const auto [inletRow, outletRow] = FindExpansion(f.formulation, f.p1, f.t1);
        const Row& inlet = *inletRow;
        const Row& outlet = *outletRow;
        const TSteamState in = AtPressureAndTemperature(inlet.pBar, inlet.tC).state;
        const TSteamState out = AtPressureAndEntropy(outlet.pBar, in.s()).state;
        const double mine = in.h() - out.h(), theirs = inlet.h - outlet.h;
        std::printf("isentropic work %g bar, %g °C -> %g bar: h1 %.2f, s1 %.5f, h2s %.2f, t2s %.3f, "
                    "Wesp %.2f kJ/kg; %s h1 %.2f, s1 %.5f, h2s %.2f, t2s %.3f, Wesp %.2f kJ/kg; "
                    "difference %+.5g kJ/kg (%+.3f %%)\n",
                    inlet.pBar, inlet.tC, outlet.pBar, in.h(), in.s(), out.h(), out.t(), mine, f.formulation,
                    inlet.h, inlet.s, outlet.h, outlet.tC, theirs, mine - theirs, 100 * (mine / theirs - 1));
        EXPECT_PRED2(WithinFigure, mine - theirs, f.difference) << f.formulation;
    }
}

// The first column of the equation divides by (tau - tau_c + 1e-10), with
// tau = 1000/T: a pole 4e-8 K above the temperature where tau equals tau_c.
constexpr double kFirstColumnPoleC = 1000.0 / 1.544912 - 273.15;  // °C

// Largest disturbance of h (kJ/kg) at a distance from the pole, against the
// straight line through the states 0.01 K either side.
struct PoleBand {
    double distance;  // K
    double maxDisturbance;
};

constexpr PoleBand kPoleBands[] = {{1e-3, 0.047}, {1e-5, 4.85}};
constexpr double kPoleChordHalfWidth = 0.01;  // K
constexpr double kPolePressures[] = {0.1, 80.0, 190.0};  // bar

TEST(Accuracy, FirstColumnPoleDisturbsOnlyANarrowBand)
{
    for (double pBar : kPolePressures) {
        const double below = AtPressureAndTemperature(pBar, kFirstColumnPoleC - kPoleChordHalfWidth).state.h();
        const double above = AtPressureAndTemperature(pBar, kFirstColumnPoleC + kPoleChordHalfWidth).state.h();
        for (const PoleBand& band : kPoleBands)
            for (double sign : {-1.0, 1.0}) {
                const double d = sign * band.distance;
                const double chord = below + (above - below) * (d + kPoleChordHalfWidth) / (2 * kPoleChordHalfWidth);
                const double h = AtPressureAndTemperature(pBar, kFirstColumnPoleC + d).state.h();
                EXPECT_LE(std::fabs(h - chord), band.maxDisturbance) << pBar << " bar, " << d << " K from the pole";
            }
    }
}

}  // namespace
}  // namespace steam
