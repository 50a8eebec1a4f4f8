// Region 2 (steam): Gibbs free energy g(p, T),
// 273.15 K <= T <= 623.15 K for p <= psat(T); 623.15 K < T <= 863.15 K for
// p <= p_B23(T); 863.15 K < T <= 1073.15 K for p <= 100 MPa.
#pragma once

#include "if97/properties.h"

namespace if97::region2 {

inline constexpr double kPStar = 1.0;    // MPa
inline constexpr double kTStar = 540.0;  // K

template <Detail D = Detail::kAll>
Properties At(double p, double T);

}  // namespace if97::region2
