// Saturation temperature and the Newton solver.
#include "steam/dtvp03.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "steam/dTH2O_1.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace steam {
namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Exact stdout lines. kTsatLine is followed by the limit and a newline, while the Sistema and
// Gauss lines are complete.
const std::string kTsatLine = "ATINGIDO O MAXIMO DE ITERACOES = ";
const std::string kSistemaLine = "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO\n";
const std::string kSmallLine = "GAUSS INFORMA: COEFICIENTES MUITO PEQUENOS\n";
const std::string kRedundantLine = "GAUSS INFORMA: SISTEMA DE EQUACOES APRESENTA REDUNDANCIA > HALT\n";

struct TsatRun {
    double t;
    std::string output;
};

// Starts TsatP from kSatTempStart with stdout captured, and returns the final estimate and
// whatever was printed.
TsatRun RunTsat(int limit, double p)
{
    double t = kSatTempStart;
    CaptureStdout();
    TsatP(limit, t, p, kTsatTolerance);
    return {t, GetCapturedStdout()};
}

TEST(TsatP, ConvergesInTheExpectedNumberOfSteps)
{
    // steps is the exact number of iterations that converge without a line, and the result must
    // fall between tLow and tHigh.
    struct Case {
        double p;  // MPa
        int steps;
        double tLow, tHigh;
    } cases[] = {
        {0.101325, 9, 99.99, 100.01},
        {19.0, 3, 361.0, 362.5},
        {6.109e-4, 15, 0.0, 0.001},
    };
    for (const auto& c : cases) {
        const TsatRun enough = RunTsat(c.steps, c.p);
        EXPECT_EQ(enough.output, "") << "p=" << c.p;
        EXPECT_GT(enough.t, c.tLow) << "p=" << c.p;
        EXPECT_LT(enough.t, c.tHigh) << "p=" << c.p;
        // The full limit gives the same bits, so iteration stops once converged rather than
        // running on.
        EXPECT_EQ(RunTsat(kTsatLimit, c.p).t, enough.t);
        // One step fewer writes the line with that count. For example, at 1 atm the case needs 9
        // steps, and a limit of 8 prints "… = 8".
        EXPECT_EQ(RunTsat(c.steps - 1, c.p).output, kTsatLine + std::to_string(c.steps - 1) + "\n")
            << "p=" << c.p;
    }
}

TEST(TsatP, ReturnsTheLastEstimateWhenTheLimitIsUsedUp)
{
    const TsatRun run = RunTsat(2, 0.101325);
    EXPECT_EQ(run.output, kTsatLine + "2\n");
    // After two steps the estimate is still near 221, and t keeps that last value.
    EXPECT_NEAR(run.t, 221.0, 2.0);
}

TEST(TsatP, StartOnTheRootStaysThere)
{
    const double t0 = 150.0;
    double f = 1.0;
    // The pressure comes from PsatT(150), so the residual at 150 is exactly zero.
    const double p = 22.088 * PsatT(t0);
    PsatResidual(t0, p, f);
    ASSERT_EQ(f, 0.0);
    double t = t0;
    TsatP(1, t, p, kTsatTolerance);
    EXPECT_EQ(t, t0);
}

// Residual functions for the solver alone.
void Linear2xMinus1(int, Vector2 x, Vector2& F) { F = {2.0 * x[0] - 1.0, 123.0}; }
void LinearXMinus1(int, Vector2 x, Vector2& F) { F = {x[0] - 1.0, 0.0}; }
void Constant(int, Vector2, Vector2& F) { F = {1.0, 1.0}; }

TEST(Sistema, OneUnknownConvergesAndLeavesTheSecondSlot)
{
    // With one unknown Sistema solves 2x - 1 = 0 and leaves x[1] untouched.
    Vector2 x{0.0, -42.5};
    CaptureStdout();
    Sistema(1, 40, x, kSistemaStep, kSistemaTolerance, &Linear2xMinus1);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_NEAR(x[0], 0.5, 1e-10);
    EXPECT_EQ(x[1], -42.5);

    // Two iterations suffice: the second correction is already negligible.
    Vector2 y{0.0, 0.0};
    CaptureStdout();
    Sistema(1, 2, y, kSistemaStep, kSistemaTolerance, &Linear2xMinus1);
    EXPECT_EQ(GetCapturedStdout(), "");
}

TEST(Sistema, IterationLimitWritesItsLineAndKeepsTheLastIterate)
{
    Vector2 x{0.0, 0.0};
    CaptureStdout();
    // One iteration already brings x near 1, yet the limit line is still written and that iterate
    // kept.
    Sistema(1, 1, x, kSistemaStep, kSistemaTolerance, &LinearXMinus1);
    EXPECT_EQ(GetCapturedStdout(), kSistemaLine);
    EXPECT_NEAR(x[0], 1.0, 1e-10);
}

