// The one exit of the library's diagnostic lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace steam {

// The lines' fixed texts, which a front end may translate; the iteration
// limit's line is its lead, " = " and the limit.
inline constexpr std::string_view kIterationLimitLead = "ATINGIDO O MAXIMO DE ITERACOES";
inline constexpr std::string_view kSmallCoefficientsLine = "GAUSS INFORMA: COEFICIENTES MUITO PEQUENOS";
inline constexpr std::string_view kRedundantSystemLine =
    "GAUSS INFORMA: SISTEMA DE EQUACOES APRESENTA REDUNDANCIA > HALT";
inline constexpr std::string_view kIterationsExceededLine = "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO";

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
    // Returns the lines held back instead, for a caller that writes them
    // itself (from another thread), and holds no more.
    std::vector<std::string> Take();

private:
    friend void WriteDiagnostic(std::string_view line);

    std::vector<std::string> lines_;
    HeldDiagnostics* outer_;
    bool holding_ = true;
};

}  // namespace steam
