/*
 * Checks that a computation run through CheckedStep inside PublicEntry surfaces a raised
 * floating-point exception as a FloatingPointFault, with a kind and a fixed message. Division by
 * zero, invalid operation and overflow each throw. Underflow and inexact results return normally.
 * Flags set before the step are not reported. When one step raises both division by zero and
 * invalid, the fault names division by zero.
 */
#include "steam/fpfault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace steam {
namespace {

// Each routine clears earlier flags and computes from laundered inputs, so
// nothing is folded at compile time.
double Divide(double a, double b)
{
    return PublicEntry([](double a, double b) { return CheckedStep([](double a, double b) { return a / b; }, a, b); },
                       a, b);
}

double Multiply(double a, double b)
{
    return PublicEntry([](double a, double b) { return CheckedStep([](double a, double b) { return a * b; }, a, b); },
                       a, b);
}

double ThenSubtractItself(double a, double b)
{
    return PublicEntry(
        [](double a, double b) {
            return CheckedStep(
                [](double a, double b) {
                    const double q = a / b;
                    return q - q;  // inf - inf after a division by zero
                },
                a, b);
        },
        a, b);
}

TEST(FpFault, EachKindCarriesItsExactMessage)
{
    struct Case {
        // The routine under test; each of the three wrappers above fits this signature.
        double (*step)(double, double);
        double a, b;
        FpFaultKind kind;
        const char* message;
    } cases[] = {
        {&Divide, 0.0, 0.0, FpFaultKind::InvalidOperation, "Invalid floating point operation"},
        {&Divide, 1.0, 0.0, FpFaultKind::DivisionByZero, "Floating point division by zero"},
        {&Multiply, 1e300, 1e300, FpFaultKind::Overflow, "Floating point overflow"},
        {&ThenSubtractItself, 1.0, 0.0, FpFaultKind::DivisionByZero, "Floating point division by zero"},
    };
    for (const auto& c : cases) {
        try {
            c.step(c.a, c.b);
            // Reached only when the step returned instead of throwing.
            ADD_FAILURE() << "no fault for " << c.message;
        } catch (const FloatingPointFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind);
            EXPECT_STREQ(fault.what(), c.message);
        }
    }
}

TEST(FpFault, UnderflowAndInexactStaySilent)
{
    // The exact product 1e-600 is below the smallest subnormal, so it underflows to zero without a
    // fault.
    EXPECT_EQ(Multiply(1e-300, 1e-300), 0.0);
    EXPECT_EQ(Divide(1.0, 3.0), 1.0 / 3.0);
    // Half of the smallest normal double is a subnormal, still above zero, and raises no fault.
    EXPECT_GT(Multiply(std::numeric_limits<double>::min(), 0.5), 0.0);
}

TEST(FpFault, FlagsLeftByEarlierCodeAreNotBlamedOnTheStep)
{
    // Volatile keeps the division at run time, so the flag really is set before Divide runs.
    volatile double zero = 0.0;
    volatile double leftover = 1.0 / zero;  // raises the flag outside any step
    (void)leftover;
    // Divide must clear that leftover flag, or this clean 6/3 would throw.
    EXPECT_EQ(Divide(6.0, 3.0), 2.0);
}

}  // namespace
}  // namespace steam
