// Properties that the region equations return.
#pragma once

namespace if97 {

// How much a region evaluation computes: the state (v, u, h, s), plus cp
// (what Newton on h or s needs), plus the speed of sound.
enum class Detail { kState, kHeat, kAll };

struct Properties {
    double v = 0.0;   // m3/kg
    double u = 0.0;   // kJ/kg
    double h = 0.0;   // kJ/kg
    double s = 0.0;   // kJ/(kg K)
    double cp = 0.0;  // kJ/(kg K), with Detail::kHeat and kAll
    double w = 0.0;   // m/s, with Detail::kAll
};

}  // namespace if97
