// One press of "Calcular", without the toolkit: the window lends access to
// its fields, and shows the message of whatever this throws.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/calc/turbine.h"
#include "app/core/cases/target.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/units/unitsystem.h"
#include "app/core/cases/windowmodel.h"

namespace quorix {

// A field's whole text, and a way to replace it.
struct FieldAccess {
    std::function<std::string(Field)> text;
    std::function<void(Field, const std::string&)> setText;
};

// The power field's text asks for the power, computed from the flow, when
// it is exactly "0"; any other text, " 0" too, gives the power.
bool PowerAskedFor(std::string_view powerText);

// Reads the six inputs in the window's order (the flow and the power both,
// PowerAskedFor telling which is given), calculates the case with the
// formulation (RunTurbine, the inlet's limits with it), writes the twenty
// results and returns the calculation. On failure it throws, having written
// nothing but a limit text: with the 1969 formulation an inlet above its
// limit shows the limit.
TTurbineResult Press(const FieldAccess& fields, char decimalSeparator,
                     Formulation formulation = Formulation::Kkh1969);

// An inlet given with p1 by its enthalpy or quality (window's units)
// instead of the temperature field: a wet or throttled inlet.
struct InletValue {
    InletGiven given = InletGiven::Enthalpy;
    double value = 0.0;
};

// The inputs of a target's solve from the fields, read as a press reads
// them (writing a limit text) but for the variable's field, and T1's when
// the inlet is given otherwise; with T1 the variable, the inlet is by it.
TurbineInputs ReadTargetInputs(const FieldAccess& fields, char decimalSeparator, Formulation formulation,
                               const UnitSystem& units, SolveVariable variable,
                               const std::optional<InletValue>& inlet = std::nullopt);

// The input field that holds a target's variable.
Field FieldOf(SolveVariable variable);
// The field that shows the inlet's temperature, enthalpy or quality.
Field FieldOf(InletGiven inlet);

// The same press, returning the inputs it read too. The fields are read and
// written in the units; the inlet limits apply in the window's and their
// texts are written in the fields' units.
TurbineRun PressCase(const FieldAccess& fields, char decimalSeparator, Formulation formulation,
                     const UnitSystem& units = {});

// The case of an earlier press calculated with the formulation, its twenty
// results written in the units. On failure it throws, having written nothing.
TurbineRun Recalculate(const FieldAccess& fields, TurbineInputs inputs, char decimalSeparator,
                       Formulation formulation, const UnitSystem& units = {});

// A case calculated elsewhere (a performance test, a target) written into
// the fields as a press of it writes them, in the units.
void WriteCase(const FieldAccess& fields, const TurbineRun& run, char decimalSeparator, const UnitSystem& units = {});

// The twenty texts that a press of the case writes, in the units, by Field.
std::array<std::string, kWindowFields.size()> PressTexts(const TurbineRun& run, char decimalSeparator,
                                                         const UnitSystem& units);
// The one of them for the field.
std::string PressText(const TurbineRun& run, Field field, char decimalSeparator, const UnitSystem& units);

// One of the program's own number texts, written with a point, in the
// separator in force: a comma locale must be able to read it back.
std::string LocalText(std::string_view text, char decimalSeparator);

}  // namespace quorix
