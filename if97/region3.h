// Region 3 (near the critical point): Helmholtz free energy f(rho, T),
// 623.15 K <= T <= T_B23(p), p_B23(T) <= p <= 100 MPa.
#pragma once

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

// Densities of the saturated liquid and vapour at p and T = Ts(p) from
// region 4 (T < kTc): each on its branch where p(rho, T) = p, as regions 1
// and 2 are taken at (p, Ts) below 16.529 MPa. Regions 3 and 4 differ
// slightly on psat, so Saturation(T) lies at another pressure of region 3;
// within some ppm of kPc, where the isotherm's loop is narrower than that
// difference and p lies beyond a spinodal, Saturation(T) is kept.
SaturatedDensities SaturationAt(double p, double T);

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
