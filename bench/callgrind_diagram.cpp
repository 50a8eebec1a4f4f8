// The h–s chart of the reference case (80 bar, 480 °C, 0.07 bar, efficiency
// 0.85) at full HD, its data computed first:
//   callgrind_diagram [N [scene|view]]
// scene: N drawings of one view (what each paint of the window costs);
// view: N views made afresh, their isotherms computed again (what a new
// zoom, chart or unit costs at most). Run under valgrind --tool=callgrind
// with two values of N and divide the difference in instructions by the
// difference in N.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/core/charts/chartview.h"
#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramscene.h"

int main(int argc, char** argv)
{
    using namespace quorix;
    int count = 10;
    if (argc > 1)
        std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), count);
    const bool views = argc > 2 && std::string_view(argv[2]) == "view";
    IsobarCache isobars;
    const DiagramData data = ExpansionDiagram(CalcTurbine(80, 480, 0.07, 0.85, 1.0, 0.0, false), isobars);
    IsothermCache isotherms;
    const ChartView view = MakeChartView(data, ChartKind::EnthalpyEntropy, ChartRange::Expansion, {}, isotherms);
    std::size_t lines = 0;
    for (int i = 0; i < count; ++i) {
        if (views) {
            IsothermCache fresh;
            lines += MakeChartView(data, ChartKind::EnthalpyEntropy, ChartRange::Expansion, {}, fresh).isotherms.size();
        } else {
            lines += BuildScene(data, view, 1920, 1080).lines.size();
        }
    }
    std::printf("%d %s, %zu lines\n", count, views ? "views" : "scenes", lines);
}
