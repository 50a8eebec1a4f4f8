#include "diagnostics.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace steam {

namespace {

std::atomic<DiagnosticSink> gSink{&WriteToStdout};

void WriteLine(std::FILE* stream, std::string_view line)
{
    // One write per line keeps lines from several threads whole.
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

void WriteToStdout(std::string_view line) { WriteLine(stdout, line); }
void WriteToStderr(std::string_view line) { WriteLine(stderr, line); }

void SetDiagnosticSink(DiagnosticSink sink) noexcept
{
    gSink.store(sink ? sink : &WriteToStdout);
}

void WriteDiagnostic(std::string_view line) { gSink.load()(line); }

}  // namespace steam
