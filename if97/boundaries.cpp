#include "if97/boundaries.h"

#include <cmath>

namespace if97::boundary {
namespace {

// B2bc: pi = n1 + n2 eta + n3 eta^2 (p* = 1 MPa, h* = 1 kJ/kg)
constexpr double kB2bc[5] = {0.90584278514723e3, -0.67955786399241, 0.12809002730136e-3,
                             0.26526571908428e4, 0.45257578905948e1};
// h_3ab: eta = n1 + n2 pi + n3 pi^2 + n4 pi^3
constexpr double kB3ab[4] = {0.201464004206875e4, 0.374696550136983e1, -0.219921901054187e-1,
                             0.875131686009950e-4};

}  // namespace

double TemperatureB23(double p) { return kB23[3] + std::sqrt((p - kB23[4]) / kB23[2]); }

double PressureB2bc(double h) { return kB2bc[0] + (kB2bc[1] + kB2bc[2] * h) * h; }

double EnthalpyB2bc(double p) { return kB2bc[3] + std::sqrt((p - kB2bc[4]) / kB2bc[2]); }

double EnthalpyB3ab(double p) { return kB3ab[0] + (kB3ab[1] + (kB3ab[2] + kB3ab[3] * p) * p) * p; }

}  // namespace if97::boundary
