// Region 5 (hot steam): Gibbs free energy g(p, T),
// 1073.15 K < T <= 2273.15 K, p <= 50 MPa.
#pragma once

#include "if97/properties.h"

namespace if97::region5 {

inline constexpr double kPStar = 1.0;     // MPa
inline constexpr double kTStar = 1000.0;  // K

template <Detail D = Detail::kAll>
Properties At(double p, double T);

}  // namespace if97::region5
