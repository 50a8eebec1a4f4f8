// The computer-program verification tables of the IAPWS releases: basic
// equations, saturation line, boundaries and every backward equation. The
// tables print nine significant digits, so the tolerance is 1e-8 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "if97/backward.h"
#include "if97/boundaries.h"
#include "if97/constants.h"
#include "if97/region1.h"
#include "if97/region2.h"
#include "if97/region3.h"
#include "if97/region4.h"
#include "if97/region5.h"

namespace {

// Relative tolerance for Near. A table value printed to nine significant digits can differ from
// the exact value by about one part in 1e8.
constexpr double kPrinted = 1e-8;  // nine significant digits

// The largest deviation of all values compared, printed at the end of the
// run for the accuracy page.
struct Worst {
    // The largest relative deviation so far and the pair that gave it. It stays 0 until some
    // deviation above 0 arrives.
    double deviation = 0.0;
    double actual = 0.0, expected = 0.0;
    // Count of values compared by Near, failed ones included.
    int values = 0;
};
// Shared by every test in this file: Near updates it, and the environment below prints it.
Worst gWorst;

class WorstDeviationReport : public ::testing::Environment {
public:
    // Runs once after all tests. It prints nothing if no comparison was made, for instance when a
    // filter ran none of these tests.
    void TearDown() override
    {
        if (gWorst.values > 0)
            std::printf("verification tables: %d values, largest relative deviation %.2g (%.10g against %.10g)\n",
                        gWorst.values, gWorst.deviation, gWorst.actual, gWorst.expected);
    }
};
// Registering during static initialisation adds the report before the tests run. gtest owns the
// environment, and the pointer is kept only so that the call has a place to go.
[[maybe_unused]] ::testing::Environment* const kReport =
    ::testing::AddGlobalTestEnvironment(new WorstDeviationReport);

::testing::AssertionResult Near(double actual, double expected)
{
    // Relative rather than absolute, so large values such as speeds of sound and small ones such
    // as volumes share kPrinted. Example: actual 100.0000005 against 100 gives 5e-9, which passes.
    const double deviation = std::abs(actual / expected - 1.0);
    ++gWorst.values;
    if (deviation > gWorst.deviation) gWorst = {deviation, actual, expected, gWorst.values};
    // A NaN result gives a NaN deviation. It fails this check and was never taken as worst above,
    // since both comparisons are false.
    if (deviation <= kPrinted) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", table " << expected << ", relative deviation "
                                         << deviation;
}

// Table rows: the point, then v, h, u, s, cp, w.
struct GibbsRow {
    // Fields follow the column order of the printed tables. The point is in MPa and K.
    double p, T, v, h, u, s, cp, w;
};

// At is any callable taking (p, T) and returning Properties. The region tests pass their At<kAll>
// instantiation.
template <class At>
void CheckGibbs(const GibbsRow& row, At at)
{
    // The trace adds the point to every failure inside; without it, the six checks would name only
    // the quantity.
    SCOPED_TRACE(::testing::Message() << "p = " << row.p << " MPa, T = " << row.T << " K");
    const if97::Properties r = at(row.p, row.T);
    EXPECT_TRUE(Near(r.v, row.v)) << "v";
    EXPECT_TRUE(Near(r.h, row.h)) << "h";
    EXPECT_TRUE(Near(r.u, row.u)) << "u";
    EXPECT_TRUE(Near(r.s, row.s)) << "s";
    EXPECT_TRUE(Near(r.cp, row.cp)) << "cp";
    EXPECT_TRUE(Near(r.w, row.w)) << "w";
}

TEST(Verification, Region1)
{
    const GibbsRow rows[] = {
        {3, 300, 0.100215168e-2, 0.115331273e3, 0.112324818e3, 0.392294792, 0.417301218e1, 0.150773921e4},
        {80, 300, 0.971180894e-3, 0.184142828e3, 0.106448356e3, 0.368563852, 0.401008987e1, 0.163469054e4},
        {3, 500, 0.120241800e-2, 0.975542239e3, 0.971934985e3, 0.258041912e1, 0.465580682e1, 0.124071337e4},
    };
    // Passing the kAll instantiation fixes the full detail level, so every property the row checks
    // is computed.
    for (const GibbsRow& row : rows) CheckGibbs(row, if97::region1::At<if97::Detail::kAll>);
}

TEST(Verification, Region2)
{
    const GibbsRow rows[] = {
        {0.0035, 300, 0.394913866e2, 0.254991145e4, 0.241169160e4, 0.852238967e1, 0.191300162e1, 0.427920172e3},
        {0.0035, 700, 0.923015898e2, 0.333568375e4, 0.301262819e4, 0.101749996e2, 0.208141274e1, 0.644289068e3},
        {30, 700, 0.542946619e-2, 0.263149474e4, 0.246861076e4, 0.517540298e1, 0.103505092e2, 0.480386523e3},
    };
    for (const GibbsRow& row : rows) CheckGibbs(row, if97::region2::At<if97::Detail::kAll>);
}

TEST(Verification, Region5)
{
    const GibbsRow rows[] = {
        {0.5, 1500, 0.138455090e1, 0.521976855e4, 0.452749310e4, 0.965408875e1, 0.261609445e1, 0.917068690e3},
        {30, 1500, 0.230761299e-1, 0.516723514e4, 0.447495124e4, 0.772970133e1, 0.272724317e1, 0.928548002e3},
        {30, 2000, 0.311385219e-1, 0.657122604e4, 0.563707038e4, 0.853640523e1, 0.288569882e1, 0.106736948e4},
    };
    for (const GibbsRow& row : rows) CheckGibbs(row, if97::region5::At<if97::Detail::kAll>);
}

// The lower-detail evaluations must give the same state as the full one.
TEST(Verification, DetailLevelsAgree)
{
    using if97::Detail;
    // A region 2 point. The equality checks below demand that lower detail levels give exactly the
    // same values as kAll, not just close ones.
    const double p = 8.0, T = 753.15;
    const if97::Properties all = if97::region2::At<Detail::kAll>(p, T);
    const if97::Properties state = if97::region2::At<Detail::kState>(p, T);
    const if97::Properties heat = if97::region2::At<Detail::kHeat>(p, T);
    EXPECT_EQ(state.h, all.h);
    EXPECT_EQ(state.s, all.s);
    EXPECT_EQ(state.v, all.v);
    // At kHeat only cp is compared with the full evaluation.
    EXPECT_EQ(heat.cp, all.cp);
    // Region 1 is checked only for h at kState.
    const if97::Properties liquid = if97::region1::At<Detail::kState>(3.0, 300.0);
    EXPECT_EQ(liquid.h, if97::region1::At<Detail::kAll>(3.0, 300.0).h);
}

// Region 3 is evaluated from density and temperature, so its rows give rho and T and list p among
// the results.
TEST(Verification, Region3)
{
    struct Row {
        double rho, T, p, h, u, s, cp, w;
    };
    const Row rows[] = {
        {500, 650, 0.255837018e2, 0.186343019e4, 0.181226279e4, 0.405427273e1, 0.138935717e2, 0.502005554e3},
        {200, 650, 0.222930643e2, 0.237512401e4, 0.226365868e4, 0.485438792e1, 0.446579342e2, 0.383444594e3},
        {500, 750, 0.783095639e2, 0.225868845e4, 0.210206932e4, 0.446971906e1, 0.634165359e1, 0.760696041e3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "rho = " << row.rho << " kg/m3, T = " << row.T << " K");
        const if97::Properties r = if97::region3::At(row.rho, row.T);
        // Pressure is taken from Evaluate, while the other properties come from At.
        EXPECT_TRUE(Near(if97::region3::Evaluate(row.rho, row.T).p, row.p)) << "p";
        EXPECT_TRUE(Near(r.h, row.h)) << "h";
        EXPECT_TRUE(Near(r.u, row.u)) << "u";
        EXPECT_TRUE(Near(r.s, row.s)) << "s";
        EXPECT_TRUE(Near(r.cp, row.cp)) << "cp";
        EXPECT_TRUE(Near(r.w, row.w)) << "w";
    }
}

TEST(Verification, SaturationLine)
{
    const double pressures[][2] = {{300, 0.353658941e-2}, {500, 0.263889776e1}, {600, 0.123443146e2}};
    // Each pair binds as T then p, with T in K and p in MPa.
    for (const auto& [T, p] : pressures) EXPECT_TRUE(Near(if97::region4::SaturationPressure(T), p)) << T;
    const double temperatures[][2] = {{0.1, 0.372755919e3}, {1, 0.453035632e3}, {10, 0.584149488e3}};
    // The reverse direction: p in MPa to T in K.
    for (const auto& [p, T] : temperatures) EXPECT_TRUE(Near(if97::region4::SaturationTemperature(p), T)) << p;
}

TEST(Verification, Boundaries)
{
    // B23 is checked both ways with the same table pair, so the two functions must invert each
    // other at this point.
    EXPECT_TRUE(Near(if97::boundary::PressureB23(0.62315e3), 0.165291643e2));
    EXPECT_TRUE(Near(if97::boundary::TemperatureB23(0.165291643e2), 0.62315e3));
    // The 2b/2c boundary likewise in both directions: h near 3516 kJ/kg against p of 100 MPa.
    EXPECT_TRUE(Near(if97::boundary::PressureB2bc(0.3516004323e4), 0.1e3));
    EXPECT_TRUE(Near(if97::boundary::EnthalpyB2bc(0.1e3), 0.3516004323e4));
    // The 3a/3b boundary enthalpy at 25 MPa.
    EXPECT_TRUE(Near(if97::boundary::EnthalpyB3ab(25.0), 0.2095936454e4));
    // The region 1/3 pressure constant is the saturation pressure at 623.15 K.
    EXPECT_NEAR(if97::kP13, if97::region4::SaturationPressure(if97::kT13), 1e-12);
}

struct BackwardRow {
    // Each backward function takes p and one given quantity and returns T or v, so a single table
    // covers them all.
    double (*f)(double, double);
    const char* name;
    // given is h in kJ/kg or s in kJ/(kg K), depending on the function. expected is T in K or v in
    // m3/kg.
    double p, given, expected;
};

TEST(Verification, BackwardEquations)
{
    using namespace if97::backward;
    const BackwardRow rows[] = {
        {T1PH, "T1(p,h)", 3, 500, 0.391798509e3},
        {T1PH, "T1(p,h)", 80, 500, 0.378108626e3},
        {T1PH, "T1(p,h)", 80, 1500, 0.611041229e3},
        {T1PS, "T1(p,s)", 3, 0.5, 0.307842258e3},
        {T1PS, "T1(p,s)", 80, 0.5, 0.309979785e3},
        {T1PS, "T1(p,s)", 80, 3, 0.565899909e3},
        {T2aPH, "T2a(p,h)", 0.001, 3000, 0.534433241e3},
        {T2aPH, "T2a(p,h)", 3, 3000, 0.575373370e3},
        {T2aPH, "T2a(p,h)", 3, 4000, 0.101077577e4},
        {T2bPH, "T2b(p,h)", 5, 3500, 0.801299102e3},
        {T2bPH, "T2b(p,h)", 5, 4000, 0.101531583e4},
        {T2bPH, "T2b(p,h)", 25, 3500, 0.875279054e3},
        {T2cPH, "T2c(p,h)", 40, 2700, 0.743056411e3},
        {T2cPH, "T2c(p,h)", 60, 2700, 0.791137067e3},
        {T2cPH, "T2c(p,h)", 60, 3200, 0.882756860e3},
        {T2aPS, "T2a(p,s)", 0.1, 7.5, 0.399517097e3},
        {T2aPS, "T2a(p,s)", 0.1, 8, 0.514127081e3},
        {T2aPS, "T2a(p,s)", 2.5, 8, 0.103984917e4},
        {T2bPS, "T2b(p,s)", 8, 6, 0.600484040e3},
        {T2bPS, "T2b(p,s)", 8, 7.5, 0.106495556e4},
        {T2bPS, "T2b(p,s)", 90, 6, 0.103801126e4},
        {T2cPS, "T2c(p,s)", 20, 5.75, 0.697992849e3},
        {T2cPS, "T2c(p,s)", 80, 5.25, 0.854011484e3},
        {T2cPS, "T2c(p,s)", 80, 5.75, 0.949017998e3},
        {T3aPH, "T3a(p,h)", 20, 1700, 0.6293083892e3},
        {T3aPH, "T3a(p,h)", 50, 2000, 0.6905718338e3},
        {T3aPH, "T3a(p,h)", 100, 2100, 0.7336163014e3},
        {T3bPH, "T3b(p,h)", 20, 2500, 0.6418418053e3},
        {T3bPH, "T3b(p,h)", 50, 2400, 0.7351848618e3},
        {T3bPH, "T3b(p,h)", 100, 2700, 0.8420460876e3},
        {V3aPH, "v3a(p,h)", 20, 1700, 0.1749903962e-2},
        {V3aPH, "v3a(p,h)", 50, 2000, 0.1908139035e-2},
        {V3aPH, "v3a(p,h)", 100, 2100, 0.1676229776e-2},
        {V3bPH, "v3b(p,h)", 20, 2500, 0.6670547043e-2},
        {V3bPH, "v3b(p,h)", 50, 2400, 0.2801244590e-2},
        {V3bPH, "v3b(p,h)", 100, 2700, 0.2404234998e-2},
        {T3aPS, "T3a(p,s)", 20, 3.8, 0.6282959869e3},
        {T3aPS, "T3a(p,s)", 50, 3.6, 0.6297158726e3},
        {T3aPS, "T3a(p,s)", 100, 4.0, 0.7056880237e3},
        {T3bPS, "T3b(p,s)", 20, 5.0, 0.6401176443e3},
        {T3bPS, "T3b(p,s)", 50, 4.5, 0.7163687517e3},
        {T3bPS, "T3b(p,s)", 100, 5.0, 0.8474332825e3},
        {V3aPS, "v3a(p,s)", 20, 3.8, 0.1733791463e-2},
        {V3aPS, "v3a(p,s)", 50, 3.6, 0.1469680170e-2},
        {V3aPS, "v3a(p,s)", 100, 4.0, 0.1555893131e-2},
        {V3bPS, "v3b(p,s)", 20, 5.0, 0.6262101987e-2},
        {V3bPS, "v3b(p,s)", 50, 4.5, 0.2332634294e-2},
        {V3bPS, "v3b(p,s)", 100, 5.0, 0.2449610757e-2},
    };
    // Each row is one Near check. The rows carry no trace, so the name and inputs in the message
    // locate a failure.
    for (const BackwardRow& row : rows) {
        EXPECT_TRUE(Near(row.f(row.p, row.given), row.expected)) << row.name << " at p = " << row.p << ", " << row.given;
    }
}

// The dispatching backward functions pick the subregion the tables name.
TEST(Verification, BackwardSubregionChoice)
{
    using namespace if97::backward;
    // Exact equality: each dispatcher must pick the subregion named and call the same function, so
    // the results match bit for bit. The points are taken from that subregion's table rows.
    EXPECT_EQ(T2PH(3, 3000), T2aPH(3, 3000));
    EXPECT_EQ(T2PH(5, 3500), T2bPH(5, 3500));
    EXPECT_EQ(T2PH(60, 2700), T2cPH(60, 2700));
    EXPECT_EQ(T2PS(0.1, 8), T2aPS(0.1, 8));
    EXPECT_EQ(T2PS(8, 6), T2bPS(8, 6));
    EXPECT_EQ(T2PS(80, 5.75), T2cPS(80, 5.75));
    // The region 3 dispatchers return both T and v. T is checked at a 3a point and v at a 3b
    // point, so both branches of each dispatcher are covered.
    EXPECT_EQ(TV3PH(50, 2000).T, T3aPH(50, 2000));
    EXPECT_EQ(TV3PH(50, 2400).v, V3bPH(50, 2400));
    EXPECT_EQ(TV3PS(50, 3.6).T, T3aPS(50, 3.6));
    EXPECT_EQ(TV3PS(50, 4.5).v, V3bPS(50, 4.5));
}

}  // namespace
