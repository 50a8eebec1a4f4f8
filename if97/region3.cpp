#include "if97/region3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "if97/constants.h"
#include "if97/if97.h"
#include "if97/region4.h"
#include "if97/terms.h"

namespace if97::region3 {
namespace {

// f/(RT) = n1 ln(delta) + sum n delta^I tau^J
constexpr double kLogCoefficient = 0.10658070028513e1;
constexpr std::array<Term, 39> kHelmholtz = {{
    {0, 0, -0.15732845290239e2},  {0, 1, 0.20944396974307e2},   {0, 2, -0.76867707878716e1},
    {0, 7, 0.26185947787954e1},   {0, 10, -0.28080781148620e1}, {0, 12, 0.12053369696517e1},
    {0, 23, -0.84566812812502e-2}, {1, 2, -0.12654315477714e1},  {1, 6, -0.11524407806681e1},
    {1, 15, 0.88521043984318},    {1, 17, -0.64207765181607},   {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},    {2, 6, 0.48972281541877e1},   {2, 7, -0.30502617256965e1},
    {2, 22, 0.39420536879154e-1}, {2, 26, 0.12558408424308},    {3, 0, -0.27999329698710},
    {3, 2, 0.13899799569460e1},   {3, 4, -0.20189915023570e1},  {3, 16, -0.82147637173963e-2},
    {3, 26, -0.47596035734923},   {4, 0, 0.43984074473500e-1},  {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},     {4, 26, 0.70522450087967},    {5, 1, 0.10770512626332},
    {5, 3, -0.32913623258954},    {5, 26, -0.50871062041158},   {6, 0, -0.22175400873096e-1},
    {6, 2, 0.94260751665092e-1},  {6, 26, 0.16436278447961},    {7, 2, -0.13503372241348e-1},
    {8, 26, -0.14834345352472e-1}, {9, 2, 0.57922953628084e-3},  {9, 26, 0.32308904703711e-2},
    {10, 0, 0.80964802996215e-4}, {10, 1, -0.16557679795037e-3}, {11, 26, -0.44923899061815e-4},
}};

constexpr unsigned kAllSums = kValue | kDx | kDy | kDxx | kDyy | kDxy;

}  // namespace

Point Evaluate(double rho, double T)
{
    const double delta = rho / kRhoStar;
    const double tau = kTStar / T;
    const Sums f = Poly<kHelmholtz>::Sum<kAllSums>(delta, tau);
    // Reduced derivatives, each times its variables: d = delta phi_delta, ...
    const double phi = kLogCoefficient * std::log(delta) + f.value;
    const double d = kLogCoefficient + f.dx;
    const double dd = -kLogCoefficient + f.dxx;
    const double t = f.dy;
    const double tt = f.dyy;
    const double dt = f.dxy;
    const double RT = kR * T;
    Point pt;
    pt.p = rho * RT * d / 1000.0;
    pt.u = RT * t;
    pt.h = RT * (t + d);
    pt.s = kR * (t - phi);
    pt.g = RT * (phi + d);
    pt.dpdrho = RT * (2.0 * d + dd) / 1000.0;
    pt.dpdT = rho * kR * (d - dt) / 1000.0;
    pt.dhdrho = RT * (dt + d + dd) / rho;
    pt.dhdT = kR * (-tt + d - dt);
    pt.dsdrho = kR * (dt - d) / rho;
    pt.cv = -kR * tt;
    pt.dsdT = pt.cv / T;
    return pt;
}

Properties At(double rho, double T)
{
    const Point pt = Evaluate(rho, T);
    Properties r;
    r.v = 1.0 / rho;
    r.u = pt.u;
    r.h = pt.h;
    r.s = pt.s;
    // cp = cv + T (dp/dT)^2 / (rho^2 dp/drho), w^2 = dp/drho + T (dp/dT)^2 / (rho^2 cv);
    // a is T (dp/dT)^2 / rho^2 in kJ/kg * MPa m3/kg, hence the factors of 1000.
    const double a = 1000.0 * T * pt.dpdT * pt.dpdT / (rho * rho);
    r.cp = pt.cv + a / pt.dpdrho;
    r.w = std::sqrt(1.0e6 * (pt.dpdrho + a / pt.cv));
    return r;
}

}  // namespace if97::region3

