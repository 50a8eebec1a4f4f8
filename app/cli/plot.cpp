#include "plot.h"

#include "app/diagram.h"
#include "app/diagramsvg.h"
#include "arguments.h"
#include "units.h"

namespace quorix::cli {

namespace {

PngWriter gPngWriter = nullptr;

}  // namespace

void SetPngWriter(PngWriter writer) { gPngWriter = writer; }

void CheckPlotPath(std::string_view path)
{
    switch (DiagramFormatOf(path)) {
    case DiagramFormat::Svg:
        return;
    case DiagramFormat::Png:
        if (gPngWriter)
            return;
        throw UsageError("this quorix-cli was built without Qt and writes no PNG; "
                         "give --plot a .svg file");
    case DiagramFormat::Unknown:
        break;
    }
    throw UsageError("--plot takes a file ending in .png or .svg");
}

void WritePlot(std::string_view path, const TTurbineResult& result)
{
    CheckPlotPath(path);
    IsobarCache isobars;
    const Scene scene = BuildScene(ExpansionDiagram(result, isobars), ChartKind::EnthalpyEntropy,
                                   kPlotWidth, kPlotHeight, {1.0, kDecimalPoint});
    const std::string file(path);
    const bool written = DiagramFormatOf(path) == DiagramFormat::Png ? gPngWriter(scene, file)
                                                                     : SaveSvg(scene, file);
    if (!written)
        throw UsageError("cannot write the plot " + file);
}

}  // namespace quorix::cli
