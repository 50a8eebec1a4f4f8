#include "plot.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/diagram.h"
#include "app/core/diagramsvg.h"
#include "app/core/inputexcerpt.h"
#include "arguments.h"
#include "plotpng.h"
#include "app/core/numbertext.h"

namespace quorix::cli {

namespace {

struct LoadedWriter {
    PngWriterFunction write = nullptr;
    std::string failure;  // why none loaded
};

// Beside the executable (the build tree), then where it is installed,
// relative to the executable's folder.
std::vector<std::filesystem::path> PngModulePlaces()
{
    std::vector<std::filesystem::path> places;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return places;
    places.push_back(executable.parent_path() / kPngModule);
#ifdef QUORIX_PNG_MODULE_DIR
    places.push_back(executable.parent_path() / QUORIX_PNG_MODULE_DIR / kPngModule);
#endif
    return places;
}

LoadedWriter LoadPngWriter()
{
    LoadedWriter loaded{nullptr, std::string(kPngModule) + " not found"};
    for (const std::filesystem::path& place : PngModulePlaces()) {
        if (!std::filesystem::exists(place))
            continue;
        // Kept loaded until the process ends: Qt cleans up at exit.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* symbol = module ? dlsym(module, kPngWriterSymbol) : nullptr;
        if (symbol) {
            loaded.write = reinterpret_cast<PngWriterFunction>(symbol);
            return loaded;
        }
        loaded.failure = dlerror();
    }
    return loaded;
}

// Loaded on the first PNG only.
const LoadedWriter& PngWriter()
{
    static const LoadedWriter writer = LoadPngWriter();
    return writer;
}

}  // namespace

void CheckPlotPath(std::string_view path)
{
    switch (DiagramFormatOf(path)) {
    case DiagramFormat::Svg:
        return;
    case DiagramFormat::Png:
        if (PngWriter().write)
            return;
        throw UsageError("no PNG writer (" + PngWriter().failure +
                         "; it comes with the Qt build); give --plot a .svg file");
    case DiagramFormat::Unknown:
        break;
    }
    throw UsageError("--plot takes a file ending in .png or .svg");
}

void WritePlot(std::string_view path, const TTurbineResult& result)
{
    IsobarCache isobars;
    const Scene scene = BuildScene(ExpansionDiagram(result, isobars), ChartKind::EnthalpyEntropy,
                                   kPlotWidth, kPlotHeight, {1.0, kDecimalPoint});
    const std::string file(path);
    const bool written = DiagramFormatOf(path) == DiagramFormat::Png
                             ? PngWriter().write(&scene, file.c_str())
                             : SaveSvg(scene, file);
    if (!written)
        throw PlotWriteError("cannot write the plot " + InputExcerpt(path));
}

}  // namespace quorix::cli
