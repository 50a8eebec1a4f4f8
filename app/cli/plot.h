// --plot FILE: the turbine's expansion on an h–s chart, as a PNG or an SVG file.
#pragma once

#include <string>
#include <string_view>

#include "app/diagramscene.h"
#include "app/turbine.h"

namespace quorix::cli {

inline constexpr double kPlotWidth = 1200;  // px
inline constexpr double kPlotHeight = 800;  // px

// Paints a PNG file, false if it cannot be written. Only a build with Qt
// has one: SVG needs none.
using PngWriter = bool (*)(const Scene& scene, const std::string& path);
void SetPngWriter(PngWriter writer);

// Throws UsageError unless the path ends in .svg, or in .png and a PNG
// writer is set; checked before any calculation.
void CheckPlotPath(std::string_view path);

// Throws UsageError if the file cannot be written.
void WritePlot(std::string_view path, const TTurbineResult& result);

}  // namespace quorix::cli
