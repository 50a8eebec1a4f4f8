// CalcTurbine for the reference case (80 bar, 480 °C, 0.07 bar, 1 kg/s),
// ideal and with an isentropic efficiency of 0.85, with the 1969
// formulation and with IF97.
#include <benchmark/benchmark.h>

#include "app/core/calc/turbine.h"

namespace {

constexpr double kP1 = 80.0;    // bar
constexpr double kT1 = 480.0;   // °C
constexpr double kP2 = 0.07;    // bar
constexpr double kFlow = 1.0;   // kg/s

// Hides a value from the optimiser without touching its bits.
inline double Opaque(double value)
{
    asm volatile("" : "+x"(value));
    return value;
}

inline void Keep(double value) { asm volatile("" : : "x"(value)); }

void RunCalcTurbine(benchmark::State& state, double efis, double expectedWesp,
                    quorix::Formulation formulation = quorix::Formulation::Kkh1969)
{
    quorix::TTurbineResult result;
    for (auto _ : state) {
        result = quorix::CalcTurbine(Opaque(kP1), Opaque(kT1), Opaque(kP2), Opaque(efis),
                                     Opaque(kFlow), Opaque(0.0), false, formulation);
        Keep(result.ef2L);
    }
    if (result.Wesp < expectedWesp - 10.0 || result.Wesp > expectedWesp + 10.0)
        state.SkipWithError("CalcTurbine did not compute the reference case");
}

void BM_CalcTurbine_Efis1(benchmark::State& state) { RunCalcTurbine(state, 1.0, 1280.8); }
BENCHMARK(BM_CalcTurbine_Efis1);

void BM_CalcTurbine_Efis085(benchmark::State& state) { RunCalcTurbine(state, 0.85, 1088.7); }
BENCHMARK(BM_CalcTurbine_Efis085);

void BM_CalcTurbine_If97_Efis1(benchmark::State& state)
{
    RunCalcTurbine(state, 1.0, 1281.4, quorix::Formulation::If97);
}
BENCHMARK(BM_CalcTurbine_If97_Efis1);

void BM_CalcTurbine_If97_Efis085(benchmark::State& state)
{
    RunCalcTurbine(state, 0.85, 1089.2, quorix::Formulation::If97);
}
BENCHMARK(BM_CalcTurbine_If97_Efis085);

}  // namespace

BENCHMARK_MAIN();
