// The diagram's cost: the dome and the isobars of one pressure pair (done
// once per pair), the view of a chart (its quality lines and isotherms, done
// once per data, chart, range or units), and one drawing at full HD, as
// data, as pixels and as SVG; and the PDF report that paints it.
// Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "app/core/charts/chartview.h"
#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/charts/diagramsvg.h"
#include "app/core/output/wholefile.h"
#include "app/core/cases/performancetest.h"
#include "app/core/report/report.h"
#include "app/core/report/reporttext.h"
#include "app/paint/diagrampainter.h"
#include "app/paint/reportpdf.h"
#include "app/window/diagramwidget.h"
#include "bench/qt_benchmark_main.h"
#include "bench/reportcases.h"

namespace {

using namespace quorix;

constexpr double kInletP = 8.0;     // MPa
constexpr double kOutletP = 0.007;  // MPa
constexpr int kWidth = 1920, kHeight = 1080;

const DiagramData& ReferenceDiagram()
{
    static IsobarCache cache;
    static const DiagramData data =
        ExpansionDiagram(CalcTurbine(80, 480, 0.07, 0.85, 1.0, 0.0, false), cache);
    return data;
}

void BM_SaturationDome(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeSaturationDome());
}
BENCHMARK(BM_SaturationDome)->Unit(benchmark::kMillisecond);

void BM_IsobarPair(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeIsobar(kInletP));
        benchmark::DoNotOptimize(ComputeIsobar(kOutletP));
    }
}
BENCHMARK(BM_IsobarPair)->Unit(benchmark::kMillisecond);

// What a first press costs at most: the dome and a new pair of isobars.
void BM_DomeAndIsobars(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeSaturationDome());
        benchmark::DoNotOptimize(ComputeIsobar(kInletP));
        benchmark::DoNotOptimize(ComputeIsobar(kOutletP));
    }
}
BENCHMARK(BM_DomeAndIsobars)->Unit(benchmark::kMillisecond);

ChartView ReferenceView(ChartKind kind)
{
    IsothermCache isotherms;
    return MakeChartView(ReferenceDiagram(), kind, ChartRange::Expansion, {}, isotherms);
}

// A new zoom, chart or unit at most: the isotherms computed afresh.
void BM_ChartView(benchmark::State& state)
{
    const auto kind = static_cast<ChartKind>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReferenceView(kind));
}
BENCHMARK(BM_ChartView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each paint: the scene of a view made before.
void BM_SceneFullHD(benchmark::State& state)
{
    const auto kind = static_cast<ChartKind>(state.range(0));
    const ChartView view = ReferenceView(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildScene(ReferenceDiagram(), view, kWidth, kHeight));
}
BENCHMARK(BM_SceneFullHD)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole drawing: the scene built and painted, antialiased, into an image.
void BM_DrawFullHD(benchmark::State& state)
{
    const auto kind = static_cast<ChartKind>(state.range(0));
    const ChartView view = ReferenceView(kind);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintScene(painter, BuildScene(ReferenceDiagram(), view, kWidth, kHeight));
    }
}
BENCHMARK(BM_DrawFullHD)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window's widget at full HD, switch included, through its paint event.
void BM_WidgetFullHD(benchmark::State& state)
{
    DiagramWidget widget(1.0, '.');
    widget.resize(kWidth, kHeight);
    widget.ShowExpansion(CalcTurbine(80, 480, 0.07, 0.85, 1.0, 0.0, false));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        widget.render(&image);
}
BENCHMARK(BM_WidgetFullHD)->Unit(benchmark::kMillisecond);

void BM_SvgFullHD(benchmark::State& state)
{
    const ChartView view = ReferenceView(ChartKind::EnthalpyEntropy);
    for (auto _ : state)
        benchmark::DoNotOptimize(SvgDocument(BuildScene(ReferenceDiagram(), view, kWidth, kHeight)));
}
BENCHMARK(BM_SvgFullHD)->Unit(benchmark::kMillisecond);

// The whole PDF report of one case: content, h–s scene (its dome and
// isobars from the cache, as the window's), the file written.
void BM_ReportPdf(benchmark::State& state)
{
    const TurbineInputs inputs{80, 480, 0.07, 0.85, 1.0, 0.0, false, Formulation::Kkh1969, {}};
    const TurbineRun run{inputs, CalcTurbine(80, 480, 0.07, 0.85, 1.0, 0.0, false), {}, false};
    const QString path = QDir::temp().filePath(QStringLiteral("quorix-bench-report.pdf"));
    for (auto _ : state) {
        const Report report = BuildReport(run, {.dateTime = "2026-01-01 12:00"});
        const Scene scene = BuildScene(ReferenceDiagram(), ChartKind::EnthalpyEntropy, kReportDiagramWidth,
                                       kReportDiagramHeight, {kReportDiagramScale, '.'});
        WriteWholeFile(path.toStdString(), ReportPdf(report, scene));
    }
    QFile::remove(path);
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

// A performance test's report: its readings, electric figures and
// uncertainty budget on a second page; the test calculated once.
void BM_ReportPdfPerformanceTest(benchmark::State& state)
{
    TestReadings readings;
    readings.inputs = {40, 400, 4, 1.0, 1.0, 0.0, false, Formulation::Kkh1969, {}};
    readings.inputs.electric = ElectricInputs{0.98, 0.97, false, true, {}};
    readings.outlet = 210;
    const ReadingUncertainties u = {0.2, 1, 0.05, 1, 0, 0};
    const TestRecord record{readings, u, RunPerformanceTest(readings, u)};
    IsobarCache isobars;
    const DiagramData diagram = ExpansionDiagram(record.test.run.result, isobars);
    const QString path = QDir::temp().filePath(QStringLiteral("quorix-bench-test-report.pdf"));
    for (auto _ : state) {
        Report report = BuildReport(record.test.run, {.title = "Acceptance test", .dateTime = "2026-01-01 12:00"});
        AddPerformanceTest(report, record, {});
        const Scene scene = BuildScene(diagram, ChartKind::EnthalpyEntropy, kReportDiagramWidth,
                                       kReportDiagramHeight, {kReportDiagramScale, '.'});
        WriteWholeFile(path.toStdString(), ReportPdf(report, scene));
    }
    QFile::remove(path);
}
BENCHMARK(BM_ReportPdfPerformanceTest)->Unit(benchmark::kMillisecond);

// The reports in docs/ (the reference case, the acceptance test, the two
// sections with a reheat): content, h–s scene and PDF bytes, each case
// calculated once.
void BM_ReportPdfOfDocs(benchmark::State& state)
{
    const bench::ReportCase report(static_cast<bench::ReportCaseKind>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(report.Pdf());
}
BENCHMARK(BM_ReportPdfOfDocs)
    ->ArgName("reference0_test1_reheat2")
    ->Arg(0)->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond);

// The report's content and its text (quorix-cli --format report), no painting.
void BM_ReportText(benchmark::State& state)
{
    const TurbineRun run = RunTurbine({80, 480, 0.07, 0.85, 1.0, 0.0, false, Formulation::Kkh1969, {}});
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportText(BuildReport(run, {.dateTime = "2026-01-01 12:00"})));
}
BENCHMARK(BM_ReportText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[])
{
    return RunBenchmarksInQtApplication(argc, argv);
}
