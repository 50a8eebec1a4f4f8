// A sweep of 50 cases with its chart, and opening a study of 10,000 cases,
// both through the window. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

#include "app/core/charts/sweepchart.h"
#include "app/window/Uquorix.h"
#include "app/window/casesview.h"
#include "app/window/casetable.h"
#include "app/window/studycontroller.h"
#include "app/window/sweepchartdialog.h"
#include "bench/qt_benchmark_main.h"

namespace {

using quorix::Field;

constexpr int kSweepCases = 50;
constexpr int kStudyCases = 10000;

// The reference case in the fields: 80 bar, 480 °C to 0.07 bar, power from the flow.
void TypeReferenceCase(TFQuorix& window)
{
    window.EP1->setText(QStringLiteral("80"));
    window.ET1->setText(QStringLiteral("480"));
    window.EP2->setText(QStringLiteral("0.07"));
    window.Eefis->setText(QStringLiteral("0.85"));
    window.Emvap->setText(QStringLiteral("1"));
    window.EW->setText(QStringLiteral("0"));
}

quorix::StudyController& Study(const TFQuorix& window)
{
    return *window.findChild<quorix::StudyController*>();
}

quorix::CasesView& Cases(const TFQuorix& window)
{
    return *window.findChild<quorix::CasesView*>();
}

// The core alone: the points and the scene of a 50-case sweep.
void BM_SweepChartScene(benchmark::State& state)
{
    TFQuorix window;
    TypeReferenceCase(window);
    Study(window).SweepCases(Field::EP2, 0.07, 10, kSweepCases);
    const std::vector<quorix::StudyCase>& cases = Cases(window).cases().Cases();
    for (auto _ : state) {
        const auto points =
            quorix::SweepPoints(cases, quorix::SweepInput::OutletPressure, quorix::SweepOutput::Power);
        benchmark::DoNotOptimize(quorix::BuildSweepScene(
            points, quorix::SweepInput::OutletPressure, quorix::SweepOutput::Power, 640, 420));
    }
}
BENCHMARK(BM_SweepChartScene)->Unit(benchmark::kMicrosecond);

// What the user waits for: 50 cases pressed into the table, then the chart
// shown and painted.
void BM_SweepWithChart(benchmark::State& state)
{
    TFQuorix window;
    TypeReferenceCase(window);
    for (auto _ : state) {
        Cases(window).ClearCases();
        Study(window).SweepCases(Field::EP2, 0.07, 10, kSweepCases);
        window.findChild<QAction*>(QStringLiteral("GraficoVariacao"))->trigger();
        benchmark::DoNotOptimize(window.findChild<quorix::SweepChartDialog*>()->grab());
    }
}
BENCHMARK(BM_SweepWithChart)->Unit(benchmark::kMillisecond);

// A study of 10,000 cases, written once by the window itself, opened again
// (each case pressed anew from its inputs).
void BM_OpenStudy10000(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("estudo.csv"));
    {
        TFQuorix writer;
        TypeReferenceCase(writer);
        for (int i = 0; i < kStudyCases / quorix::kMaxSweepCases; ++i)
            Study(writer).SweepCases(Field::ET1, 300 + i, 500 + i, quorix::kMaxSweepCases);
        if (!Study(writer).SaveStudy(path)) {
            state.SkipWithError("the study could not be written");
            return;
        }
    }
    TFQuorix window;
    for (auto _ : state) {
        if (!Study(window).OpenStudy(path))
            state.SkipWithError("the study could not be opened");
    }
    state.counters["cases"] = Cases(window).cases().rowCount();
}
BENCHMARK(BM_OpenStudy10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char* argv[])
{
    return RunBenchmarksInQtApplication(argc, argv);
}
