/*
 * Checks the --plot and --report paths before any calculation, then turns results into chart
 * scenes and writes them as SVG, PNG or PDF files. SVG is built in process; PNG and PDF bytes come
 * from two functions looked up in a separately loaded module, found once and shared through a
 * function-local static. The writers chain: a turbine result yields its expansion, the expansion
 * its diagram data, the data a scene, and the scene the bytes, which WriteWholeFile writes whole
 * or not at all.
 */
#include "plot.h"

#include <dlfcn.h>

#include <cctype>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramsvg.h"
#include "app/core/charts/loadchart.h"
#include "app/core/output/wholefile.h"
#include "app/core/text/inputexcerpt.h"
#include "arguments.h"
#include "plotpng.h"
#include "app/core/text/numbertext.h"

namespace quorix::cli {

namespace {

// Both writers come from the one module.
struct LoadedWriter {
    // Both pointers stay null unless both symbols were found, so a non-null write also means
    // writePdf is there.
    PngWriterFunction write = nullptr;
    PdfWriterFunction writePdf = nullptr;
    std::string failure;  // why none loaded
};

// Beside the executable (the build tree), then where it is installed,
// relative to the executable's folder.
std::vector<std::filesystem::path> PngModulePlaces()
{
    std::vector<std::filesystem::path> places;
    std::error_code error;
    // If /proc/self/exe cannot be read the list is empty, and the loader reports the module as not
    // found.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return places;
    places.push_back(executable.parent_path() / kPngModule);
#ifdef QUORIX_PNG_MODULE_DIR
    // The installed place is the compile-time directory taken relative to the executable's folder,
    // not an absolute path.
    places.push_back(executable.parent_path() / QUORIX_PNG_MODULE_DIR / kPngModule);
#endif
    return places;
}

LoadedWriter LoadPngWriter()
{
    // Starts from the not-found message; a place that exists but fails to load replaces it with
    // the loader's reason, and the last such reason wins.
    LoadedWriter loaded{nullptr, nullptr, std::string(kPngModule) + " not found"};
    for (const std::filesystem::path& place : PngModulePlaces()) {
        if (!std::filesystem::exists(place))
            continue;
        // Kept loaded until the process ends: Qt cleans up at exit.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* symbol = module ? dlsym(module, kPngWriterSymbol) : nullptr;
        void* pdfSymbol = symbol ? dlsym(module, kPdfWriterSymbol) : nullptr;
        // A module is taken only when it has both symbols; otherwise the next place is tried.
        if (pdfSymbol) {
            loaded.write = reinterpret_cast<PngWriterFunction>(symbol);
            loaded.writePdf = reinterpret_cast<PdfWriterFunction>(pdfSymbol);
            return loaded;
        }
        loaded.failure = dlerror();
    }
    return loaded;
}

// Loaded on the first PNG or PDF only.
const LoadedWriter& PngWriter()
{
    // Initialized once by the language's rules for local statics, so every later check and write
    // reuses the first attempt's outcome, failed or not.
    static const LoadedWriter writer = LoadPngWriter();
    return writer;
}

bool EndsWithPdf(std::string_view path)
{
    constexpr std::string_view kEnding = ".pdf";
    if (path.size() < kEnding.size())
        return false;
    const std::string_view ending = path.substr(path.size() - kEnding.size());
    // Case-insensitive, so report.PDF passes; each byte goes to std::tolower as unsigned char, as
    // that function requires.
    for (std::size_t i = 0; i < kEnding.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(ending[i])) != kEnding[i])
            return false;
    return true;
}

// Throws "cannot write the plot FILE: reason" (what: "the plot"); no file is left.
void WriteFileOrThrow(std::string_view path, std::string_view bytes, std::string_view what)
{
    try {
        WriteWholeFile(std::string(path), bytes);
    } catch (const FileWriteError& e) {
        throw PlotWriteError("cannot write " + std::string(what) + " " + InputExcerpt(path) + ": " + e.what());
    }
}

}  // namespace

