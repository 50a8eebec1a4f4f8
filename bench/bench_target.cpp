// A target solved against one forward case: the question (the inlet
// temperature at 100 bar for an exhaust quality of 0.88, 0.08 bar, efis
// 0.85) over t1's admitted range, and the same case forward, with the
// 1969 formulation and with IF97. The counter "evaluations" is the forward
// calculations that one solve takes.
#include <benchmark/benchmark.h>

#include "app/core/cases/target.h"

namespace {

quorix::TurbineInputs Question(quorix::Formulation formulation)
{
    quorix::TurbineInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 522.0;  // forward only; the solve finds it
    inputs.p2 = 0.08;
    inputs.efis = 0.85;
    inputs.mvap = 1.0;
    inputs.formulation = formulation;
    return inputs;
}

void RunForward(benchmark::State& state, quorix::Formulation formulation)
{
    const quorix::TurbineInputs inputs = Question(formulation);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorix::RunTurbine(inputs).result.ef2L);
}

void RunSolve(benchmark::State& state, quorix::Formulation formulation)
{
    const quorix::TurbineInputs inputs = Question(formulation);
    const quorix::Target target{quorix::SolveVariable::T1, quorix::TargetQuantity::X2, 0.88, std::nullopt};
    int evaluations = 0;
    for (auto _ : state) {
        const quorix::SolvedRun solved = quorix::SolveTarget(inputs, target);
        evaluations = solved.solution.evaluations;
        benchmark::DoNotOptimize(solved.run.inputs.T1);
    }
    state.counters["evaluations"] = evaluations;
}

void BM_Forward_1969(benchmark::State& state) { RunForward(state, quorix::Formulation::Kkh1969); }
BENCHMARK(BM_Forward_1969);
void BM_SolveT1ForX2_1969(benchmark::State& state) { RunSolve(state, quorix::Formulation::Kkh1969); }
BENCHMARK(BM_SolveT1ForX2_1969);
void BM_Forward_If97(benchmark::State& state) { RunForward(state, quorix::Formulation::If97); }
BENCHMARK(BM_Forward_If97);
void BM_SolveT1ForX2_If97(benchmark::State& state) { RunSolve(state, quorix::Formulation::If97); }
BENCHMARK(BM_SolveT1ForX2_If97);

}  // namespace

BENCHMARK_MAIN();
