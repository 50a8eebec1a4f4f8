/*
 * Builds the what() texts of the evaluation's exceptions; pressures and qualities are written with
 * std::to_chars in the shortest form that reads back to the same double, and the pressure message
 * quotes the admitted limits from faults.h.
 */
#include "faults.h"

#include <charconv>
#include <string>

namespace steam {

namespace {

// The shortest text that reads back to the value.
std::string ShortestNumber(double value)
{
    // 32 characters exceed the longest shortest form of a double, for example
    // -2.2250738585072014e-308 with 24.
    char text[32];
    // Without a format argument std::to_chars writes the shortest round-trip text; ptr marks its
    // end, so no terminator is needed.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string DescribePressure(double pressure)
{
    return "Pressão fora da faixa válida: " + ShortestNumber(pressure) + " MPa (admitida de " +
           ShortestNumber(kPressureMin) + " a " + ShortestNumber(kPressureMax) + " MPa)";
}

}  // namespace

PressureOutOfRange::PressureOutOfRange(double pressure)
    : std::runtime_error(DescribePressure(pressure)), pressure_(pressure)
{
}

RedundantSystem::RedundantSystem()
    : std::runtime_error("Sistema de equações redundante: linha de coeficientes nulos")
{
}

NotConverged::NotConverged() : std::runtime_error("O cálculo não convergiu") {}

QualityOutOfRange::QualityOutOfRange(double quality)
    : std::invalid_argument(std::string(kLead) + ": " + ShortestNumber(quality)), quality_(quality)
{
}

}  // namespace steam
