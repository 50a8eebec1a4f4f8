// The one exit of the library's diagnostic lines.
#pragma once

#include <string_view>

namespace steam {

// Receives one whole line, without its newline.
using DiagnosticSink = void (*)(std::string_view line);

// Writes the line to the standard output and flushes it (the default sink).
void WriteToStdout(std::string_view line);
void WriteToStderr(std::string_view line);

// Replaces the sink for every thread; nullptr restores the standard output.
void SetDiagnosticSink(DiagnosticSink sink) noexcept;

void WriteDiagnostic(std::string_view line);

}  // namespace steam
