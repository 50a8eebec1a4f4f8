// The report painted with Qt's PDF writer: an A4 file for the window and
// for the command line's module.
#pragma once

#include "app/core/charts/diagramscene.h"
#include "app/core/report/report.h"

class QString;

namespace quorix {

// The scene is the h–s diagram, built kReportDiagramWidth by
// kReportDiagramHeight; it is painted as vector graphics. Needs a
// QGuiApplication (for the fonts); false if the file cannot be written.
bool SaveReportPdf(const Report& report, const Scene& diagram, const QString& path);

}  // namespace quorix
