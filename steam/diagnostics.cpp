/*
 * Routes each diagnostic line either to one process-wide sink, swapped atomically, or to the
 * writing thread's innermost HeldDiagnostics, found through tHolder and chained through outer_.
 * Each thread counts its own lines, held or not.
 */
#include "diagnostics.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <utility>

namespace steam {

namespace {

std::atomic<DiagnosticSink> gSink{&WriteToStdout};
thread_local constinit HeldDiagnostics* tHolder = nullptr;
thread_local constinit std::size_t tLineCount = 0;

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

void WriteDiagnostic(std::string_view line)
{
    ++tLineCount;
    if (tHolder)
        tHolder->lines_.emplace_back(line);
    else
        gSink.load()(line);
}

std::size_t DiagnosticLineCount() noexcept { return tLineCount; }

HeldDiagnostics::HeldDiagnostics() noexcept : outer_(tHolder) { tHolder = this; }

HeldDiagnostics::~HeldDiagnostics()
{
    // Release and Take have already restored the chain; since outer_ is restored without checking,
    // nested holders must end in reverse order.
    if (holding_)
        tHolder = outer_;
}

void HeldDiagnostics::Release()
{
    // Restoring tHolder first makes WriteDiagnostic pass each line outward instead of back into
    // lines_.
    tHolder = outer_;
    holding_ = false;
    // Counted once, when first written.
    const std::size_t count = tLineCount;
    for (const std::string& line : lines_)
        WriteDiagnostic(line);
    tLineCount = count;
    lines_.clear();
}

std::vector<std::string> HeldDiagnostics::Take()
{
    tHolder = outer_;
    holding_ = false;
    return std::move(lines_);
}

}  // namespace steam