namespace if97::region3 {
namespace {

constexpr double kRelTolerance = 1e-13;
constexpr int kMaxSteps = 100;
// Relative residuals of equal pressure and equal Gibbs free energy at which
// the saturated densities are taken as found.
constexpr double kSaturationResidual = 1e-11;
// Nearest distance to the critical temperature, K, at which the auxiliary
// saturated-density equations start Newton inside the spinodals.
constexpr double kAuxiliaryNearest = 1.0;

// Auxiliary equations of the saturated densities (IAPWS 1992), start values only.
SaturatedDensities AuxiliaryDensities(double T)
{
    const double th = 1.0 - T / kTc;
    const double c = std::cbrt(th);  // theta^(1/3)
    const double c2 = c * c;
    const double liquid = 1.0 + 1.99274064 * c + 1.09965342 * c2 - 0.510839303 * th * c2
                          - 1.75493479 * std::pow(th, 16.0 / 3.0) - 45.5170352 * std::pow(th, 43.0 / 3.0)
                          - 6.74694450e5 * std::pow(th, 110.0 / 3.0);
    const double lnVapour = -2.03150240 * c - 2.68302940 * c2 - 5.38626492 * th * c
                            - 17.2991605 * th * th * th - 44.7586581 * std::pow(th, 37.0 / 6.0)
                            - 63.9201063 * std::pow(th, 71.0 / 6.0);
    return {kRhoc * liquid, kRhoc * std::exp(lnVapour)};
}

std::string Where(double p, double T)
{
    return "p = " + std::to_string(p) + " MPa, T = " + std::to_string(T) + " K";
}

}  // namespace

SaturatedDensities Saturation(double T)
{
    SaturatedDensities d;
    if (kTc - T >= kAuxiliaryNearest) {
        d = AuxiliaryDensities(T);
    } else {
        // Close to the critical point the analytic region-3 equation opens
        // its dome as the square root of kTc - T, narrower than the auxiliary
        // equations: scale the solution kAuxiliaryNearest below kTc.
        const SaturatedDensities edge = Saturation(kTc - kAuxiliaryNearest);
        const double scale = std::sqrt((kTc - T) / kAuxiliaryNearest);
        d = {kRhoc + scale * (edge.liquid - kRhoc), kRhoc + scale * (edge.vapour - kRhoc)};
    }
    for (int step = 0; step < kMaxSteps; ++step) {
        const Point l = Evaluate(d.liquid, T);
        const Point v = Evaluate(d.vapour, T);
        const double f1 = l.p - v.p;
        const double f2 = l.g - v.g;
        // Near the critical point the densities are only defined to the
        // rounding of p and g, so the test is on the residuals.
        if (std::abs(f1) <= kSaturationResidual * l.p
            && std::abs(f2) <= kSaturationResidual * std::max(std::abs(l.g), 1.0)) {
            return d;
        }
        // Jacobian in (rho', rho''); dg/drho = (dp/drho)/rho at constant T, in kJ/kg per kg/m3.
        const double j11 = l.dpdrho, j12 = -v.dpdrho;
        const double j21 = 1000.0 * l.dpdrho / d.liquid, j22 = -1000.0 * v.dpdrho / d.vapour;
        const double det = j11 * j22 - j12 * j21;
        const double dl = (-f1 * j22 + f2 * j12) / det;
        const double dv = (-f2 * j11 + f1 * j21) / det;
        d.liquid += dl;
        d.vapour += dv;
        if (!(d.vapour > 0.0 && d.liquid > d.vapour)) break;
    }
    throw SolverFailure("T = " + std::to_string(T) + " K");
}

namespace {

// Newton from a start close to the root on its branch, which the isotherm's
// curvature keeps there (convex on the liquid's, concave on the vapour's).
// Nullopt when a step meets dp/drho <= 0 or the iteration does not settle:
// p lies beyond the branch's spinodal.
std::optional<double> BranchDensity(double p, double T, double start)
{
    double rho = start;
    for (int iteration = 0; iteration < kMaxSteps; ++iteration) {
        const Point pt = Evaluate(rho, T);
        const double f = pt.p - p;
        if (std::abs(f) <= kRelTolerance * p) return rho;
        if (!(pt.dpdrho > 0.0)) break;
        const double step = f / pt.dpdrho;
        rho -= step;
        // The rounding of p(rho) can stop the residual a little above kRelTolerance.
        if (std::abs(step) <= kRelTolerance * rho) return rho;
    }
    return std::nullopt;
}

}  // namespace

SaturatedDensities SaturationAt(double p, double T)
{
    const SaturatedDensities equilibrium = Saturation(T);
    const std::optional<double> liquid = BranchDensity(p, T, equilibrium.liquid);
    const std::optional<double> vapour = BranchDensity(p, T, equilibrium.vapour);
    if (liquid && vapour && *liquid > *vapour) return {*liquid, *vapour};
    return equilibrium;
}

double Density(double p, double T)
{
    double lo = kRhoLow;
    double hi = kRhoHigh;
    if (T < kTc) {
        // Below the critical temperature the isotherm has a loop: keep to the
        // stable branch of the phase that region 4 assigns.
        const SaturatedDensities sat = Saturation(T);
        const double step = 1e-3 * kRhoc;
        if (p >= region4::SaturationPressure(T)) {
            lo = sat.liquid;
            // Region 4 and region 3 differ slightly on psat: step into the
            // metastable liquid while p(lo) is still above p.
            while (Evaluate(lo, T).p > p) {
                lo -= step;
                if (Evaluate(lo, T).dpdrho <= 0.0) throw SolverFailure(Where(p, T));
            }
        } else {
            hi = sat.vapour;
            while (Evaluate(hi, T).p < p) {
                hi += step;
                if (Evaluate(hi, T).dpdrho <= 0.0) throw SolverFailure(Where(p, T));
            }
        }
    }
    // Newton from the bracket end on the convex (liquid-like) or concave
    // (vapour-like) side of the isotherm, bisection whenever a step leaves
    // the bracket or shrinks it too slowly.
    double rho = p >= kPc ? hi : lo;
    double previousStep = hi - lo;
    for (int step = 0; step < kMaxSteps; ++step) {
        const Point pt = Evaluate(rho, T);
        const double f = pt.p - p;
        if (f == 0.0) return rho;
        if (f < 0.0) lo = rho; else hi = rho;
        double next = rho - f / pt.dpdrho;
        const double newtonStep = std::abs(next - rho);
        if (!(next > lo && next < hi) || !(2.0 * newtonStep <= previousStep)) {
            next = 0.5 * (lo + hi);
        }
        previousStep = std::abs(next - rho);
        rho = next;
        if (previousStep <= kRelTolerance * rho) return rho;
    }
    throw SolverFailure(Where(p, T));
}

}  // namespace if97::region3
