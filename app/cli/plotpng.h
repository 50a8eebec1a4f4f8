// The PNG writer of --plot lives in a module of its own, loaded only when a
// PNG is asked for: linked into quorix-cli, Qt's libraries would load at
// every start and triple its running time.
#pragma once

#include "app/core/diagramscene.h"

namespace quorix::cli {

inline constexpr const char* kPngModule = "quorix-cli-png.so";
inline constexpr const char* kPngWriterSymbol = "QuorixCliWritePng";

using PngWriterFunction = bool (*)(const Scene* scene, const char* path);

}  // namespace quorix::cli

// Paints the scene into a PNG file, false if it cannot be written. Starts a
// QGuiApplication for the fonts unless one runs, on the offscreen platform
// unless QT_QPA_PLATFORM names another, and closes it again.
extern "C" bool QuorixCliWritePng(const quorix::Scene* scene, const char* path);
