// The one exit of the library's diagnostic lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace steam {

// Receives one whole line, without its newline.
using DiagnosticSink = void (*)(std::string_view line);

// Writes the line to the standard output and flushes it (the default sink).
void WriteToStdout(std::string_view line);
void WriteToStderr(std::string_view line);

// Replaces the sink for every thread; nullptr restores the standard output.
void SetDiagnosticSink(DiagnosticSink sink) noexcept;

void WriteDiagnostic(std::string_view line);

// Lines written on this thread so far, held back or not.
std::size_t DiagnosticLineCount() noexcept;

// While one lives, the lines written on its thread are held back instead of
// written. Release() passes them on in order (to the holder it replaced, or
// to the sink) and holds no more; lines never released are dropped.
class HeldDiagnostics {
public:
    HeldDiagnostics() noexcept;
    ~HeldDiagnostics();
    HeldDiagnostics(const HeldDiagnostics&) = delete;
    HeldDiagnostics& operator=(const HeldDiagnostics&) = delete;

    void Release();

private:
    friend void WriteDiagnostic(std::string_view line);

    std::vector<std::string> lines_;
    HeldDiagnostics* outer_;
    bool holding_ = true;
};

}  // namespace steam
