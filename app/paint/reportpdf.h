// The report painted with Qt's PDF writer: an A4 file for the window and
// for the command line's module.
#pragma once

#include <string>

#include "app/core/charts/diagramscene.h"
#include "app/core/report/report.h"

namespace quorix {

// The report as a PDF file's bytes. The scene is the h–s diagram, built
// kReportDiagramWidth by kReportDiagramHeight; it is painted as vector
// graphics. Needs a QGuiApplication (for the fonts).
std::string ReportPdf(const Report& report, const Scene& diagram);

}  // namespace quorix
