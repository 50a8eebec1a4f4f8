/*
 * Tests the property equations in specific volume and temperature. PropsVT returns pressure,
 * internal energy, enthalpy and entropy through out parameters. PressureVT gives the pressure
 * alone, and the tests require it to match PropsVT bit for bit. A local Evaluate packs the PropsVT
 * outputs into a Props record, and most tests go through it to check identities, reference values,
 * smoothness and the faults raised outside the domain. IntPower, FlowExergy and PsatT are checked
 * as separate helpers, with temperatures given in °C and turned into kelvin by adding 273.15.
 */
#include "steam/dTH2O_1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "steam/dtvp03.h"
#include "steam/fpfault.h"

namespace steam {
namespace {

// The four outputs of PropsVT for one volume and temperature.
struct Props {
    double p, u, h, s;
};

Props Evaluate(double v, double t)
{
    // Value-initialised, so every field starts at zero.
    Props r{};
    PropsVT(v, t, r.p, r.u, r.h, r.s);
    return r;
}

TEST(IntPower, MultipliesOneByXNTimes)
{
    struct Case {
        int n;
        double x, expected;
    } cases[] = {{0, 7.5, 1.0}, {0, 0.0, 1.0}, {-3, 2.0, 1.0}, {3, 2.0, 8.0}, {1, -0.25, -0.25}, {5, 0.5, 0.03125}};
    // A negative or zero n gives 1, even for 0 and -3, and a positive n multiplies n times. The
    // results are exact in binary, so EXPECT_EQ applies.
    for (const auto& c : cases)
        EXPECT_EQ(IntPower(c.n, c.x), c.expected) << "n=" << c.n << " x=" << c.x;
}

TEST(FlowExergy, ZeroAtTheDeadStateAndLinearAroundIt)
{
    // The expected value 10 - 0.01 * kDeadT0 traces the form (h - h0) - T0 * (s - s0).
    EXPECT_EQ(FlowExergy(kDeadH0, kDeadH0, kDeadT0, kDeadS0, kDeadS0), 0.0);
    EXPECT_DOUBLE_EQ(FlowExergy(kDeadH0 + 10.0, kDeadH0, kDeadT0, kDeadS0 + 0.01, kDeadS0),
                     10.0 - 0.01 * kDeadT0);
}

TEST(PropsVT, DeadStateReproducesItsConstants)
{
    // Liquid at 25 °C and 1.01325 bar: the state that defines h0 and s0.
    double v = 1.0;
    // Newton's method in v for PressureVT(v, 25) = 0.101325. It uses a forward difference with dv
    // = 1e-9 and a fixed 60 steps from v = 1.
    for (int i = 0; i < 60; ++i) {
        const double dv = 1e-9;
        const double f = PressureVT(v, 25.0) - 0.101325;
        v -= f * dv / (PressureVT(v + dv, 25.0) - PressureVT(v, 25.0));
    }
    const Props dead = Evaluate(v, 25.0);
    // The constants agree with the equation to about ten significant digits.
    EXPECT_NEAR(dead.h, kDeadH0, 2e-10 * kDeadH0);
    EXPECT_NEAR(dead.s, kDeadS0, 2e-10 * kDeadS0);
    // With h and s at their constants, the exergy must vanish to 1e-7.
    EXPECT_NEAR(FlowExergy(dead.h, kDeadH0, kDeadT0, dead.s, kDeadS0), 0.0, 1e-7);
}

TEST(PropsVT, EnthalpyMinusInternalEnergyIsPressureTimesVolume)
{
    // Checks a grid of five volumes by five temperatures, with the tolerance relative to |h| +
    // |u|.
    for (double v : {1.0, 1.1, 3.1, 40.0, 16000.0})
        for (double t : {0.01, 25.0, 300.0, 480.0, 1300.0}) {
            const Props r = Evaluate(v, t);
            EXPECT_NEAR(r.h - r.u, r.p * v, 1e-9 * (std::fabs(r.h) + std::fabs(r.u)))
                << "v=" << v << " t=" << t;
        }
}

TEST(PropsVT, ReferenceInletState)
{
    // 8 MPa, 480 °C lies at about 40.34 cm3/g.
    const Props r = Evaluate(40.3384, 480.0);
    EXPECT_NEAR(r.p, 8.0, 1e-3);
    EXPECT_NEAR(r.h, 3348.35, 0.05);
    EXPECT_NEAR(r.s, 6.6585, 1e-4);
}

TEST(PropsVT, FirstColumnGuardRaisesThePressureAtTheCriticalTemperature)
{
    // 1e-10 is a thousandth of the inverse-temperature difference here, so the
    // first column's factor misses 1 enough to lift p by about 0.05 MPa above
    // its neighbours, which barely feel the guard.
    const double below = Evaluate(3.0, 374.126).p;
    // The bump is the value at 374.136 minus the mean of the neighbours 0.01 °C either side.
    const double at = Evaluate(3.0, 374.136).p;
    const double above = Evaluate(3.0, 374.146).p;
    const double bump = at - 0.5 * (below + above);
    EXPECT_GT(bump, 0.04);
    EXPECT_LT(bump, 0.07);
    // The internal energy does not depend on the first column.
    const double uBump = Evaluate(3.0, 374.136).u -
                         0.5 * (Evaluate(3.0, 374.126).u + Evaluate(3.0, 374.146).u);
    EXPECT_NEAR(uBump, 0.0, 1e-5);
}

TEST(PropsVT, AtTheCriticalInverseTemperatureTheResidualPressureVanishes)
{
    // The temperature whose tau is exactly the first column's reference.
    double t = 1000.0 / 1.544912 - 273.15;
    // The first loop raises t while tau is too large, and the second lowers it while tau is too
    // small.
    while (1000.0 / (t + 273.15) > 1.544912)
        t = std::nextafter(t, 400.0);
    while (1000.0 / (t + 273.15) < 1.544912)
        t = std::nextafter(t, 300.0);
    ASSERT_EQ(1000.0 / (t + 273.15), 1.544912);
    for (double v : {2.0, 3.0, 50.0}) {
        const double T = t + 273.15;
        // The expected pressure is the ideal-gas term alone, formed as T * (1 / v), and the
        // comparison is exact.
        const double idealGas = 0.46151 * T * (1.0 / v);
        EXPECT_EQ(Evaluate(v, t).p, idealGas) << "v=" << v;
    }
}

TEST(PropsVT, FiniteAndSmoothAt400Kelvin)
{
    // Confirms that 126.85 + 273.15 gives exactly 400.0, so the middle evaluation lands on 400 K.
    ASSERT_EQ(126.85 + 273.15, 400.0);
    for (double v : {1.05, 3.0, 1800.0}) {
        const Props at = Evaluate(v, 126.85);
        const Props below = Evaluate(v, 126.84);
        const Props above = Evaluate(v, 126.86);
        // Member pointers run the same check over p, u, h and s. Each value at 400 K must equal
        // its neighbours' mean to about 1e-6, relative.
        for (auto member : {&Props::p, &Props::u, &Props::h, &Props::s}) {
            const double mid = 0.5 * (below.*member + above.*member);
            EXPECT_NEAR(at.*member, mid, 1e-6 * (1.0 + std::fabs(mid))) << "v=" << v;
        }
    }
}

TEST(PropsVT, NegativePressureInsideTheDome)
{
    // Inside the dome the equation gives a negative pressure, not a fault.
    EXPECT_NEAR(Evaluate(1.6, 300.0).p, -10.19, 0.01);
}

TEST(PropsVT, OutsideItsDomainRaisesTheFirstFault)
{
    struct Case {
        double v, t;
        FpFaultKind kind;
    } cases[] = {
        {0.0, 25.0, FpFaultKind::DivisionByZero},     // rho = 1/0
        {1.0, -273.15, FpFaultKind::DivisionByZero},  // T = 0 K
        {-1.0, 25.0, FpFaultKind::InvalidOperation},  // ln of a negative density
        {1.0, -300.0, FpFaultKind::InvalidOperation}, // ln of a negative temperature
        {-1e-3, 25.0, FpFaultKind::Overflow},         // exp(-E rho) beyond the double range
        {1e-300, 25.0, FpFaultKind::Overflow},
    };
    for (const auto& c : cases) {
        // The outputs are preset to 7 so that any write before the fault would show, though only p
        // is checked.
        double p = 7.0, u = 7.0, h = 7.0, s = 7.0;
        try {
            PropsVT(c.v, c.t, p, u, h, s);
            ADD_FAILURE() << "no fault at v=" << c.v << " t=" << c.t;
        } catch (const FloatingPointFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind) << "v=" << c.v << " t=" << c.t << ": " << fault.what();
        }
        EXPECT_EQ(p, 7.0) << "outputs written despite the fault";
        // PressureVT must fail with the same kind as PropsVT.
        try {
            PressureVT(c.v, c.t);
            ADD_FAILURE() << "pressure form: no fault at v=" << c.v << " t=" << c.t;
        } catch (const FloatingPointFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind) << "pressure form at v=" << c.v << " t=" << c.t;
        }
    }
}

