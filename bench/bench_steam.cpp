// Property library speed: the equation of state, the saturation temperature
// and the evaluation in the three modes that the turbine uses.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "steam/dTH2O_1.h"
#include "steam/dtvp03.h"

namespace {

using steam::TSteamState;

// Hides a value from the optimiser without touching its bits.
inline double Opaque(double value)
{
    // The "+x" constraint keeps value in an SSE register and tells the compiler it is read and
    // changed there. No instruction is emitted, but the value can no longer be folded as a
    // constant. The constraint is specific to x86.
    asm volatile("" : "+x"(value));
    return value;
}

// An input-only operand: the value counts as used without being stored to memory.
inline void Keep(double value) { asm volatile("" : : "x"(value)); }

constexpr double kInletP = 8.0;        // MPa
constexpr double kInletT = 480.0;      // °C
constexpr double kOutletP = 0.007;     // MPa
constexpr double kOutletH = 2400.0;    // kJ/kg
constexpr double kInletV = 40.3384;    // cm3/g, about the inlet's volume

// The inlet state's entropy, used as the second input of the mode-3 benchmarks so that they
// evaluate the isentropic wet outlet.
double InletEntropy()
{
    TSteamState s = steam::GivenState(steam::kModeTemperature, kInletP, kInletT);
    int region = 0;
    steam::CalcState(steam::kModeTemperature, region, s);
    return s.s();
}

void BM_PropsVT(benchmark::State& state)
{
    // The outputs start at zero, so the check after the loop fails if PropsVT never wrote p.
    double p = 0, u = 0, h = 0, s = 0;
    for (auto _ : state) {
        steam::PropsVT(Opaque(kInletV), Opaque(kInletT), p, u, h, s);
        Keep(p), Keep(u), Keep(h), Keep(s);
    }
    // Only the last iteration's result is checked; outside the range the benchmark reports an
    // error instead of a time.
    if (p < 7.9 || p > 8.1)
        state.SkipWithError("PropsVT did not compute the inlet state");
}
BENCHMARK(BM_PropsVT);

void BM_PressureVT(benchmark::State& state)
{
    double p = 0;
    for (auto _ : state) {
        p = steam::PressureVT(Opaque(kInletV), Opaque(kInletT));
        Keep(p);
    }
    if (p < 7.9 || p > 8.1)
        state.SkipWithError("PressureVT did not compute the inlet pressure");
}
BENCHMARK(BM_PressureVT);

void BM_TsatP(benchmark::State& state)
{
    double t = 0;
    for (auto _ : state) {
        // Reset on every iteration because TsatP updates t in place, so each call starts from the
        // same point and not from the previous answer.
        t = steam::kSatTempStart;
        steam::TsatP(steam::kTsatLimit, t, Opaque(kInletP), steam::kTsatTolerance);
        Keep(t);
    }
    if (t < 294.0 || t > 296.0)
        state.SkipWithError("TsatP did not find 295 °C at 8 MPa");
}
BENCHMARK(BM_TsatP);

void RunCalcState(benchmark::State& state, int mode, double p, double second, int expectedRegion)
{
    // region and s live outside the loop; the region from the last call is the one compared with
    // expectedRegion.
    int region = 0;
    TSteamState s{};
    for (auto _ : state) {
        s = steam::GivenState(mode, Opaque(p), Opaque(second));
        steam::CalcState(mode, region, s);
        Keep(s.h());
    }
    if (region != expectedRegion)
        state.SkipWithError("CalcState did not reach the expected region");
}

void BM_CalcState_Mode1_Inlet(benchmark::State& state)
{
    // The inlet is expected in the region kSupercritical.
    RunCalcState(state, steam::kModeTemperature, kInletP, kInletT, steam::kSupercritical);
}
BENCHMARK(BM_CalcState_Mode1_Inlet);

// The evaluation keeps the saturation of the last pressure it found; these
// alternate between two pressures one double apart, so that every call
// finds its saturation afresh.
void RunCalcStateNewPressure(benchmark::State& state, int mode, double p, double second, int expectedRegion)
{
    // std::nextafter(p, 0.0) is the largest double below p, and i++ & 1 gives the indices 0, 1, 0,
    // 1, so consecutive calls never share a pressure.
    const double pressures[2] = {p, std::nextafter(p, 0.0)};
    int region = 0;
    TSteamState s{};
    std::size_t i = 0;
    for (auto _ : state) {
        s = steam::GivenState(mode, Opaque(pressures[i++ & 1]), Opaque(second));
        steam::CalcState(mode, region, s);
        Keep(s.h());
    }
    if (region != expectedRegion)
        state.SkipWithError("CalcState did not reach the expected region");
}

void BM_CalcState_Mode1_Inlet_NewPressure(benchmark::State& state)
{
    RunCalcStateNewPressure(state, steam::kModeTemperature, kInletP, kInletT, steam::kSupercritical);
}
BENCHMARK(BM_CalcState_Mode1_Inlet_NewPressure);

void BM_CalcState_Mode3_WetOutlet_NewPressure(benchmark::State& state)
{
    // The outlet pressure at the inlet's entropy, expected as a wet mixture.
    RunCalcStateNewPressure(state, steam::kModeEntropy, kOutletP, InletEntropy(), steam::kWetMixture);
}
BENCHMARK(BM_CalcState_Mode3_WetOutlet_NewPressure);

void BM_CalcState_Mode3_WetOutlet(benchmark::State& state)
{
    RunCalcState(state, steam::kModeEntropy, kOutletP, InletEntropy(), steam::kWetMixture);
}
BENCHMARK(BM_CalcState_Mode3_WetOutlet);

void BM_CalcState_Mode2_Outlet(benchmark::State& state)
{
    // Enthalpy mode: 2400 kJ/kg at 0.007 MPa, expected as a wet mixture. Here the pressure
    // repeats, so its saturation can be reused.
    RunCalcState(state, steam::kModeEnthalpy, kOutletP, kOutletH, steam::kWetMixture);
}
BENCHMARK(BM_CalcState_Mode2_Outlet);

}  // namespace

BENCHMARK_MAIN();
