// A performance test against the forward case it ends with: the efficiency
// from T2, from h2, from the flow and the power, and from T2 with the
// uncertainty of four readings, with the 1969 formulation and with IF97.
#include <benchmark/benchmark.h>

#include "app/core/cases/performancetest.h"

namespace {

using quorix::Formulation;
using quorix::OutletReading;

quorix::TurbineInputs Inlet(Formulation formulation)
{
    quorix::TurbineInputs inputs;
    inputs.p1 = 40.0;  // bar
    inputs.T1 = 400.0;  // °C
    inputs.p2 = 4.0;   // bar
    inputs.efis = 0.63;
    inputs.mvap = 10.0;  // kg/s
    inputs.formulation = formulation;
    return inputs;
}

void Forward(benchmark::State& state, Formulation formulation)
{
    const quorix::TurbineInputs inputs = Inlet(formulation);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorix::RunTurbine(inputs).result.W);
}

void Test(benchmark::State& state, Formulation formulation, OutletReading reading, double outlet,
          bool withUncertainty)
{
    quorix::TestReadings readings{Inlet(formulation), reading, outlet};
    readings.inputs.W = 3300.0;  // kW, with the flow
    const std::optional<quorix::ReadingUncertainties> u =
        withUncertainty ? std::optional(quorix::ReadingUncertainties{0.2, 1.0, 0.02, 1.0, 0.0, 0.0}) : std::nullopt;
    for (auto _ : state)
        benchmark::DoNotOptimize(quorix::RunPerformanceTest(readings, u).run.inputs.efis);
}

BENCHMARK_CAPTURE(Forward, 1969, Formulation::Kkh1969);
BENCHMARK_CAPTURE(Test, t2_1969, Formulation::Kkh1969, OutletReading::Temperature, 210.0, false);
BENCHMARK_CAPTURE(Test, h2_1969, Formulation::Kkh1969, OutletReading::Enthalpy, 2880.0, false);
BENCHMARK_CAPTURE(Test, flow_power_1969, Formulation::Kkh1969, OutletReading::FlowAndPower, 0.0, false);
BENCHMARK_CAPTURE(Test, t2_uncertainty_1969, Formulation::Kkh1969, OutletReading::Temperature, 210.0, true);
BENCHMARK_CAPTURE(Forward, if97, Formulation::If97);
BENCHMARK_CAPTURE(Test, t2_if97, Formulation::If97, OutletReading::Temperature, 210.0, false);
BENCHMARK_CAPTURE(Test, h2_if97, Formulation::If97, OutletReading::Enthalpy, 2880.0, false);
BENCHMARK_CAPTURE(Test, flow_power_if97, Formulation::If97, OutletReading::FlowAndPower, 0.0, false);
BENCHMARK_CAPTURE(Test, t2_uncertainty_if97, Formulation::If97, OutletReading::Temperature, 210.0, true);

}  // namespace

BENCHMARK_MAIN();
