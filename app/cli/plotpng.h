// PNG files for --plot, painted by Qt without a display.
#pragma once

#include <string>

#include "app/diagramscene.h"

namespace quorix::cli {

// Starts a QGuiApplication for the fonts unless one runs, on the offscreen
// platform unless QT_QPA_PLATFORM names another, and closes it again.
bool WritePngOffscreen(const Scene& scene, const std::string& path);

}  // namespace quorix::cli
