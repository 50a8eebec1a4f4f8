// The window without the toolkit: its twenty fields, each with its caption,
// its kind of figure and where its value comes from; the limits applied to
// the inlet; and the admitted pressure range. The window lays these out,
// a press fills them, and the command line's reports write them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/core/text/texts.h"
#include "app/core/calc/inputlimits.h"
#include "app/core/calc/turbine.h"
#include "app/core/units/units.h"
#include "app/core/units/unitsystem.h"
#include "steam/faults.h"

namespace quorix {

// The fields that a press reads or writes.
enum class Field {
    EP1, ET1, EP2, ET2, Eefis, Eef2L, EWesp, Emvap, EW, EIrr,
    Etit1, Etit2, Eh1, Es1, Ev1, Eex1, Eh2, Es2, Ev2, Eex2,
};

// The six inputs, in the order of a study row's inputs and of SweepInput.
inline constexpr Field kInputFields[] = {Field::EP1, Field::ET1, Field::EP2, Field::Eefis, Field::Emvap, Field::EW};

// The inputs that the window writes back as it read them, after the inlet limits.
struct ReadInputs {
    double T1 = 0.0;    // °C
    double efis = 0.0;
};

struct WindowField {
    Field field;
    std::string_view name;  // the component's name, and the key of the command line's fields format
    TextId label;           // the caption beside the field, without its unit
    Quantity quantity;
    // The figure in the property library's units.
    double (*value)(const TTurbineResult& result, const ReadInputs& inputs);
};

// In the order in which a press writes them.
extern const std::array<WindowField, 20> kWindowFields;

const WindowField& WindowFieldOf(Field field);

// The figure that the field shows, in the window's units.
double ShownValue(const WindowField& field, const TTurbineResult& result, const ReadInputs& inputs);

// The same figure in the system's units.
double ShownValue(const WindowField& field, const TTurbineResult& result, const ReadInputs& inputs,
                  const UnitSystem& units);

// "p1 (bar)": the caption as the window shows it beside the field; in
// other units with theirs ("p1 (psia)"), the window's keeping the panels' spelling.
std::string FieldCaption(const WindowField& field, const UnitSystem& units = {});

// "190.0": the text that replaces a field's value above its limit.
std::string LimitFieldText(double limit, char decimalSeparator);

// The property library's admitted pressures, in bar.
inline constexpr double kPressureMinBar = ToWindowUnits(Quantity::Pressure, steam::kPressureMin);
inline constexpr double kPressureMaxBar = ToWindowUnits(Quantity::Pressure, steam::kPressureMax);
static_assert(FromWindowUnits(Quantity::Pressure, kPressureMinBar) == steam::kPressureMin &&
              FromWindowUnits(Quantity::Pressure, kPressureMaxBar) == steam::kPressureMax);

// A pressure in bar as a message or the chart's legend writes it: five
// significant digits at most, as the fields show ("0.006109", "190").
std::string PressureText(double bar, char decimalSeparator);

// "Pressão fora da faixa válida: 0.006109 a 190 bar", with the given decimal separator,
// the range named in the units' pressure unit ("0.088604 a 2755.7 psia"); for a
// gauge unit the absolute range in its absolute counterpart, with the atmosphere.
std::string PressureRangeMessage(char decimalSeparator, const UnitSystem& units = {});

// A pressure in bar read from a bound as PressureRangeMessage writes it, in
// any unit, is that bound: the message rounds, and so do the text's reading
// and the conversions (0.006109 bar is 1 ulp below kPressureMinBar). Such a
// pressure is returned as the admitted bound; any other unchanged.
double OntoPressureRange(double bar);

}  // namespace quorix
