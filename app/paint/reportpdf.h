// The report painted with Qt's PDF writer, for the window and for the
// command line's module: laid out first, page by page, then painted.
#pragma once

#include <QRectF>

#include <string>
#include <vector>

#include "app/core/charts/diagramscene.h"
#include "app/core/report/report.h"

namespace quorix {

// The parts of a page, for the layout's checks.
enum class ReportPart { TitleBlock, Table, Chart, CasesTable, CasesChart, PageNumber };

// A part's box on its page, in points from the printable area's corner.
struct ReportBox {
    int page = 0;  // from 0
    ReportPart part = ReportPart::Table;
    QRectF box;
};

// Where the report's parts go; the diagram and the cases chart (a sweep's,
// or none) are scenes of their own size, scaled to their room. Needs a
// QGuiApplication (for the fonts).
std::vector<ReportBox> ReportLayout(const Report& report, const Scene& diagram, const Scene* casesChart = nullptr);

// The report as a PDF file's bytes, its charts as vector graphics, its
// title, creator and subject in the file's metadata.
std::string ReportPdf(const Report& report, const Scene& diagram, const Scene* casesChart = nullptr);

}  // namespace quorix
