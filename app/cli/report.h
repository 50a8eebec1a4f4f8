// The results of the turbine and state commands in the four output formats.
#pragma once

#include <ostream>
#include <string_view>

#include "statefigures.h"
#include "turbinecase.h"

namespace quorix::cli {

enum class OutputFormat { Text, Json, Csv, Fields };

// "text", "json", "csv" or "fields"; anything else is a usage error.
OutputFormat ParseOutputFormat(std::string_view name);

// texts are the inputs as given, echoed by the csv format.
void WriteTurbineReport(std::ostream& out, OutputFormat format, const CaseTexts& texts,
                        const TurbineRun& run);

void WriteStateReport(std::ostream& out, OutputFormat format, const StateFigures& state);

}  // namespace quorix::cli
