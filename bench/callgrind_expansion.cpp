// Calculates the three-section expansion (expansioncase.h) N times with the
// formulation (1969 or if97), or with "turbines" its sections as three
// turbine cases, or with "baumann" the expansion with Baumann's rule;
//   callgrind_expansion [N [FORMULATION [expansion|turbines|baumann]]]
// run under valgrind --tool=callgrind with two values of N and divide the
// difference in instructions by the difference in N.
#include <cstdio>
#include <string_view>

#include "expansioncase.h"
#include "callgrindargs.h"

int main(int argc, char** argv)
{
    const int count = quorix::bench::CountArgument(argc, argv, 10);
    const auto formulation = quorix::bench::FormulationArgument(argc, argv, 2);
    if (!formulation)
        return 2;
    const std::string_view mode = argc > 3 ? argv[3] : "expansion";
    const auto cases = quorix::bench::ThreeTurbineCases(*formulation);
    const quorix::ExpansionInputs inputs = quorix::bench::ThreeSections(*formulation, mode == "baumann");
    double sum = 0.0;
    int calculations = 0;
    for (int i = 0; i < count; ++i) {
        if (mode == "turbines") {
            for (const quorix::TurbineInputs& turbine : cases)
                sum += quorix::RunTurbine(turbine).result.W;
        } else {
            const quorix::ExpansionRun run = quorix::RunExpansion(inputs);
            sum += run.W;
            calculations = run.sections.back().calculations;
        }
    }
    std::printf("%d %s, sum %.6e, %d calculations in the last section\n", count, std::string(mode).c_str(), sum,
                calculations);
}
