// IAPWS-IF97 at typical turbine points: the reference inlet (8 MPa, 480 °C),
// its isentropic and real outlets at 0.07 bar (wet), a superheated outlet,
// and the three-state turbine sequence.
#include <benchmark/benchmark.h>

#include "if97/if97.h"

namespace {

constexpr double kInletP = 8.0, kInletT = 753.15;
constexpr double kOutletP = 0.007, kEfficiency = 0.85;

void BM_FromPT(benchmark::State& state)
{
    // The arguments are held in variables and passed through DoNotOptimize on every iteration, so
    // the compiler cannot treat them as constants and lift the call out of the loop.
    double p = kInletP, T = kInletT;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(if97::FromPT(p, T));
    }
}
BENCHMARK(BM_FromPT);

void BM_FromPS_Wet(benchmark::State& state)
{
    // s is the inlet's entropy, computed once before timing, so FromPS evaluates the isentropic
    // outlet.
    double p = kOutletP, s = if97::FromPT(kInletP, kInletT).s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(if97::FromPS(p, s));
    }
}
BENCHMARK(BM_FromPS_Wet);

void BM_FromPH_Wet(benchmark::State& state)
{
    const if97::State inlet = if97::FromPT(kInletP, kInletT);
    // The real outlet enthalpy is the inlet enthalpy less 0.85 of the isentropic drop: h = h1 −
    // 0.85·(h1 − h2s).
    double p = kOutletP, h = inlet.h - kEfficiency * (inlet.h - if97::FromPS(kOutletP, inlet.s).h);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(if97::FromPH(p, h));
    }
}
BENCHMARK(BM_FromPH_Wet);

// A back-pressure outlet that stays superheated: 1 MPa from the same inlet.
void BM_FromPS_Superheated(benchmark::State& state)
{
    // The same inlet entropy at 1 MPa instead of 0.007 MPa.
    double p = 1.0, s = if97::FromPT(kInletP, kInletT).s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(if97::FromPS(p, s));
    }
}
BENCHMARK(BM_FromPS_Superheated);

void BM_FromPH_Superheated(benchmark::State& state)
{
    // A fixed pair, not derived from the inlet.
    double p = 1.0, h = 3000.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(if97::FromPH(p, h));
    }
}
BENCHMARK(BM_FromPH_Superheated);

void BM_TurbineSequence(benchmark::State& state)
{
    // Only p1 and T1 are hidden from the optimiser; every later call depends on the inlet's
    // result, so the whole chain is computed again on each iteration.
    double p1 = kInletP, T1 = kInletT, p2 = kOutletP, efficiency = kEfficiency;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p1);
        benchmark::DoNotOptimize(T1);
        const if97::State inlet = if97::FromPT(p1, T1);
        const if97::State ideal = if97::FromPS(p2, inlet.s);
        const double work = efficiency * (inlet.h - ideal.h);
        benchmark::DoNotOptimize(if97::FromPH(p2, inlet.h - work));
    }
}
BENCHMARK(BM_TurbineSequence);

}  // namespace

BENCHMARK_MAIN();
