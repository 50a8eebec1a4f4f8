// N performance tests from T2 (40 bar, 400 °C, 4 bar, T2 210 °C, 10 kg/s),
// or N forward cases of the same turbine for comparison;
//   callgrind_performancetest [N [forward|t2|t2u [FORMULATION]]]
// (t2u: with the uncertainty of p1, t1, p2 and T2). Run under valgrind
// --tool=callgrind with two values of N and divide the difference in
// instructions by the difference in N.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/core/cases/performancetest.h"

int main(int argc, char** argv)
{
    int count = 1000;
    if (argc > 1)
        std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), count);
    const std::string_view mode = argc > 2 ? argv[2] : "t2";
    const auto formulation = quorix::FormulationNamed(argc > 3 ? argv[3] : "1969");
    if (!formulation || (mode != "forward" && mode != "t2" && mode != "t2u")) {
        std::fprintf(stderr, "usage: callgrind_performancetest [N [forward|t2|t2u [1969|if97]]]\n");
        return 2;
    }
    quorix::TestReadings readings;
    readings.inputs.p1 = 40.0;
    readings.inputs.T1 = 400.0;
    readings.inputs.p2 = 4.0;
    readings.inputs.efis = 0.63;
    readings.inputs.mvap = 10.0;
    readings.inputs.formulation = *formulation;
    readings.outlet = 210.0;
    std::optional<quorix::ReadingUncertainties> u;
    if (mode == "t2u")
        u = quorix::ReadingUncertainties{0.2, 1.0, 0.02, 1.0, 0.0, 0.0};
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += mode == "forward" ? quorix::RunTurbine(readings.inputs).result.W
                                 : quorix::RunPerformanceTest(readings, u).run.inputs.efis;
    std::printf("%d cases, sum %.6e\n", count, sum);
}