void CheckPlotPath(std::string_view path)
{
    switch (DiagramFormatOf(path)) {
    case DiagramFormat::Svg:
        return;
    case DiagramFormat::Png:
        // Calling PngWriter here loads the module now, so a missing Qt build is a usage error
        // before the calculation rather than a failure after it.
        if (PngWriter().write)
            return;
        throw UsageError("no PNG writer (" + PngWriter().failure +
                         "; it comes with the Qt build); give --plot a .svg file");
    case DiagramFormat::Unknown:
        break;
    }
    throw UsageError("--plot takes a file ending in .png or .svg");
}

namespace {

// The scene as the path's format asks, written whole.
void WriteScene(std::string_view path, const Scene& scene)
{
    std::string bytes;
    // Only reached for a path CheckPlotPath accepted, so the PNG function is loaded; any other
    // accepted format is SVG.
    if (DiagramFormatOf(path) == DiagramFormat::Png)
        PngWriter().write(&scene, &bytes);
    else
        bytes = SvgDocument(scene);
    WriteFileOrThrow(path, bytes, "the plot");
}

}  // namespace

ChartRange PlotRangeOption(std::optional<std::string_view> text, bool drawsAChart)
{
    if (!text)
        return ChartRange::Expansion;
    // The option's presence without --plot or --report is refused before its value is read, so a
    // bad value without either reports the missing chart.
    if (!drawsAChart)
        throw UsageError("--plot-range goes with --plot or --report");
    if (*text == "expansion")
        return ChartRange::Expansion;
    if (*text == "whole")
        return ChartRange::Whole;
    throw UsageError("--plot-range takes expansion or whole, not " + InputExcerpt(*text));
}

void WritePlot(std::string_view path, const DiagramData& data, const UnitSystem& units, ChartRange range)
{
    WriteScene(path,
               BuildScene(data, ChartKind::EnthalpyEntropy, kPlotWidth, kPlotHeight, {1.0, kDecimalPoint}, units, range));
}

void WritePlot(std::string_view path, const Expansion& expansion, Formulation formulation, const UnitSystem& units,
               ChartRange range)
{
    // A fresh cache for each plot; none is shared between calls.
    IsobarCache isobars;
    WritePlot(path, ExpansionDiagram(expansion, formulation, isobars), units, range);
}

void WritePlot(std::string_view path, const TTurbineResult& result, const UnitSystem& units, ChartRange range)
{
    WritePlot(path, ExpansionOf(result), result.formulation, units, range);
}

void WriteLoadPlot(std::string_view path, const LoadTable& table, const UnitSystem& units)
{
    WriteScene(path, BuildLoadScene(table, kPlotWidth, kPlotHeight, {1.0, kDecimalPoint}, units));
}

void CheckReportPath(std::string_view path)
{
    if (!EndsWithPdf(path))
        throw UsageError("--report takes a file ending in .pdf");
    if (!PngWriter().writePdf)
        throw UsageError("no PDF writer (" + PngWriter().failure + "; it comes with the Qt build)");
}

void WriteReportPdf(std::string_view path, const Report& report, const Expansion& expansion,
                    Formulation formulation, const UnitSystem& units, ChartRange range, const LoadTable* loads)
{
    const SceneStyle style{kReportDiagramScale, kDecimalPoint};
    IsobarCache isobars;
    const Scene scene = BuildScene(ExpansionDiagram(expansion, formulation, isobars), ChartKind::EnthalpyEntropy,
                                   kReportDiagramWidth, kReportDiagramHeight, style, units, range);
    std::optional<Scene> loadChart;
    // Without a load table the writer gets a null chart pointer and the report has no cases'
    // chart.
    if (loads)
        loadChart = BuildLoadScene(*loads, kReportCasesChartWidth, kReportCasesChartHeight, style, units);
    std::string bytes;
    PngWriter().writePdf(&report, &scene, loadChart ? &*loadChart : nullptr, &bytes);
    WriteFileOrThrow(path, bytes, "the report");
}

}  // namespace quorix::cli
