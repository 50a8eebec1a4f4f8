/*
 * Turns a multi-section run into the chart's Expansion, one section per run section in order,
 * marking extractions and reheats.
 */
#include "app/core/charts/conditionline.h"

namespace quorix {

Expansion ConditionLineOf(const ExpansionRun& run)
{
    Expansion line;
    for (std::size_t i = 0; i < run.sections.size(); ++i) {
        const TTurbineResult& states = run.sections[i].run.result;
        ExpansionSection section = SectionOf(states.Estado1, states.Estado2s, states.Estado2, states.formulation);
        section.extraction = run.sections[i].extraction > 0.0;
        // A reheat is drawn to the next section's inlet, so the last section never carries one.
        if (run.inputs.sections[i].reheat && i + 1 < run.sections.size())
            section.reheated = ToChartPoint(run.sections[i + 1].run.result.Estado1);
        line.sections.push_back(section);
    }
    return line;
}

}  // namespace quorix
