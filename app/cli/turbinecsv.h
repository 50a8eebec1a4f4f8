// The CSV form of turbine cases, shared by the batch command and
// "turbine --format csv": the six inputs as given, the three states (each
// quantity, then its region code), the turbine's results, then "error",
// which holds the message of a failed case and is empty otherwise.
#pragma once

#include <string>
#include <string_view>

#include "turbinecase.h"

namespace quorix::cli {

// The header line, with its newline.
std::string TurbineCsvHeader();

// One row each, with its newline.
void AppendTurbineCsvRow(std::string& out, const CaseTexts& texts, const TurbineRun& run);
void AppendFailedCsvRow(std::string& out, const CaseTexts& texts, std::string_view message);

// A field as CSV writes it: quoted, with its quotes doubled, when it holds
// a comma, a quote or a line break.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace quorix::cli
