// The cost of one press: the calculation alone (reads, CalcTurbine, twenty
// formatted numbers) and the same through the window's fields.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <string>

#include "app/window/Uquorix.h"
#include "app/core/cases/press.h"
#include "bench/qt_benchmark_main.h"

namespace {

using quorix::Field;

std::map<Field, std::string> InitialTexts()
{
    return {{Field::EP1, "80"}, {Field::ET1, "480"}, {Field::EP2, "0.07"},
            {Field::Eefis, "0.85"}, {Field::Emvap, "1"}, {Field::EW, "0"}};
}

void BM_Press(benchmark::State& state)
{
    std::map<Field, std::string> texts;
    // The fields are read and written through the map rather than widgets, so this times the press
    // without Qt; a field not yet in the map reads as an empty text, since operator[] inserts it.
    const quorix::FieldAccess fields{
        [&texts](Field f) { return texts[f]; },
        [&texts](Field f, const std::string& text) { texts[f] = text; },
    };
    for (auto _ : state) {
        // Reset on every iteration, because Press writes its results back into texts; each press
        // then starts from the same six inputs.
        texts = InitialTexts();
        quorix::Press(fields, '.');
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_Press)->Unit(benchmark::kMicrosecond);

void BM_BcalculaClick(benchmark::State& state)
{
    TFQuorix window;
    for (auto _ : state) {
        // So that each click sees the same EW text as the first one.
        window.EW->setText(QStringLiteral("0"));
        window.Bcalcula->click();
    }
}
BENCHMARK(BM_BcalculaClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[])
{
    return RunBenchmarksInQtApplication(argc, argv);
}
