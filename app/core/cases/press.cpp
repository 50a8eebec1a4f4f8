/*
 * Connects the window's fields with the turbine calculation. A press reads the fields' texts
 * through FieldAccess, converts them into the window's units (showing an inlet's limit in its
 * field when the figure is above it), runs RunTurbine and writes every window field back from the
 * run. ReadTargetInputs reads the fields in the same way, but leaves out the field of the variable
 * being solved for, and also T1's field when the inlet is given otherwise. PressTexts and
 * PressText give those texts without writing them.
 */
#include "press.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "app/core/calc/inputlimits.h"
#include "app/core/text/numbertext.h"

namespace quorix {

namespace {

double Read(const FieldAccess& fields, Field field, char separator)
{
    // The number in the field's own units, read with the window's decimal separator.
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
    // The value above the limit is returned as it is; only the field's text is replaced, with the
    // limit in the field's units.
    const double value = ReadIn(fields, field, separator, units);
    if (ReplacesInletAboveLimits(formulation) && value > limit)
        fields.setText(field, LimitFieldText(units.FromBase(WindowFieldOf(field).quantity, limit), separator));
    return value;
}

// The inputs that a press of the fields reads, but for the fields left unread.
TurbineInputs ReadPressInputs(const FieldAccess& fields, char separator, Formulation formulation,
                              const UnitSystem& units, std::span<const Field> unread = {})
{
    TurbineInputs in;
    // An unread field keeps the default of TurbineInputs for its member.
    const auto read = [&](Field field, double& into, const auto& reader) {
        if (std::ranges::find(unread, field) == unread.end())
            into = reader();
    };
    read(Field::EP1, in.p1, [&] { return ReadInlet(fields, Field::EP1, kInletPressureLimit, separator, units, formulation); });
    read(Field::ET1, in.T1, [&] { return ReadInlet(fields, Field::ET1, kInletTemperatureLimit, separator, units, formulation); });
    read(Field::EP2, in.p2, [&] { return ReadIn(fields, Field::EP2, separator, units); });
    // The efficiency is a ratio, so it is read without conversion.
    read(Field::Eefis, in.efis, [&] { return Read(fields, Field::Eefis, separator); });
    read(Field::Emvap, in.mvap, [&] { return ReadIn(fields, Field::Emvap, separator, units); });
    read(Field::EW, in.W, [&] { return ReadIn(fields, Field::EW, separator, units); });
    // Taken from EW's text even when EW is left unread. Only the exact text "0" asks for the
    // power; "0.0" or " 0" does not.
    in.powerGiven = !PowerAskedFor(fields.text(Field::EW));
    in.formulation = formulation;
    return in;
}

}  // namespace

bool PowerAskedFor(std::string_view powerText) { return powerText == "0"; }

TTurbineResult Press(const FieldAccess& fields, char separator, Formulation formulation)
{
    // Only the result of PressCase, with its default units; the fields are still written.
    return PressCase(fields, separator, formulation).result;
}

Field FieldOf(SolveVariable variable)
{
    switch (variable) {
    case SolveVariable::P1: return Field::EP1;
    case SolveVariable::T1: return Field::ET1;
    case SolveVariable::P2: return Field::EP2;
    case SolveVariable::Efis: return Field::Eefis;
    case SolveVariable::Flow: return Field::Emvap;
    case SolveVariable::Power: return Field::EW;
    }
    // Reached only by a value outside the enum's cases.
    throw std::logic_error("unknown variable");
}

Field FieldOf(InletGiven inlet)
{
    switch (inlet) {
    case InletGiven::Enthalpy: return Field::Eh1;
    case InletGiven::Quality: return Field::Etit1;
    case InletGiven::Temperature: break;
    }
    return Field::ET1;
}

TurbineInputs ReadTargetInputs(const FieldAccess& fields, char separator, Formulation formulation,
                               const UnitSystem& units, SolveVariable variable,
                               const std::optional<InletValue>& inlet)
{
    // When T1 is the variable being solved for, ET1 is already unread and the inlet is not
    // replaced. Solving for P2 with h1 = 3200 leaves EP2 and ET1 unread and sets the inlet to
    // Enthalpy with a value of 3200.
    const bool byInlet = inlet && variable != SolveVariable::T1;
    std::vector<Field> unread = {FieldOf(variable)};
    if (byInlet)
        unread.push_back(Field::ET1);
    TurbineInputs inputs = ReadPressInputs(fields, separator, formulation, units, unread);
    if (byInlet) {
        inputs.inlet = inlet->given;
        InletInput(inputs) = inlet->value;
    }
    return inputs;
}

TurbineRun PressCase(const FieldAccess& fields, char separator, Formulation formulation, const UnitSystem& units)
{
    return Recalculate(fields, ReadPressInputs(fields, separator, formulation, units), separator, formulation, units);
}

TurbineRun Recalculate(const FieldAccess& fields, TurbineInputs inputs, char separator, Formulation formulation,
                       const UnitSystem& units)
{
    // Set again because the inputs may have been read with another formulation.
    inputs.formulation = formulation;
    const TurbineRun run = RunTurbine(inputs, units);
    // Every field is rewritten from the run, the fields that were read included, so that they show
    // the run's values in its format.
    WriteCase(fields, run, separator, units);
    return run;
}

void WriteCase(const FieldAccess& fields, const TurbineRun& run, char separator, const UnitSystem& units)
{
    const std::array<std::string, kWindowFields.size()> texts = PressTexts(run, separator, units);
    // Each field's text is stored at the index of its Field value.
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
    // The run's T1 and efis are passed to ShownValue together with the result.
    const ReadInputs read{run.inputs.T1, run.inputs.efis};
    return FormatNumber(ShownValue(WindowFieldOf(field), run.result, read, units), separator);
}

std::string LocalText(std::string_view text, char separator)
{
    std::string local(text);
    // Every '.' is replaced, so with a ',' separator "1.5e-3" becomes "1,5e-3".
    std::replace(local.begin(), local.end(), '.', separator);
    return local;
}

}  // namespace quorix
