#include "press.h"

#include <algorithm>

#include "app/core/calc/inputlimits.h"
#include "app/core/text/numbertext.h"

namespace quorix {

namespace {

double Read(const FieldAccess& fields, Field field, char separator)
{
    return ReadNumber(fields.text(field), separator);
}

// In the window's units; the field in its own.
double ReadIn(const FieldAccess& fields, Field field, char separator, const UnitSystem& units)
{
    return units.ToBase(WindowFieldOf(field).quantity, Read(fields, field, separator));
}

// An inlet figure above its limit, which RunTurbine calculates at with the
// 1969 formulation, shows the limit in its field at once, whatever the press
// reads after it. IF97 has no such limit texts: its range decides.
double ReadInlet(const FieldAccess& fields, Field field, double limit, char separator, const UnitSystem& units,
                 Formulation formulation)
{
    const double value = ReadIn(fields, field, separator, units);
    if (ReplacesInletAboveLimits(formulation) && value > limit)
        fields.setText(field, LimitFieldText(units.FromBase(WindowFieldOf(field).quantity, limit), separator));
    return value;
}

}  // namespace

bool PowerAskedFor(std::string_view powerText) { return powerText == "0"; }

TTurbineResult Press(const FieldAccess& fields, char separator, Formulation formulation)
{
    return PressCase(fields, separator, formulation).result;
}

TurbineRun PressCase(const FieldAccess& fields, char separator, Formulation formulation, const UnitSystem& units)
{
    TurbineInputs in;
    in.p1 = ReadInlet(fields, Field::EP1, kInletPressureLimit, separator, units, formulation);
    in.T1 = ReadInlet(fields, Field::ET1, kInletTemperatureLimit, separator, units, formulation);
    in.p2 = ReadIn(fields, Field::EP2, separator, units);
    in.efis = Read(fields, Field::Eefis, separator);
    in.mvap = ReadIn(fields, Field::Emvap, separator, units);
    in.W = ReadIn(fields, Field::EW, separator, units);
    in.powerGiven = !PowerAskedFor(fields.text(Field::EW));
    return Recalculate(fields, in, separator, formulation, units);
}

TurbineRun Recalculate(const FieldAccess& fields, TurbineInputs inputs, char separator, Formulation formulation,
                       const UnitSystem& units)
{
    inputs.formulation = formulation;
    const TurbineRun run = RunTurbine(inputs, units);
    WriteCase(fields, run, separator, units);
    return run;
}

void WriteCase(const FieldAccess& fields, const TurbineRun& run, char separator, const UnitSystem& units)
{
    const std::array<std::string, kWindowFields.size()> texts = PressTexts(run, separator, units);
    for (const WindowField& field : kWindowFields)
        fields.setText(field.field, texts[static_cast<std::size_t>(field.field)]);
}

std::array<std::string, kWindowFields.size()> PressTexts(const TurbineRun& run, char separator,
                                                         const UnitSystem& units)
{
    std::array<std::string, kWindowFields.size()> texts;
    for (const WindowField& field : kWindowFields)
        texts[static_cast<std::size_t>(field.field)] = PressText(run, field.field, separator, units);
    return texts;
}

std::string PressText(const TurbineRun& run, Field field, char separator, const UnitSystem& units)
{
    const ReadInputs read{run.inputs.T1, run.inputs.efis};
    return FormatNumber(ShownValue(WindowFieldOf(field), run.result, read, units), separator);
}

std::string LocalText(std::string_view text, char separator)
{
    std::string local(text);
    std::replace(local.begin(), local.end(), '.', separator);
    return local;
}

}  // namespace quorix
