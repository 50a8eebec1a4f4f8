// The three-section expansion that the benchmarks time: 100 bar, 500 °C to
// 30 bar (a tenth extracted), 5 bar and 0.08 bar, 10 kg/s; with Baumann's
// rule on the last section if asked. Its sections as three turbine cases
// (the second and third from the previous outlet's h), for comparison.
#pragma once

#include <array>

#include "app/core/expansion/expansion.h"

namespace quorix::bench {

inline ExpansionInputs ThreeSections(Formulation formulation, bool baumann = false)
{
    ExpansionInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 500.0;
    inputs.mvap = 10.0;
    inputs.formulation = formulation;
    SectionInputs hp{30.0, 0.88, {ExtractionGiven::Fraction, 0.1}, std::nullopt, std::nullopt};
    SectionInputs ip{5.0, 0.87, {}, std::nullopt, std::nullopt};
    SectionInputs lp{0.08, 0.85, {}, std::nullopt, std::nullopt};
    if (baumann)
        lp.baumannAlpha = 1.0;
    inputs.sections = {hp, ip, lp};
    return inputs;
}

// The sections' inputs as turbine cases, from the expansion's calculation.
inline std::array<TurbineInputs, 3> ThreeTurbineCases(Formulation formulation)
{
    const ExpansionRun run = RunExpansion(ThreeSections(formulation));
    std::array<TurbineInputs, 3> cases;
    for (std::size_t k = 0; k < cases.size(); ++k)
        cases[k] = run.sections[k].run.inputs;
    return cases;
}

}  // namespace quorix::bench
