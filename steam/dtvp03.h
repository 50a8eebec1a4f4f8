// Saturation temperature, the Newton solver, and the property evaluation.
#pragma once

#include <array>

#include "dTH2O_1.h"
#include "dtvpglob.h"

namespace steam {

using Vector2 = std::array<double, 2>;
using Matrix2x3 = std::array<std::array<double, 3>, 2>;  // rows of (coefficients | rhs)

// The equations the solver drives to zero: fills F[0..n-1] from x.
using ResidualFunction = void (*)(int n, Vector2 x, Vector2& F);

// Evaluation constants.
inline constexpr double kSatTempStart = 372.136;  // °C
inline constexpr int kTsatLimit = 20;
inline constexpr double kTsatTolerance = 1e-5;    // relative
inline constexpr int kSistemaLimit = 40;
inline constexpr double kSistemaStep = 5e-6;      // absolute, per unknown
inline constexpr double kSistemaTolerance = 1e-5; // mean absolute Newton step
inline constexpr double kLiquidStartVolume = 0.99;  // cm3/g
inline constexpr double kDeadT0 = 298.15;            // K
inline constexpr double kDeadH0 = 104.971920046949;  // kJ/kg
inline constexpr double kDeadS0 = 0.367375382011459; // kJ/(kg K)

// Inside an evaluation, a Newton step to an iterate whose equations cannot be
// evaluated (a floating-point fault, say at a negative specific volume) is
// halved, at most this many times, before the fault stands.
inline constexpr int kStepHalvings = 10;

// The equations of the current Mode (x = specific volume, temperature).
void Residuals(int n, Vector2 x, Vector2& F);

// f = 22.088 * PsatT(t) - p, MPa.
void PsatResidual(double t, double p, double& f);

// Newton iteration for the saturation temperature of p (MPa); t in: start, out: last estimate.
void TsatP(int limit, double& t, double p, double tolerance);

// Newton iteration on n (1 or 2) unknowns; x in: start, out: last iterate.
// Its steps are never halved: a fault throws, as in any other routine.
void Sistema(int n, int limit, Vector2& x, double step, double tolerance,
             ResidualFunction residuals = &Residuals);

// Forward-difference linearisation with -F as the right-hand side.
void Jacobian(int n, const Vector2& x, Matrix2x3& A, double step,
              ResidualFunction residuals = &Residuals);

// Elimination with scaled partial pivoting on a copy of A, then back substitution.
void Gauss(int n, const Matrix2x3& A, Vector2& dx);

struct SaturatedStates {
    TSteamState liquid;  // x = 0
    TSteamState vapour;  // x = 1
};

// The saturated liquid and vapour at p (MPa), as CalcState finds them.
// Throws PressureOutOfRange outside the admitted pressures.
SaturatedStates SaturationAt(double p);

// What the solves of the evaluations on this thread met, counted since the
// thread began. An evaluation counts what its result was found with: the
// run step by step, when its fast pass found a fault (see firstfault.h).
struct SolveCounts {
    unsigned long halvedSteps = 0;    // Newton steps halved after a faulting evaluation
    unsigned long limitsReached = 0;  // solves (TsatP's, Sistema's) stopped at their iteration limit
};

SolveCounts CurrentSolveCounts() noexcept;

// Evaluates the state given by state.p and the property of mode 1 (t),
// 2 (h), 3 (s) or 4 (x); overwrites all 11 positions and sets the region.
void CalcState(int mode, int& region, TSteamState& state);

// CalcState for a caller that shows the result: when a solve of the
// evaluation stopped at its iteration limit (its line written), throws
// NotConverged and leaves region and state untouched, as any failure does.
void CalcConvergedState(int mode, int& region, TSteamState& state);

}  // namespace steam
