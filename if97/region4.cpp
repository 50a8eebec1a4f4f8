/*
 * Converts between saturation temperature and pressure with the IAPWS-IF97 region 4 equations.
 * Each direction transforms its input and solves a quadratic in closed form, using the ten shared
 * coefficients.
 */
#include "if97/region4.h"

#include <cmath>

namespace if97::region4 {
namespace {

constexpr double n1 = 0.11670521452767e4;
constexpr double n2 = -0.72421316703206e6;
constexpr double n3 = -0.17073846940092e2;
constexpr double n4 = 0.12020824702470e5;
constexpr double n5 = -0.32325550322333e7;
constexpr double n6 = 0.14915108613530e2;
constexpr double n7 = -0.48232657361591e4;
constexpr double n8 = 0.40511340542057e6;
constexpr double n9 = -0.23855557567849;
constexpr double n10 = 0.65017534844798e3;

}  // namespace

double SaturationPressure(double T)
{
    const double theta = T + n9 / (T - n10);
    const double A = (theta + n1) * theta + n2;
    const double B = (n3 * theta + n4) * theta + n5;
    const double C = (n6 * theta + n7) * theta + n8;
    // The root of A r^2 + B r + C = 0, written as 2C / (-B + sqrt(B^2 - 4AC)). The two squarings
    // below turn it into the pressure r^4.
    const double r = 2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C));
    const double r2 = r * r;
    return r2 * r2;
}

double SaturationTemperature(double p)
{
    const double beta = std::sqrt(std::sqrt(p));
    const double E = (beta + n3) * beta + n6;
    const double F = (n1 * beta + n4) * beta + n7;
    const double G = (n2 * beta + n5) * beta + n8;
    const double D = 2.0 * G / (-F - std::sqrt(F * F - 4.0 * E * G));
    const double a = n10 + D;
    // Theta is the smaller root of theta^2 - a theta + (n9 + n10 D) = 0, with D from the quadratic
    // E D^2 + F D + G = 0 above.
    return 0.5 * (a - std::sqrt(a * a - 4.0 * (n9 + n10 * D)));
}

}  // namespace if97::region4
