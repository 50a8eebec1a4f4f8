// States from (p, h), (p, s) and (p, x): backward start plus Newton must
// reproduce the given property through the basic equations, pick the right
// region, and give a mixture inside the dome at every pressure below pc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "if97/boundaries.h"
#include "if97/constants.h"
#include "if97/if97.h"
#include "if97/region3.h"

namespace {

// What "reproduces" means: 1e-9 relative, or 1e-9 of one unit near zero.
constexpr double kReproduced = 1e-9;

double Relative(double value, double target)
{
    return std::abs(value - target) / std::max(std::abs(target), 1.0);
}

struct Point {
    double p, T;
};

// (p, T) points inside each single-phase region, away from the saturation line.
std::vector<Point> Grid(int region)
{
    std::vector<Point> points;
    const double pressures[] = {0.001, 0.007, 0.1, 1, 3, 8, 12, 16, 20, 25, 30, 40, 50, 70, 100};
    for (double p : pressures) {
        for (double T = 275.15; T <= 2273.15; T += 12.5) {
            if (T > if97::kTMax && p > if97::kPMaxHot) continue;
            const if97::State s = if97::FromPT(p, T);
            if (s.region != region) continue;
            if (T < if97::kTc && p <= if97::kPc && std::abs(T - if97::SaturationTemperature(p)) < 0.5) continue;
            points.push_back({p, T});
        }
    }
    return points;
}

class BackwardPlusNewton : public ::testing::TestWithParam<int> {};

TEST_P(BackwardPlusNewton, ReproducesEnthalpyAndEntropy)
{
    const int region = GetParam();
    const std::vector<Point> grid = Grid(region);
    ASSERT_GT(grid.size(), 10u);
    for (const Point& pt : grid) {
        SCOPED_TRACE(::testing::Message() << "p = " << pt.p << " MPa, T = " << pt.T << " K");
        const if97::State ref = if97::FromPT(pt.p, pt.T);
        const if97::State fromH = if97::FromPH(pt.p, ref.h);
        const if97::State fromS = if97::FromPS(pt.p, ref.s);
        EXPECT_EQ(fromH.region, region);
        EXPECT_EQ(fromS.region, region);
        EXPECT_LE(Relative(fromH.h, ref.h), kReproduced);
        EXPECT_LE(Relative(fromS.s, ref.s), kReproduced);
        EXPECT_NEAR(fromH.T, pt.T, 1e-6 * pt.T);
        EXPECT_NEAR(fromS.T, pt.T, 1e-6 * pt.T);
        if (region == 3) {
            // The pressure too comes back through the basic equation.
            EXPECT_LE(Relative(if97::region3::Evaluate(1.0 / fromH.v, fromH.T).p, pt.p), kReproduced);
            EXPECT_LE(Relative(if97::region3::Evaluate(1.0 / fromS.v, fromS.T).p, pt.p), kReproduced);
            EXPECT_LE(Relative(if97::region3::Evaluate(1.0 / ref.v, pt.T).p, pt.p), kReproduced);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, BackwardPlusNewton, ::testing::Values(1, 2, 3, 5));

// The product's reference expansion: 8 MPa, 480 °C to 0.07 bar, efficiency 0.85.
TEST(Solver, TurbineReference)
{
    const if97::State inlet = if97::FromPT(8.0, 753.15);
    EXPECT_NEAR(inlet.h, 3349.5267, 5e-5);
    EXPECT_NEAR(inlet.s, 6.661057, 5e-7);
    EXPECT_EQ(inlet.region, 2);
    const if97::State isentropic = if97::FromPS(0.007, inlet.s);
    EXPECT_EQ(isentropic.region, 4);
    EXPECT_NEAR(isentropic.s, inlet.s, 1e-12);
    const double work = 0.85 * (inlet.h - isentropic.h);
    EXPECT_NEAR(work, 1089.2124, 5e-5);
    const if97::State outlet = if97::FromPH(0.007, inlet.h - work);
    EXPECT_EQ(outlet.region, 4);
    EXPECT_NEAR(outlet.h, inlet.h - work, 1e-9);
    EXPECT_GT(outlet.x, isentropic.x);
    EXPECT_EQ(outlet.T, if97::SaturationTemperature(0.007));
}

// Between h' and h'' (or s' and s'') the state is a mixture at Tsat, at
// every pressure up to the critical one; just outside it is single-phase.
TEST(Solver, DomeGivesMixtureAtEveryPressure)
{
    const double pressures[] = {0.001, 0.1, 5, 16, 16.529, 16.6, 17, 18.5, 20, 21, 21.8, 22, 22.06};
    const double fractions[] = {0.001, 0.25, 0.5, 0.75, 0.999};
    for (double p : pressures) {
        SCOPED_TRACE(::testing::Message() << "p = " << p << " MPa");
        const if97::SaturatedPair sat = if97::SaturatedAt(p);
        const double Ts = if97::SaturationTemperature(p);
        EXPECT_EQ(sat.liquid.T, Ts);
        EXPECT_LT(sat.liquid.h, sat.vapour.h);
        EXPECT_LT(sat.liquid.s, sat.vapour.s);
        EXPECT_LT(sat.liquid.v, sat.vapour.v);
        for (double x : fractions) {
            const double h = sat.liquid.h + x * (sat.vapour.h - sat.liquid.h);
            const double s = sat.liquid.s + x * (sat.vapour.s - sat.liquid.s);
            const if97::State byH = if97::FromPH(p, h);
            const if97::State byS = if97::FromPS(p, s);
            EXPECT_EQ(byH.region, 4);
            EXPECT_EQ(byS.region, 4);
            EXPECT_EQ(byH.T, Ts);
            EXPECT_NEAR(byH.x, x, 1e-9);
            EXPECT_NEAR(byS.x, x, 1e-9);
            EXPECT_NEAR(byH.h, h, 1e-9 * h);
            const if97::State byX = if97::FromPX(p, x);
            EXPECT_NEAR(byX.h, h, 1e-9 * h);
            EXPECT_NEAR(byX.s, byS.s, 1e-9 * s);
        }
        // Just outside the dome: liquid below Tsat, vapour above.
        const if97::State liquid = if97::FromPH(p, sat.liquid.h - 1.0);
        const if97::State vapour = if97::FromPH(p, sat.vapour.h + 1.0);
        EXPECT_NE(liquid.region, 4);
        EXPECT_NE(vapour.region, 4);
        EXPECT_LT(liquid.T, Ts);
        EXPECT_GT(vapour.T, Ts);
        EXPECT_EQ(liquid.x, 0.0);
        EXPECT_EQ(vapour.x, 1.0);
        EXPECT_LT(if97::FromPS(p, sat.liquid.s - 0.01).T, Ts);
        EXPECT_GT(if97::FromPS(p, sat.vapour.s + 0.01).T, Ts);
    }
}

// The saturated states at the region-4 temperature, from regions 1 and 2 up to
// 16.529 MPa and from region 3 above: the formulation itself leaves some J/kg
// between their Gibbs free energies (2 J/kg at 20 MPa).
TEST(Solver, SaturatedStatesAreInPhaseEquilibrium)
{
    const double pressures[] = {1, 16.5, 17, 20, 22};
    for (double p : pressures) {
        const if97::SaturatedPair sat = if97::SaturatedAt(p);
        const double gl = sat.liquid.h - sat.liquid.T * sat.liquid.s;
        const double gv = sat.vapour.h - sat.vapour.T * sat.vapour.s;
        EXPECT_NEAR(gl, gv, 1e-2) << p << " MPa";
        EXPECT_EQ(sat.liquid.region, p <= if97::kP13 ? 1 : 3);
        EXPECT_EQ(sat.vapour.region, p <= if97::kP13 ? 2 : 3);
        EXPECT_EQ(sat.liquid.x, 0.0);
        EXPECT_EQ(sat.vapour.x, 1.0);
    }
    const if97::SaturatedPair critical = if97::SaturatedAt(if97::kPc);
    EXPECT_EQ(critical.liquid.h, critical.vapour.h);
    EXPECT_NEAR(critical.liquid.v, 1.0 / if97::kRhoc, 1e-15);
}

// Above 16.529 MPa each saturated phase is region 3's state on its branch
// at (p, Ts(p)): the equation gives back p, as regions 1 and 2 do below.
TEST(Solver, Region3SaturatedStatesLieAtTheirPressure)
{
    for (double p : {16.6, 17.0, 19.0, 21.0, 22.0, 22.06}) {
        SCOPED_TRACE(::testing::Message() << "p = " << p << " MPa");
        const if97::SaturatedPair sat = if97::SaturatedAt(p);
        const double Ts = if97::SaturationTemperature(p);
        for (const if97::State& phase : {sat.liquid, sat.vapour}) {
            EXPECT_EQ(phase.T, Ts);
            EXPECT_LE(Relative(if97::region3::Evaluate(1.0 / phase.v, Ts).p, p), 1e-12);
        }
        EXPECT_LT(sat.liquid.v, 1.0 / if97::kRhoc);
        EXPECT_GT(sat.vapour.v, 1.0 / if97::kRhoc);
    }
    // Within some ppm of the critical pressure p lies beyond a spinodal of the
    // region-3 isotherm at Ts(p); the phases in equilibrium there stay apart.
    for (double p : {22.06399, 22.063999, std::nextafter(if97::kPc, 0.0)}) {
        const if97::SaturatedPair sat = if97::SaturatedAt(p);
        EXPECT_LE(sat.liquid.v, sat.vapour.v) << p;
    }
}

// Region 3 from (p, T) brackets the density between kRhoLow and kRhoHigh, on
// which p(rho) rises above the critical temperature (and at it, but for the
// critical point itself, where dp/drho = 0).
TEST(Solver, Region3DensityBracket)
{
    using if97::region3::Evaluate;
    for (double T = if97::kT13; T <= if97::kT23Max; T += 5.0) {
        EXPECT_LT(Evaluate(if97::region3::kRhoLow, T).p, if97::boundary::PressureB23(T)) << T;
        EXPECT_GT(Evaluate(if97::region3::kRhoHigh, T).p, if97::kPMax) << T;
        if (T <= if97::kTc) continue;
        for (double rho = if97::region3::kRhoLow; rho <= if97::region3::kRhoHigh; rho += 2.0) {
            EXPECT_GT(Evaluate(rho, T).dpdrho, 0.0) << T << " " << rho;
        }
    }
}

// Across the saturation line in region 3 (p, T) picks the branch of the phase.
TEST(Solver, Region3PicksPhaseBySaturationPressure)
{
    for (double T : {630.0, 640.0, 646.0, 647.0}) {
        const double ps = if97::SaturationPressure(T);
        const if97::State liquid = if97::FromPT(ps * (1 + 1e-6), T);
        const if97::State vapour = if97::FromPT(ps * (1 - 1e-6), T);
        EXPECT_EQ(liquid.region, 3);
        EXPECT_EQ(vapour.region, 3);
        EXPECT_LT(liquid.v, vapour.v) << T;
        EXPECT_LE(Relative(if97::region3::Evaluate(1.0 / liquid.v, T).p, ps * (1 + 1e-6)), kReproduced);
        EXPECT_LE(Relative(if97::region3::Evaluate(1.0 / vapour.v, T).p, ps * (1 - 1e-6)), kReproduced);
    }
}

// Regions 2 and 5 meet at 1073.15 K: (p, h) and (p, s) land on the right side.
TEST(Solver, Region2And5Boundary)
{
    for (double p : {0.001, 0.1, 1.0, 10.0, 30.0, 50.0}) {
        for (double T : {1070.0, 1076.0}) {
            const if97::State ref = if97::FromPT(p, T);
            EXPECT_EQ(if97::FromPH(p, ref.h).region, T < if97::kTMax ? 2 : 5) << p << " " << T;
            EXPECT_EQ(if97::FromPS(p, ref.s).region, T < if97::kTMax ? 2 : 5) << p << " " << T;
        }
    }
}

// What a call gave, to compare bit for bit: the bytes of its states, or the
// type and text of its refusal.
template <class Call>
std::string Outcome(Call call)
{
    std::string text;
    try {
        const auto append = [&text](const if97::State& state) {
            for (double value : {state.p, state.T, state.v, state.u, state.h, state.s, state.x})
                text.append(reinterpret_cast<const char*>(&value), sizeof value);
            text += std::to_string(state.region);
        };
        call(append);
    } catch (const if97::Error& e) {
        text = std::string(typeid(e).name()) + ": " + e.what();
    }
    return text;
}

// The states at one pressure that share its saturation are those of the plain
// calls, bit for bit, refusals included: targets across the dome and beyond it
// (liquid, wet, superheated, region 5, below 0 °C) at pressures up to and above
// 16.529 MPa, and inputs that are refused.
TEST(Solver, SharedSaturationGivesThePlainStates)
{
    struct Target {
        double p, s, h;
    };
    std::vector<Target> targets = {
        {0.007, 6.6610574, 2260.3142476},  // the turbine's reference outlets
        {25.0, 5.0, 2500.0},               // above the critical pressure: no saturation
        {0.0006112, 6.0, 2000.0},          // below IF97's lowest pressure
        {0.007, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()},
    };
    for (double p : {0.000611213, 0.001, 0.007, 0.1, 1.0, 10.0, 16.5, if97::kP13, 17.0, 18.5, 19.0, 21.0}) {
        const if97::SaturatedPair sat = if97::SaturatedAt(p);
        for (double f : {-3.0, -0.2, 0.0, 0.3, 1.0, 1.5, 4.0}) {
            targets.push_back({p, sat.liquid.s + f * (sat.vapour.s - sat.liquid.s),
                               sat.liquid.h + f * (sat.vapour.h - sat.liquid.h)});
        }
    }
    for (const Target& t : targets) {
        SCOPED_TRACE(::testing::Message() << "p = " << t.p << " MPa, s = " << t.s << ", h = " << t.h);
        const std::string shared = Outcome([&t](auto append) {
            const if97::StateWithSaturation found = if97::FromPSWithSaturation(t.p, t.s);
            append(found.state);
            append(found.saturated.liquid);
            append(found.saturated.vapour);
        });
        const std::string plain = Outcome([&t](auto append) {
            append(if97::FromPS(t.p, t.s));
            const if97::SaturatedPair sat = if97::SaturatedAt(t.p);
            append(sat.liquid);
            append(sat.vapour);
        });
        EXPECT_TRUE(shared == plain) << shared.size() << " bytes against " << plain.size();
        if (!(t.p >= if97::kPMin && t.p < if97::kPc)) continue;
        const if97::SaturatedPair sat = if97::SaturatedAt(t.p);
        const std::string sharedH = Outcome([&](auto append) { append(if97::FromPH(sat, t.h)); });
        const std::string plainH = Outcome([&](auto append) { append(if97::FromPH(t.p, t.h)); });
        EXPECT_TRUE(sharedH == plainH) << sharedH.size() << " bytes against " << plainH.size();
    }
}

}  // namespace
