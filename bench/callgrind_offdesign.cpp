// The three-section expansion (expansioncase.h) at 60 % of its design flow,
// throttled, N times with the formulation (1969 or if97), or with "sliding"
// its pressure sliding, or with "power" the point found from its power;
//   callgrind_offdesign [N [FORMULATION [throttle|sliding|power]]]
// run under valgrind --tool=callgrind with two values of N and divide the
// difference in instructions by the difference in N.
#include <cstdio>
#include <string_view>

#include "app/core/expansion/offdesign.h"
#include "expansioncase.h"
#include "callgrindargs.h"

int main(int argc, char** argv)
{
    const int count = quorix::bench::CountArgument(argc, argv, 10);
    const auto formulation = quorix::bench::FormulationArgument(argc, argv, 2);
    if (!formulation)
        return 2;
    const std::string_view mode = argc > 3 ? argv[3] : "throttle";
    const quorix::ExpansionRun design = quorix::RunExpansion(quorix::bench::ThreeSections(*formulation));
    quorix::OffDesignInputs inputs;
    inputs.value = 0.6;
    if (mode == "sliding")
        inputs.governing = quorix::Governing::Sliding;
    if (mode == "power") {
        inputs.given = quorix::OffDesignGiven::Power;
        inputs.value = 0.6 * design.W;
    }
    double sum = 0.0;
    int expansions = 0;
    for (int i = 0; i < count; ++i) {
        const quorix::OffDesignRun point = quorix::RunOffDesign(design, inputs);
        sum += point.run.W;
        expansions = point.expansions;
    }
    std::printf("%d %s, sum %.6e, %d expansions a point\n", count, std::string(mode).c_str(), sum, expansions);
}
