// Constants of IAPWS-IF97 (SI units of this library: MPa, K, kJ/kg,
// kJ/(kg K), m3/kg, kg/m3).
#pragma once

namespace if97 {

inline constexpr double kR = 0.461526;       // specific gas constant, kJ/(kg K)
inline constexpr double kTc = 647.096;       // critical temperature, K
inline constexpr double kPc = 22.064;        // critical pressure, MPa
inline constexpr double kRhoc = 322.0;       // critical density, kg/m3

// Range of validity.
inline constexpr double kPMin = 611.213e-6;  // MPa, the saturation pressure at kTMin
inline constexpr double kPMax = 100.0;       // MPa, up to kTMax
inline constexpr double kPMaxHot = 50.0;     // MPa, above kTMax (region 5)
inline constexpr double kTMin = 273.15;      // K
inline constexpr double kTMax = 1073.15;     // K, top of region 2
inline constexpr double kTMaxHot = 2273.15;  // K, top of region 5

// Region boundaries.
inline constexpr double kT13 = 623.15;       // K, regions 1/3 (and the foot of B23)
inline constexpr double kP13 = 16.5291642526045;  // MPa, saturation pressure at kT13
inline constexpr double kT23Max = 863.15;    // K, B23 at kPMax

}  // namespace if97
