#include "press.h"

#include <algorithm>

#include "app/core/calc/inputlimits.h"
#include "app/core/text/numbertext.h"
#include "app/core/calc/turbine.h"

namespace quorix {

namespace {

// An upper limit that replaces a field's text before it is read.
struct Limit {
    Field field;
    double maximum;
};

constexpr Limit kInletPressure{Field::EP1, kInletPressureLimit};
constexpr Limit kInletTemperature{Field::ET1, kInletTemperatureLimit};

// The power field's text that asks for the power to be computed from the flow.
constexpr std::string_view kComputePower = "0";


double Read(const FieldAccess& fields, Field field, char separator)
{
    return ReadNumber(fields.text(field), separator);
}

// In the window's units; the field in its own.
double ReadIn(const FieldAccess& fields, Field field, char separator, const UnitSystem& units)
{
    return units.ToBase(WindowFieldOf(field).quantity, Read(fields, field, separator));
}

// The limit itself above it: its text, in another unit, would not read back exactly.
double ReadLimited(const FieldAccess& fields, const Limit& limit, char separator, const UnitSystem& units)
{
    const Quantity quantity = WindowFieldOf(limit.field).quantity;
    const double value = ReadIn(fields, limit.field, separator, units);
    if (!(value > limit.maximum))
        return value;
    fields.setText(limit.field, LimitFieldText(units.FromBase(quantity, limit.maximum), separator));
    return limit.maximum;
}

}  // namespace

TTurbineResult Press(const FieldAccess& fields, char separator, Formulation formulation)
{
    return PressCase(fields, separator, formulation).result;
}

PressOutcome PressCase(const FieldAccess& fields, char separator, Formulation formulation, const UnitSystem& units)
{
    PressInputs in;
    in.p1 = ReadLimited(fields, kInletPressure, separator, units);
    in.T1 = ReadLimited(fields, kInletTemperature, separator, units);
    in.p2 = ReadIn(fields, Field::EP2, separator, units);
    in.efis = Read(fields, Field::Eefis, separator);
    in.mvap = ReadIn(fields, Field::Emvap, separator, units);
    in.W = ReadIn(fields, Field::EW, separator, units);
    in.PowerGiven = fields.text(Field::EW) != kComputePower;
    CheckExpansion(in.p1, in.p2);
    return Recalculate(fields, in, separator, formulation, units);
}

PressOutcome Recalculate(const FieldAccess& fields, const PressInputs& in, char separator,
                         Formulation formulation, const UnitSystem& units)
{
    const PressOutcome outcome{in, Calculate(in, formulation)};
    const std::array<std::string, kWindowFields.size()> texts = PressTexts(outcome, separator, units);
    for (const WindowField& field : kWindowFields)
        fields.setText(field.field, texts[static_cast<std::size_t>(field.field)]);
    return outcome;
}

std::array<std::string, kWindowFields.size()> PressTexts(const PressOutcome& outcome, char separator,
                                                         const UnitSystem& units)
{
    const ReadInputs read{outcome.inputs.T1, outcome.inputs.efis};
    std::array<std::string, kWindowFields.size()> texts;
    for (const WindowField& field : kWindowFields)
        texts[static_cast<std::size_t>(field.field)] =
            FormatNumber(ShownValue(field, outcome.result, read, units), separator);
    return texts;
}

TTurbineResult Calculate(const PressInputs& in, Formulation formulation)
{
    return CalcTurbine(in.p1, in.T1, in.p2, in.efis, in.mvap, in.W, in.PowerGiven, formulation);
}

std::string LocalText(std::string_view text, char separator)
{
    std::string local(text);
    std::replace(local.begin(), local.end(), '.', separator);
    return local;
}

}  // namespace quorix
