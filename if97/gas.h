// Gibbs free energy of the steam regions 2 and 5: an ideal-gas part
// ln(pi) + sum n tau^J and a residual part sum n pi^I (tau - shift)^J.
#pragma once

#include <cmath>

#include "if97/constants.h"
#include "if97/properties.h"
#include "if97/terms.h"

namespace if97::detail {

constexpr unsigned GasWanted(Detail d)
{
    switch (d) {
    case Detail::kState: return kValue | kDx | kDy;
    case Detail::kHeat: return kValue | kDx | kDy | kDyy;
    case Detail::kAll: break;
    }
    return kValue | kDx | kDy | kDxx | kDyy | kDxy;
}

template <const auto& Ideal, const auto& Residual, Detail D>
[[gnu::always_inline]] inline Properties GasAt(double p, double T, double pStar, double TStar, double shift)
{
    constexpr unsigned W = GasWanted(D);
    const double pi = p / pStar;
    // First, while nothing else lives in registers that the call would clobber.
    const double logPi = std::log(pi);
    const double tau = TStar / T;
    const double y = tau - shift;
    const Sums o = Poly<Ideal>::template Sum<W & (kValue | kDy | kDyy)>(1.0, tau);
    const Sums r = Poly<Residual>::template Sum<W>(pi, y);
    const double pgp = 1.0 + r.dx;                 // pi * d gamma / d pi
    const double tgt = o.dy + tau * r.dy / y;      // tau * d gamma / d tau
    const double gamma = logPi + o.value + r.value;
    const double RT = kR * T;
    Properties out;
    out.v = pgp * RT / (1000.0 * p);
    out.h = RT * tgt;
    out.u = out.h - RT * pgp;
    out.s = kR * (tgt - gamma);
    if constexpr (D != Detail::kState) {
        const double gtt = o.dyy / (tau * tau) + r.dyy / (y * y);
        out.cp = -kR * tau * tau * gtt;
        const double grp = r.dx / pi;
        if constexpr (D == Detail::kAll) {
            const double grpp = r.dxx / (pi * pi);
            const double grpt = r.dxy / (pi * y);
            const double a = 1.0 + pi * grp - tau * pi * grpt;
            const double num = 1.0 + 2.0 * pi * grp + pi * pi * grp * grp;
            const double den = (1.0 - pi * pi * grpp) + a * a / (tau * tau * gtt);
            out.w = std::sqrt(1000.0 * RT * num / den);
        }
    }
    return out;
}

}  // namespace if97::detail
