#include "faults.h"

#include <charconv>
#include <string>

namespace steam {

namespace {

std::string DescribePressure(double pressure)
{
    // to_chars keeps the text independent of the C locale.
    char number[32];
    const auto end = std::to_chars(number, number + sizeof number, pressure).ptr;
    return "Pressão fora da faixa válida: " + std::string(number, end) +
           " MPa (admitida de 0.0006109 a 19 MPa)";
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

}  // namespace steam
