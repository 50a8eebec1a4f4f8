// What each figure measures, and the conversion between the property
// library's units (MPa, cm3/g) and the window's (bar, m3/kg).
#pragma once

namespace quorix {

// A figure's kind: its unit follows from the kind, never from a caption.
enum class Quantity {
    Pressure,         // MPa inside, bar shown
    Temperature,      // °C
    SpecificVolume,   // cm3/g inside, m3/kg shown
    SpecificEnergy,   // kJ/kg: enthalpy, internal energy, exergy, work
    SpecificEntropy,  // kJ/(kg K)
    MassFlow,         // kg/s
    Power,            // kW
    Ratio,            // no unit: efficiencies, quality
};

inline constexpr double kBarPerMPa = 10.0;
inline constexpr double kCm3PerGramPerM3PerKg = 1000.0;  // cm3/g in one m3/kg

// A figure in the library's units, in the window's. Every kind is named, so
// that the compiler flags a new one that nobody converts.
constexpr double ToWindowUnits(Quantity quantity, double value)
{
    switch (quantity) {
    case Quantity::Pressure: return value * kBarPerMPa;
    case Quantity::SpecificVolume: return value / kCm3PerGramPerM3PerKg;
    case Quantity::Temperature:
    case Quantity::SpecificEnergy:
    case Quantity::SpecificEntropy:
    case Quantity::MassFlow:
    case Quantity::Power:
    case Quantity::Ratio: break;
    }
    return value;
}

// A figure in the window's units, in the library's.
constexpr double FromWindowUnits(Quantity quantity, double value)
{
    switch (quantity) {
    case Quantity::Pressure: return value / kBarPerMPa;
    case Quantity::SpecificVolume: return value * kCm3PerGramPerM3PerKg;
    case Quantity::Temperature:
    case Quantity::SpecificEnergy:
    case Quantity::SpecificEntropy:
    case Quantity::MassFlow:
    case Quantity::Power:
    case Quantity::Ratio: break;
    }
    return value;
}

}  // namespace quorix
