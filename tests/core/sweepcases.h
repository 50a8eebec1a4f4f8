// The cases of the turbine's domain sweeps: a grid through the given values,
// each inlet pressure with its saturation temperature, and random draws that
// repeat on every standard library.
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace quorix::sweep {

struct Range {
    double lo, hi;
};

struct Given {
    bool powerGiven;
    double mvap, W;  // kg/s, kW
};
constexpr Given kGridGiven[] = {{false, 1.0, 0.0}, {true, 0.0, 1000.0}, {false, 0.0, 0.0}, {true, 1.0, -500.0}};

struct Case {
    double p1, T1, p2, efis;
    Given given;
};

// Every combination of the grid values; saturationC(p1) adds the inlet's
// saturation temperature in °C, when it has one.
template <class Saturation>
std::vector<Case> GridCases(std::span<const double> inletBar, std::span<const double> temperatureC,
                            std::span<const double> outletBar, std::span<const double> efficiency,
                            Saturation saturationC)
{
    std::vector<Case> cases;
    for (double p1 : inletBar) {
        std::vector<double> temperatures(temperatureC.begin(), temperatureC.end());
        if (const std::optional<double> t = saturationC(p1))
            temperatures.push_back(*t);
        for (double T1 : temperatures)
            for (double p2 : outletBar)
                for (double efis : efficiency)
                    for (const Given& g : kGridGiven)
                        cases.push_back({p1, T1, p2, efis, g});
    }
    return cases;
}

// Uniform in [0, 1) from the top 53 bits: the same on every standard library.
inline double Unit(std::mt19937_64& gen)
{
    return static_cast<double>(gen() >> 11) * 0x1.0p-53;
}

inline double Uniform(std::mt19937_64& gen, Range r)
{
    return r.lo + (r.hi - r.lo) * Unit(gen);
}

inline double LogUniform(std::mt19937_64& gen, Range r)
{
    return r.lo * std::pow(r.hi / r.lo, Unit(gen));
}

}  // namespace quorix::sweep