TEST(PressureVT, BitIdenticalToPropsVTOverTheDomain)
{
    int compared = 0;
    // v grows by 7% per step from 0.9 to 2e5 and t by 7.3 from -20 to 1400. ASSERT_EQ stops at the
    // first mismatch.
    for (double v = 0.9; v < 2e5; v *= 1.07)
        for (double t = -20.0; t <= 1400.0; t += 7.3) {
            const Props full = Evaluate(v, t);
            ASSERT_EQ(PressureVT(v, t), full.p) << "v=" << v << " t=" << t;
            ++compared;
        }
    // Guards against a grid that silently shrinks.
    EXPECT_GT(compared, 20000);
}

TEST(PsatT, CorrelationValues)
{
    // PsatT returns a ratio to 22.088, which is 1 at 374.136. Multiplying by 22.088 gives MPa, for
    // example about 0.1013 at 100 °C.
    EXPECT_NEAR(PsatT(374.136), 1.0, 1e-15);
    EXPECT_NEAR(22.088 * PsatT(0.01), 0.000611, 2e-6);
    EXPECT_NEAR(22.088 * PsatT(25.0), 0.00317, 1e-5);
    EXPECT_NEAR(22.088 * PsatT(100.0), 0.1013, 1e-4);
    // previous starts at 0, so the first value must also be positive for the values to rise
    // strictly.
    double previous = 0.0;
    for (double t = 0.0; t <= 374.0; t += 0.5) {
        const double psat = PsatT(t);
        EXPECT_GT(psat, previous) << "t=" << t;
        previous = psat;
    }
}

}  // namespace
}  // namespace steam
