// Part load by the cone law on the three-section expansion (expansioncase.h):
// one operating point at 60 % of the design flow, throttled and sliding, one
// found from a power, and a range of 100 loads from 30 % to 100 %, with each
// formulation; the counter "expansions": the whole expansions calculated.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/core/expansion/offdesign.h"
#include "expansioncase.h"

namespace {

using quorix::Formulation;
using quorix::Governing;

// Only value and governing are set; every other field keeps the default of OffDesignInputs, which
// includes the given quantity that value is read as.
quorix::OffDesignInputs AtLoad(double load, Governing governing)
{
    quorix::OffDesignInputs inputs;
    inputs.value = load;
    inputs.governing = governing;
    return inputs;
}

void RunPoint(benchmark::State& state, Formulation formulation, Governing governing, bool byPower)
{
    // The design expansion is calculated once, before timing; each off-design point is calculated
    // from it.
    const quorix::ExpansionRun design = quorix::RunExpansion(quorix::bench::ThreeSections(formulation));
    quorix::OffDesignInputs inputs = AtLoad(0.6, governing);
    // With byPower the point is given by a power instead of a flow: value becomes 0.6 of the
    // design W. For example, a design W of 1000 gives a value of 600.
    if (byPower) {
        inputs.given = quorix::OffDesignGiven::Power;
        inputs.value = 0.6 * design.W;
    }
    int expansions = 0;
    for (auto _ : state) {
        const quorix::OffDesignRun point = quorix::RunOffDesign(design, inputs);
        // Overwritten on every iteration, so the counter shows the number of expansions of the
        // final run.
        expansions = point.expansions;
        benchmark::DoNotOptimize(point.run.W);
    }
    state.counters["expansions"] = expansions;
}

// 100 loads, 30 % to 100 % of the design flow.
void RunRange(benchmark::State& state, Formulation formulation)
{
    const quorix::ExpansionRun design = quorix::RunExpansion(quorix::bench::ThreeSections(formulation));
    std::vector<double> loads;
    // The loads are evenly spaced: i = 0 gives 0.3, i = 99 gives 0.3 + 0.7 = 1.0, and each step is
    // 0.7/99, about 0.00707.
    for (int i = 0; i < 100; ++i)
        loads.push_back(0.3 + 0.7 * i / 99.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorix::RunLoadRange(design, AtLoad(0.0, Governing::Throttle), loads).willans);
    // Items are iterations × 100, so the reported rate is per load point rather than per range.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(loads.size()));
}

// The design expansion alone, timed as a baseline for the off-design points of the same
// formulation.
void BM_Expansion_1969(benchmark::State& state)
{
    const quorix::ExpansionInputs inputs = quorix::bench::ThreeSections(Formulation::Kkh1969);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorix::RunExpansion(inputs).W);
}
BENCHMARK(BM_Expansion_1969);
// The throttled, sliding and by-power points use one load each; the range covers 100 loads and is
// reported in milliseconds.
void BM_OffDesignThrottle_1969(benchmark::State& s) { RunPoint(s, Formulation::Kkh1969, Governing::Throttle, false); }
BENCHMARK(BM_OffDesignThrottle_1969);
void BM_OffDesignSliding_1969(benchmark::State& s) { RunPoint(s, Formulation::Kkh1969, Governing::Sliding, false); }
BENCHMARK(BM_OffDesignSliding_1969);
void BM_OffDesignPower_1969(benchmark::State& s) { RunPoint(s, Formulation::Kkh1969, Governing::Throttle, true); }
BENCHMARK(BM_OffDesignPower_1969);
void BM_LoadRange100_1969(benchmark::State& s) { RunRange(s, Formulation::Kkh1969); }
BENCHMARK(BM_LoadRange100_1969)->Unit(benchmark::kMillisecond);

// The same set with IF97.
void BM_Expansion_If97(benchmark::State& state)
{
    const quorix::ExpansionInputs inputs = quorix::bench::ThreeSections(Formulation::If97);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorix::RunExpansion(inputs).W);
}
BENCHMARK(BM_Expansion_If97);
void BM_OffDesignThrottle_If97(benchmark::State& s) { RunPoint(s, Formulation::If97, Governing::Throttle, false); }
BENCHMARK(BM_OffDesignThrottle_If97);
void BM_OffDesignSliding_If97(benchmark::State& s) { RunPoint(s, Formulation::If97, Governing::Sliding, false); }
BENCHMARK(BM_OffDesignSliding_If97);
void BM_OffDesignPower_If97(benchmark::State& s) { RunPoint(s, Formulation::If97, Governing::Throttle, true); }
BENCHMARK(BM_OffDesignPower_If97);
void BM_LoadRange100_If97(benchmark::State& s) { RunRange(s, Formulation::If97); }
BENCHMARK(BM_LoadRange100_If97)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
