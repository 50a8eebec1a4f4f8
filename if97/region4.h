// Region 4: the saturation line, 273.15 K <= T <= 647.096 K, in both
// directions. No range check here; the public functions in if97.h check.
#pragma once

namespace if97::region4 {

double SaturationPressure(double T);     // MPa
double SaturationTemperature(double p);  // K

}  // namespace if97::region4
