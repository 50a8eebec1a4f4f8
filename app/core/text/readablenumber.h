// Numbers for people (reports, the cases table): fixed notation with the
// digits that each kind of figure deserves in its unit, scientific only for
// magnitudes that fixed notation would drown in zeros or digits.
#pragma once

#include <string>
#include <string_view>

#include "app/core/units/unitsystem.h"

namespace quorix {

// What a figure is, finer than its Quantity where the ratios differ: a
// quality reads as a fraction, an efficiency as a percentage, the steam and
// heat rates in their own units.
enum class FigureKind {
    Pressure,
    Temperature,
    SpecificVolume,
    SpecificEnergy,
    SpecificEntropy,
    MassFlow,
    Power,
    Quality,
    Efficiency,
    Rate,
};

// A Quantity's kind; a Ratio reads as a quality.
FigureKind KindOf(Quantity quantity);
Quantity QuantityOf(FigureKind kind);

// The value as shown (already in its unit; an efficiency as a fraction,
// written as a percentage without the sign). NaN, which a figure that has
// no value is, reads as a dash.
std::string ReadableNumber(double value, FigureKind kind, char decimalSeparator);

// The value in the window's unit of its kind, shown in the system's.
std::string ReadableFigure(double base, FigureKind kind, const UnitSystem& units, char decimalSeparator);

// The unit that ReadableFigure's number is in: a symbol ("bar", "°F",
// "%"), or empty for a quality or a rate (whose unit its caption names).
std::string_view ReadableUnit(FigureKind kind, const UnitSystem& units);

}  // namespace quorix
