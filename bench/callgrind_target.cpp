// Solves the target (t1 at 100 bar for x2 = 0.88, 0.08 bar, efis
// 0.85) N times with the formulation (1969 or if97), or with "forward"
// calculates the case N times instead;
//   callgrind_target [N [FORMULATION [forward]]]
// run under valgrind --tool=callgrind with two values of N and divide the
// difference in instructions by the difference in N.
#include <cstdio>
#include <string_view>

#include "app/core/cases/target.h"
#include "callgrindargs.h"

int main(int argc, char** argv)
{
    const int count = quorix::bench::CountArgument(argc, argv, 10);
    const auto formulation = quorix::bench::FormulationArgument(argc, argv, 2);
    if (!formulation)
        return 2;
    const bool forward = argc > 3 && std::string_view(argv[3]) == "forward";
    quorix::TurbineInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 522.0;
    inputs.p2 = 0.08;
    inputs.efis = 0.85;
    inputs.mvap = 1.0;
    inputs.formulation = *formulation;
    const quorix::Target target{quorix::SolveVariable::T1, quorix::TargetQuantity::X2, 0.88, std::nullopt};
    double sum = 0.0;
    int evaluations = 0;
    for (int i = 0; i < count; ++i) {
        if (forward) {
            sum += quorix::RunTurbine(inputs).result.W;
        } else {
            const quorix::SolvedRun solved = quorix::SolveTarget(inputs, target);
            sum += solved.run.inputs.T1;
            evaluations = solved.solution.evaluations;
        }
    }
    std::printf("%d %s, sum %.6e, %d calculations a solve\n", count, forward ? "cases" : "solves", sum, evaluations);
}
