// Inputs refused before any calculation, by the window, quorix-cli and its
// batch alike: an outlet pressure that is not below the inlet's, and a state
// of water outside the temperatures that the product admits. CalcTurbine and
// CalcState themselves do not check them.
#pragma once

#include <string>

#include "app/core/calc/formulation.h"
#include "app/core/text/refusal.h"
#include "app/core/text/texts.h"
#include "app/core/units/unitsystem.h"
#include "if97/constants.h"
#include "steam/dtvpglob.h"
#include "steam/faults.h"

namespace quorix {

// Upper limits that the window applies to the inlet before calculating with
// the 1969 formulation: a larger value is replaced, in its field too, by the
// limit. IF97 replaces nothing: its own range applies (IF97 below).
inline constexpr double kInletPressureLimit = 190.0;      // bar
inline constexpr double kInletTemperatureLimit = 1300.0;  // °C

// Whether the formulation replaces an inlet above kInletPressureLimit or
// kInletTemperatureLimit by the limit.
constexpr bool ReplacesInletAboveLimits(Formulation formulation) { return formulation == Formulation::Kkh1969; }

// The highest pressure the formulation admits, MPa: the 1969 library's, or
// IF97's (100 MPa up to 800 °C, 50 MPa up to 2000 °C; the temperature's
// bound is IF97's own refusal, if97::OutOfValidity).
constexpr double PressureMax(Formulation formulation)
{
    return formulation == Formulation::If97 ? if97::kPMax : steam::kPressureMax;
}

// The admitted temperatures, °C: from the triple point of water to the
// window's inlet limit, the top of the 1969 equation's range.
inline constexpr double kTriplePointTemperature = 0.01;
inline constexpr double kTemperatureMin = kTriplePointTemperature;
inline constexpr double kTemperatureMax = kInletTemperatureLimit;

// "A pressão de saída deve ser menor que a de entrada".
class NotAnExpansion : public Refusal {
public:
    NotAnExpansion();
};

// "Temperatura fora da faixa válida: 0.01 a 1300 °C".
class TemperatureOutOfRange : public Refusal {
public:
    TemperatureOutOfRange();
};

// "Temperatura fora da faixa válida: 0.01 a 1300 °C"; in another unit the
// limits converted, six significant digits in the separator ("32.018 a 2372 °F").
std::string TemperatureRangeMessage(Unit unit, char decimalSeparator);

// An efficiency outside its range, the message naming which:
// "A eficiência isentrópica deve estar entre 0 e 1".
class EfficiencyOutOfRange : public Refusal {
public:
    explicit EfficiencyOutOfRange(TextId message);
};

// Throws EfficiencyOutOfRange unless 0 <= efis <= 1: above 1 the outlet's
// entropy would fall below the inlet's; 0 is a throttle.
void CheckIsentropicEfficiency(double efis);

// Throws EfficiencyOutOfRange unless 0 < eta <= 1 for each: the shaft's
// power is the terminals' over their product.
void CheckElectricEfficiencies(double etaMechanical, double etaGenerator);

// Pressures in bar as they are calculated, after the inlet's limit. Throws
// NotAnExpansion unless p2 < p1 (in MPa, as CalcTurbine takes them): with
// p2 = p1 the turbine does no work and its efficiency is a ratio of rounding
// errors; above p1 it compresses. A pressure outside the formulation's
// admitted range is left to the calculation, whose message says so.
void CheckExpansion(double p1, double p2, Formulation formulation = Formulation::Kkh1969);

// Throws TemperatureOutOfRange unless kTemperatureMin <= t <= kTemperatureMax (°C).
void CheckTemperature(double t);

// A state that CalcState found from its pressure and h, s or x: its
// temperature must be admitted. A wet mixture's is the saturation temperature
// of an admitted pressure, which reaches a little below the triple point at
// the lowest admitted pressure; it is never refused.
void CheckStateTemperature(const steam::TSteamState& state, int region);

}  // namespace quorix
