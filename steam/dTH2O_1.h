// The 1969 Helmholtz equation of state of water in specific volume and
// temperature, its saturation-pressure correlation, and the flow exergy.
#pragma once

namespace steam {

// Constants shared by the equation of state, the correlation and the evaluation.
inline constexpr double kGasConstant = 0.46151;          // R of water, kJ/(kg K)
inline constexpr double kKelvinAtZeroCelsius = 273.15;   // K
inline constexpr double kCriticalTemperature = 374.136;  // °C
inline constexpr double kCriticalPressure = 22.088;      // MPa

// v in cm3/g, t in °C; writes p (MPa), u, h (kJ/kg), s (kJ/(kg K)).
void PropsVT(double v, double t, double& p, double& u, double& h, double& s);

// The pressure of PropsVT alone, bit for bit, without the energy terms.
double PressureVT(double v, double t);

// 1.0 multiplied n times by x; 1.0 for n <= 0.
double IntPower(int n, double x);

// (h - h0) - (s - s0) * T0, kJ/kg.
double FlowExergy(double h, double h0, double T0, double s, double s0);

// Saturation pressure at t (°C) as a fraction of the critical pressure.
double PsatT(double t);

}  // namespace steam
