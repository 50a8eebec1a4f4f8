// The PNG writer of --plot and the PDF writer of --report live in a module of its own, loaded only when a
// PNG or a PDF is asked for: linked into quorix-cli, Qt's libraries would load at
// every start and triple its running time.
#pragma once

#include "app/core/charts/diagramscene.h"
#include "app/core/report/report.h"

namespace quorix::cli {

inline constexpr const char* kPngModule = "quorix-cli-png.so";
inline constexpr const char* kPngWriterSymbol = "QuorixCliWritePng";

inline constexpr const char* kPdfWriterSymbol = "QuorixCliWriteReportPdf";

using PngWriterFunction = bool (*)(const Scene* scene, const char* path);
using PdfWriterFunction = bool (*)(const Report* report, const Scene* diagram, const char* path);

}  // namespace quorix::cli

// Paints the scene into a PNG file, false if it cannot be written. Starts a
// QGuiApplication for the fonts unless one runs, on the offscreen platform
// unless QT_QPA_PLATFORM names another, and closes it again.
extern "C" bool QuorixCliWritePng(const quorix::Scene* scene, const char* path);

// Paints the report and its diagram into an A4 PDF file, false if it cannot
// be written; the application as for the PNG.
extern "C" bool QuorixCliWriteReportPdf(const quorix::Report* report, const quorix::Scene* diagram,
                                        const char* path);
