// Region 1 (compressed liquid): Gibbs free energy g(p, T),
// 273.15 K <= T <= 623.15 K, psat(T) <= p <= 100 MPa.
#pragma once

#include "if97/properties.h"

namespace if97::region1 {

inline constexpr double kPStar = 16.53;   // MPa
inline constexpr double kTStar = 1386.0;  // K

template <Detail D = Detail::kAll>
Properties At(double p, double T);

}  // namespace if97::region1
