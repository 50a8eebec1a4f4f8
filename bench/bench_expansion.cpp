// A three-section expansion (expansioncase.h) against its sections as three
// turbine cases, with the 1969 formulation and with IF97, and with Baumann's
// rule on the wet last section (the counter "calculations": its turbine cases).
#include <benchmark/benchmark.h>

#include "expansioncase.h"

namespace {

using quorix::Formulation;

// Times the three sections run as separate turbine cases: each iteration runs every case in order
// and passes only its W to DoNotOptimize, so each calculation has to be carried out.
void RunThreeTurbines(benchmark::State& state, Formulation formulation)
{
    // The cases are built once, before the timed loop, so building them is not part of the time.
    const auto cases = quorix::bench::ThreeTurbineCases(formulation);
    for (auto _ : state)
        for (const quorix::TurbineInputs& inputs : cases)
            benchmark::DoNotOptimize(quorix::RunTurbine(inputs).result.W);
}

// Times one whole expansion per iteration; baumann goes to ThreeSections, which uses it to build
// the inputs with or without Baumann's rule.
void RunExpansion(benchmark::State& state, Formulation formulation, bool baumann)
{
    const quorix::ExpansionInputs inputs = quorix::bench::ThreeSections(formulation, baumann);
    int calculations = 0;
    for (auto _ : state) {
        const quorix::ExpansionRun run = quorix::RunExpansion(inputs);
        // Overwritten on every iteration, so the counter shows the last section's calculations
        // from the final run.
        calculations = run.sections.back().calculations;
        benchmark::DoNotOptimize(run.W);
    }
    // Set once after the loop, so the counter is reported as a plain value and not as a rate.
    state.counters["calculations"] = calculations;
}

// Each formulation registers three benchmarks: the separate turbine cases, the expansion, and the
// expansion with Baumann's rule.
void BM_ThreeTurbines_1969(benchmark::State& state) { RunThreeTurbines(state, Formulation::Kkh1969); }
BENCHMARK(BM_ThreeTurbines_1969);
void BM_Expansion_1969(benchmark::State& state) { RunExpansion(state, Formulation::Kkh1969, false); }
BENCHMARK(BM_Expansion_1969);
void BM_ExpansionBaumann_1969(benchmark::State& state) { RunExpansion(state, Formulation::Kkh1969, true); }
BENCHMARK(BM_ExpansionBaumann_1969);
void BM_ThreeTurbines_If97(benchmark::State& state) { RunThreeTurbines(state, Formulation::If97); }
BENCHMARK(BM_ThreeTurbines_If97);
void BM_Expansion_If97(benchmark::State& state) { RunExpansion(state, Formulation::If97, false); }
BENCHMARK(BM_Expansion_If97);
void BM_ExpansionBaumann_If97(benchmark::State& state) { RunExpansion(state, Formulation::If97, true); }
BENCHMARK(BM_ExpansionBaumann_If97);

}  // namespace

BENCHMARK_MAIN();
