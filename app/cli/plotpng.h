// The PNG writer of --plot and the PDF writer of --report live in a module of its own, loaded only when a
// PNG or a PDF is asked for: linked into quorix-cli, Qt's libraries would load at
// every start and triple its running time.
#pragma once

#include <string>

#include "app/core/charts/diagramscene.h"
#include "app/core/report/report.h"

namespace quorix::cli {

inline constexpr const char* kPngModule = "quorix-cli-png.so";
inline constexpr const char* kPngWriterSymbol = "QuorixCliPaintPng";

inline constexpr const char* kPdfWriterSymbol = "QuorixCliPaintReportPdf";

using PngWriterFunction = void (*)(const Scene* scene, std::string* bytes);
using PdfWriterFunction = void (*)(const Report* report, const Scene* diagram, const Scene* casesChart,
                                   std::string* bytes);

}  // namespace quorix::cli

// Paints the scene into a PNG file's bytes (the command writes the file).
// Starts a QGuiApplication for the fonts unless one runs, on the offscreen
// platform unless QT_QPA_PLATFORM names another, and closes it again.
extern "C" void QuorixCliPaintPng(const quorix::Scene* scene, std::string* bytes);

// Paints the report, its diagram and its cases' chart (or none) into a PDF
// file's bytes; the application as for the PNG.
extern "C" void QuorixCliPaintReportPdf(const quorix::Report* report, const quorix::Scene* diagram,
                                        const quorix::Scene* casesChart, std::string* bytes);
