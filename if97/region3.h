// Region 3 (near the critical point): Helmholtz free energy f(rho, T),
// 623.15 K <= T <= T_B23(p), p_B23(T) <= p <= 100 MPa.
#pragma once

#include <optional>

#include "if97/properties.h"

namespace if97::region3 {

inline constexpr double kRhoStar = 322.0;  // kg/m3
inline constexpr double kTStar = 647.096;  // K

// Everything the Newton iterations on (rho, T) need at one point.
struct Point {
    double p;       // MPa
    double u, h;    // kJ/kg
    double s;       // kJ/(kg K)
    double g;       // kJ/kg, Gibbs free energy
    double dpdrho;  // MPa m3/kg, at constant T
    double dpdT;    // MPa/K, at constant rho
    double dhdrho;  // kJ m3/kg2, at constant T
    double dhdT;    // kJ/(kg K), at constant rho
    double dsdrho;  // kJ m3/(kg2 K), at constant T
    double dsdT;    // kJ/(kg K2), at constant rho
    double cv;      // kJ/(kg K)
};

Point Evaluate(double rho, double T);

// The properties at (rho, T) as a state (v = 1/rho) with cp and w.
Properties At(double rho, double T);

}  // namespace if97::region3

namespace if97::region3 {

// Densities of the saturated liquid and vapour at T < kTc from the region-3
// equation alone: equal pressure and equal Gibbs free energy (Newton on both
// densities, started from the auxiliary saturated-density equations).
struct SaturatedDensities {
    double liquid;  // kg/m3
    double vapour;  // kg/m3
};
SaturatedDensities Saturation(double T);

// Density on the branch of `start` where p(rho, T) = p: Newton from a start
// close to the root (a saturated density of Saturation), which the isotherm's
// curvature keeps on its branch (convex on the liquid's, concave on the
// vapour's). Nullopt when a step meets dp/drho <= 0 or the iteration does not
// settle: p lies beyond the branch's spinodal.
std::optional<double> BranchDensity(double p, double T, double start);

// Density at (p, T) inside region 3: the root of p(rho, T) = p on the
// liquid branch when p >= psat(T) (T < kTc), on the vapour branch below,
// found by Newton safeguarded by bisection inside a bracket on which p(rho)
// rises monotonically.
double Density(double p, double T);

// Bracket of the densities of region 3, kg/m3: p(kRhoLow, T) lies below and
// p(kRhoHigh, T) above every region-3 pressure at every region-3 temperature.
inline constexpr double kRhoLow = 50.0;
inline constexpr double kRhoHigh = 800.0;

}  // namespace if97::region3