TEST(Sistema, ConstantResidualIsAZeroPivotFault)
{
    Vector2 x{0.0, 0.0};
    // A constant residual gives a zero derivative, and the fault is thrown before x is changed.
    EXPECT_THROW(Sistema(1, 40, x, kSistemaStep, kSistemaTolerance, &Constant), FloatingPointFault);
    EXPECT_EQ(x[0], 0.0);
}

// Newton steps from 3 to about -0.3, where the logarithm is invalid.
void Logarithm(int, Vector2 x, Vector2& F) { F = {std::log(x[0]), 0.0}; }

TEST(Sistema, AStepToWhereTheEquationsFaultThrowsWithoutHalving)
{
    // Halving such a step belongs to the solves inside CalcState alone.
    Vector2 x{3.0, 0.0};
    try {
        Sistema(1, 40, x, kSistemaStep, kSistemaTolerance, &Logarithm);
        ADD_FAILURE() << "no fault";
    } catch (const FloatingPointFault& fault) {
        EXPECT_EQ(fault.kind(), FpFaultKind::InvalidOperation);
    }
    // x keeps the negative iterate at which the logarithm failed.
    EXPECT_LT(x[0], 0.0);
}

// Builds the augmented matrix [a11 a12 | b1; a21 a22 | b2].
Matrix2x3 Rows(double a11, double a12, double b1, double a21, double a22, double b2)
{
    return {{{a11, a12, b1}, {a21, a22, b2}}};
}

TEST(Gauss, SolvesWithScaledPivotingAndLeavesItsInputAlone)
{
    // Scaled ratios: in the first row 3/100 loses to 2/2, in the second row 2/2 ties 3/3 and row 1
    // stays first, and the third row's coefficients are tiny yet still solved.
    struct Case {
        const char* name;
        Matrix2x3 A;
    } cases[] = {
        {"scaled pivot picks row 2", Rows(3, 100, 1, 2, 1, 7)},
        {"tie keeps row 1", Rows(2, 1, 4, 3, -1, 1)},
        {"row with tiny coefficients", Rows(5e-11, 2e-11, 1e-11, 1, 1, 2)},
    };
    for (const auto& c : cases) {
        const Matrix2x3 original = c.A;
        Vector2 dx{};
        CaptureStdout();
        Gauss(2, c.A, dx);
        const std::string output = GetCapturedStdout();
        // Gauss must not change the matrix it is given, and the solution is checked against that
        // unchanged matrix.
        EXPECT_EQ(c.A, original) << c.name;
        for (int i = 0; i < 2; ++i) {
            const double lhs = c.A[i][0] * dx[0] + c.A[i][1] * dx[1];
            EXPECT_NEAR(lhs, c.A[i][2], 1e-12 * (1.0 + std::fabs(c.A[i][2]))) << c.name;
        }
        // Only the tiny-coefficient case writes the small-coefficients line.
        EXPECT_EQ(output, std::string(c.name).starts_with("row with tiny") ? kSmallLine : "") << c.name;
    }
}

TEST(Gauss, ScaledPivotEliminatesTheLargeRow)
{
    // Row 1 becomes (0, 98.5 | b1 - 1.5 b2): dx2 = (1 - 1.5*7)/98.5 exactly as computed.
    Vector2 dx{};
    Gauss(2, Rows(3, 100, 1, 2, 1, 7), dx);
    const double dx2 = (1.0 - 1.5 * 7.0) / (100.0 - 1.5 * 1.0);
    EXPECT_EQ(dx[1], dx2);
    EXPECT_EQ(dx[0], (0.0 - dx2 * 1.0 + 7.0) / 2.0);
}

TEST(Gauss, ZeroRowWritesBothLinesAndThrows)
{
    Vector2 dx{9.0, 9.0};
    CaptureStdout();
    // A zero first row writes both lines and throws RedundantSystem, leaving dx as given.
    EXPECT_THROW(Gauss(2, Rows(0, 0, 1, 1, 2, 3), dx), RedundantSystem);
    EXPECT_EQ(GetCapturedStdout(), kSmallLine + kRedundantLine);
    EXPECT_EQ(dx, (Vector2{9.0, 9.0}));
}

TEST(Gauss, OneUnknownNeedsNoCheck)
{
    Vector2 dx{};
    CaptureStdout();
    // With one unknown the right side sits in column 1, and dx = 3 / 1e-12 is found without the
    // small-coefficient line.
    Gauss(1, Rows(1e-12, 3.0, 0, 0, 0, 0), dx);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(dx[0], 3.0 / 1e-12);

    try {
        // A zero pivot surfaces as a division-by-zero fault.
        Gauss(1, Rows(0.0, 3.0, 0, 0, 0, 0), dx);
        ADD_FAILURE() << "zero pivot passed";
    } catch (const FloatingPointFault& fault) {
        EXPECT_EQ(fault.kind(), FpFaultKind::DivisionByZero);
    }
}

}  // namespace
}  // namespace steam
