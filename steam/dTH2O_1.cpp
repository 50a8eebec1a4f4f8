/*
 * Evaluates water's properties from specific volume and temperature. ReducedAt turns (v, t) into
 * density, kelvin and inverse temperature, and EvaluateColumns builds the seven column brackets of
 * the residual series with their density derivatives. SumDensityTerms and SumTauDerivative fold
 * these into Q, dQ/drho and dQ/dtau, from which Pressure and PropsVT form their results. Each step
 * routine runs its arithmetic inside CheckedStep and is instantiated for both Checks forms, and
 * the unnamespaced functions are the public entries through PublicEntry.
 */
#include "dTH2O_1.h"

#include <array>
#include <cmath>

#include "fpfault.h"
#include "steps.h"

namespace steam {

namespace {

// Equation of state.
constexpr double kR = kGasConstant;
constexpr double kKelvin = kKelvinAtZeroCelsius;
constexpr double kE = 4.8;           // factor of rho in the exponential terms, cm3/g
constexpr double kTauC = 1.544912;   // critical inverse temperature, 1000/K
constexpr double kGuard = 1e-10;     // keeps the first column's divisor off zero

// Column reference density (g/cm3) and inverse temperature (1000/K), j = 1..7.
constexpr std::array<double, 7> kRhoA{0.634, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
constexpr std::array<double, 7> kTauA{kTauC, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5};

// Ideal-gas constants C1..C8.
constexpr std::array<double, 8> kC{1857.065, 3229.12, -419.465, 36.6649,
                                   -20.5516, 4.85233, 46.0,     -1011.249};

// Residual coefficients A(i, j), rows i = 1..10, columns j = 1..7.
constexpr std::array<std::array<double, 7>, 10> kA{{
    {29.492937, -5.198586, 6.8335354, -0.1564104, -6.3972405, -3.9661401, -0.69048554},
    {-132.13917, 7.7779182, -26.149751, -0.72546108, 26.409282, 15.453061, 2.7407416},
    {274.64632, -33.301902, 65.326396, -9.2734289, -47.740374, -29.14247, -5.102807},
    {-360.93828, -16.254622, -26.181978, 4.312584, 56.32313, 29.568796, 3.9636085},
    {342.18431, -177.31074, 0, 0, 0, 0, 0},
    {-244.50042, 127.48742, 0, 0, 0, 0, 0},
    {155.18535, 137.46153, 0, 0, 0, 0, 0},
    {5.9728487, 155.97836, 0, 0, 0, 0, 0},
    {-410.30848, 337.3118, -137.46618, 6.7874983, 136.87317, 79.84797, 13.041253},
    {-416.0586, -209.88866, -733.96848, 10.401717, 645.8188, 399.1757, 71.531353},
}};

// Saturation-pressure correlation.
constexpr double kPsatScale = 1e-5;
constexpr double kPolyOffset = 0.65;
constexpr double kPolySlope = 0.01;
constexpr std::array<double, 8> kF{-741.9242,  -29.721,  -11.55286, -0.8685635,
                                   0.1094098, 0.439993, 0.2520658, 0.05218684};

struct Columns {
    std::array<double, 7> P;   // column brackets
    std::array<double, 7> dP;  // their derivatives by rho
    std::array<double, 7> dtau;
};

// Column j's bracket and its derivative, over the first Rows rows of the
// power series. Rows 5 to 8 of columns 3 to 7 are zero, and skipping them
// changes no bit: column 2 has the same rho - 1 and raises any overflow of
// its powers.
template <int Rows>
inline void EvaluateColumn(Columns& c, int j, double rho, double tau, double eps)
{
    const double drho = rho - kRhoA[j];
    c.dtau[j] = tau - kTauA[j];
    double series = kA[0][j];
    double deriv = 0.0;
    double power = 1.0;
    // series sums A(i,j)·drho^i and deriv sums i·A(i,j)·drho^(i-1): deriv is updated before power
    // advances, series after, so i = 2 adds 2·A(2,j)·drho to deriv and A(2,j)·drho² to series.
    for (int i = 1; i < Rows; ++i) {
        deriv = deriv + kA[i][j] * power * i;
        power = power * drho;
        series = series + kA[i][j] * power;
    }
    // Rows 9 and 10 form the exponential part g, whose rho-derivative A(10,j)·eps − kE·g is what
    // dP adds.
    const double g = (kA[9][j] * rho + kA[8][j]) * eps;
    c.P[j] = series + g;
    c.dP[j] = (deriv - kE * g) + kA[9][j] * eps;
}

inline Columns EvaluateColumns(double rho, double tau)
{
    Columns c;
    // eps depends on rho alone, so it is taken once for all seven columns.
    const double eps = std::exp(-kE * rho);
    EvaluateColumn<8>(c, 0, rho, tau, eps);
    EvaluateColumn<8>(c, 1, rho, tau, eps);
    for (int j = 2; j < 7; ++j)
        EvaluateColumn<4>(c, j, rho, tau, eps);
    return c;
}

struct DensitySums {
    double Q;
    double Qrho;
};

// Q = dtau[0]·(P[0]/dtau[0] + Σ P[j]·dtau[j]^(j-1)), so column 1 enters as P[0] and columns j ≥ 2
// with a power of dtau[j]; Qrho repeats the sum with dP and is dQ/drho.
inline DensitySums SumDensityTerms(const Columns& c)
{
    double B = c.P[0] / (c.dtau[0] + kGuard);
    double Brho = c.dP[0] / (c.dtau[0] + kGuard);
    for (int j = 1; j < 7; ++j) {
        const double w = IntPower(j - 1, c.dtau[j]);
        B = B + c.P[j] * w;
        Brho = Brho + c.dP[j] * w;
    }
    return {c.dtau[0] * B, c.dtau[0] * Brho};
}

// dQ/dtau by the product rule: the brackets P depend on rho only, column 1's P[0] drops out,
// column 2 leaves P[1], and each later column gives P[j]·dtau[j]^(j-2)·((j-1)·dtau[0] + dtau[j]).
inline double SumTauDerivative(const Columns& c)
{
    double Qtau = c.P[1];
    for (int j = 2; j < 7; ++j)
        Qtau = Qtau + c.P[j] * IntPower(j - 2, c.dtau[j]) * ((j - 1) * c.dtau[0] + c.dtau[j]);
    return Qtau;
}

// p = rho·R·T·(1 + rho·Q + rho²·Qrho); rho in g/cm3 times R·T in kJ/kg gives MPa. PropsVT and
// PressureVT both call this, so their pressures share one arithmetic.
inline double Pressure(double rho, double rhoRT, const DensitySums& q)
{
    return ((rho * q.Qrho + q.Q) * rho + 1.0) * rhoRT;
}

// The variables of the equation of state at v (m3/kg) and t (°C).
struct Reduced {
    double T;      // K
    double RT;
    double rho;    // 1/v
    double rhoRT;
    double tau;    // 1000/T
};

// e.g. t = 100 °C gives T = 373.15 K and tau ≈ 2.680, in the 1000/K unit of kTauA.
inline Reduced ReducedAt(double v, double t)
{
    const double T = t + kKelvin;
    const double RT = kR * T;
    const double rho = 1.0 / v;
    return {T, RT, rho, RT * rho, 1000.0 / T};
}

}  // namespace

double IntPower(int n, double x)
{
    double r = 1.0;
    for (; n > 0; --n)
        r = x * r;
    return r;
}

namespace step {

template <Checks C>
double FlowExergy(double h, double h0, double T0, double s, double s0)
{
    return CheckedStep<C>([](double h, double h0, double T0, double s, double s0) { return (h - h0) - (s - s0) * T0; },
                       h, h0, T0, s, s0);
}

template <Checks C>
void PropsVT(double v, double t, double& p, double& u, double& h, double& s)
{
    const auto [pOut, uOut, hOut, sOut] = CheckedStep<C>(
        [](double v, double t) {
            const auto [T, RT, rho, rhoRT, tau] = ReducedAt(v, t);
            const double lnT = std::log(T);

            // a collects C1 and −(i−2)·C_i/tau^(i−1) for i = 3..6 (tauPower is already tau² at i =
            // 3); C7·(ln T − 1) and −C8/tau complete u0.
            double a = kC[0];
            double tauPower = tau;
            for (int i = 3; i <= 6; ++i) {
                tauPower = tauPower * tau;
                a = a - (i - 2) * kC[i - 1] / tauPower;
            }
            a = (lnT - 1.0) * kC[6] + a;
            const double u0 = a - kC[7] / tau;

            // b sums C2 and (i−1)·C_i·(T/1000)^(i−2) for i = 3..6; with C7/T and C8·(ln T +
            // 1)/1000 it is the ideal-gas term subtracted from s.
            const double T1000 = T / 1000.0;
            double b = kC[1];
            double tPower = 1.0;
            for (int i = 3; i <= 6; ++i) {
                tPower = tPower * T1000;
                b = b + (i - 1) * kC[i - 1] * tPower;
            }
            b = kC[6] / T + b / 1000.0;
            const double psi0T = (lnT + 1.0) * kC[7] / 1000.0 + b;

            const Columns c = EvaluateColumns(rho, tau);
            const DensitySums q = SumDensityTerms(c);
            const double Qtau = SumTauDerivative(c);

            // hOut equals uOut + pOut·v in exact arithmetic, since p·v = R·T·(1 + rho·Q +
            // rho²·Qrho), but is summed from the shared terms rather than from the rounded u and
            // p.
            const double pOut = Pressure(rho, rhoRT, q);
            const double uOut = rhoRT * tau * Qtau + u0;
            const double sOut = -kR * (std::log(rho) + (q.Q - tau * Qtau) * rho) - psi0T;
            const double hOut = ((rho * tau * Qtau + 1.0) + (rho * q.Qrho + q.Q) * rho) * RT + u0;
            return std::array{pOut, uOut, hOut, sOut};
        },
        v, t);
    p = pOut;
    u = uOut;
    h = hOut;
    s = sOut;
}

template <Checks C>
double PressureVT(double v, double t)
{
    return CheckedStep<C>(
        [](double v, double t) {
            const auto [T, RT, rho, rhoRT, tau] = ReducedAt(v, t);
            // The negated tests also catch a NaN rho or T.
            if (!(rho > 0.0) || !(T > 0.0)) {
                // PropsVT takes both logarithms here; raise the same flags.
                Settle(std::log(rho));
                Settle(std::log(T));
            }
            return Pressure(rho, rhoRT, SumDensityTerms(EvaluateColumns(rho, tau)));
        },
        v, t);
}

template <Checks C>
double PsatT(double t)
{
    return CheckedStep<C>(
        [](double t) {
            const double T = t + kKelvin;
            const double tau = 1000.0 / T;
            const double a = kPolyOffset - kPolySlope * t;
            // c vanishes at kCriticalTemperature, so PsatT(374.136) is exp(0) = 1, the critical
            // pressure itself; S is Σ F_i·a^i for i = 0..7.
            const double c = kPsatScale * tau * (kCriticalTemperature - t);
            double S = kF[0];
            double power = a;
            for (int i = 1; i < 8; ++i) {
                S = S + kF[i] * power;
                power = power * a;
            }
            return std::exp(c * S);
        },
        t);
}

// dtvp03.cpp calls these step templates with either Checks form, and they are defined only here.
template void PropsVT<Checks::EachStep>(double, double, double&, double&, double&, double&);
template void PropsVT<Checks::AtEnd>(double, double, double&, double&, double&, double&);
template double PressureVT<Checks::EachStep>(double, double);
template double PressureVT<Checks::AtEnd>(double, double);
template double FlowExergy<Checks::EachStep>(double, double, double, double, double);
template double FlowExergy<Checks::AtEnd>(double, double, double, double, double);
template double PsatT<Checks::EachStep>(double);
template double PsatT<Checks::AtEnd>(double);

}  // namespace step

// Each public function runs its step form with the template's default Checks argument through
// PublicEntry.
double FlowExergy(double h, double h0, double T0, double s, double s0)
{
    return PublicEntry(step::FlowExergy<>, h, h0, T0, s, s0);
}

void PropsVT(double v, double t, double& p, double& u, double& h, double& s)
{
    PublicEntry(step::PropsVT<>, v, t, p, u, h, s);
}

double PressureVT(double v, double t)
{
    return PublicEntry(step::PressureVT<>, v, t);
}

double PsatT(double t)
{
    return PublicEntry(step::PsatT<>, t);
}

}  // namespace steam
