// The report as plain text, for a terminal or a log: the PDF's figures and
// tables with their columns aligned, the uncertainty's shares as bars.
#pragma once

#include <string>

#include "app/core/report/report.h"

namespace quorix {

std::string ReportText(const Report& report);

}  // namespace quorix
