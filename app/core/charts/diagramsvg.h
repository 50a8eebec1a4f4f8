// The chart as an SVG document, and the file formats that it is saved in.
#pragma once

#include <string>
#include <string_view>

#include "app/core/charts/diagramscene.h"

namespace quorix {

enum class DiagramFormat { Png, Svg, Unknown };

// By the file name's ending, in any case: ".png" or ".svg".
DiagramFormat DiagramFormatOf(std::string_view path);

// An SVG 1.1 document of the scene's size, independent of the C locale.
std::string SvgDocument(const Scene& scene);

}  // namespace quorix
