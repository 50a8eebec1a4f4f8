// Boundary equations between regions and subregions.
#pragma once

namespace if97::boundary {

// B23, between regions 2 and 3: 623.15 K <= T <= 863.15 K;
// pi = n1 + n2 theta + n3 theta^2 (p* = 1 MPa, T* = 1 K).
inline constexpr double kB23[5] = {0.34805185628969e3, -0.11671859879975e1, 0.10192970039326e-2,
                                   0.57254459862746e3, 0.13918839778870e2};
inline double PressureB23(double T) { return kB23[0] + (kB23[1] + kB23[2] * T) * T; }  // MPa
double TemperatureB23(double p);  // K

// B2bc, between subregions 2b and 2c of the backward equations.
double PressureB2bc(double h);    // MPa, h in kJ/kg
double EnthalpyB2bc(double p);    // kJ/kg

// Subregions 2a/2b: p = 4 MPa; 2b/2c on (p, s): s = 5.85 kJ/(kg K).
inline constexpr double kP2ab = 4.0;   // MPa
inline constexpr double kS2bc = 5.85;  // kJ/(kg K)

// Subregions 3a/3b: h_3ab(p) on (p, h), the critical entropy on (p, s).
double EnthalpyB3ab(double p);               // kJ/kg
inline constexpr double kS3ab = 4.41202148223476;  // kJ/(kg K)

}  // namespace if97::boundary
