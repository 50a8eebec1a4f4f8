// One press of "Calcular", without the toolkit: the window lends access to
// its fields, and shows the message of whatever this throws.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "app/core/calc/turbine.h"
#include "app/core/units/unitsystem.h"
#include "app/core/cases/windowmodel.h"

namespace quorix {

// A field's whole text, and a way to replace it.
struct FieldAccess {
    std::function<std::string(Field)> text;
    std::function<void(Field, const std::string&)> setText;
};

// The six inputs as a press read them, after the inlet limits, always in
// the window's units whatever the fields' (the calculation sees no other).
struct PressInputs {
    double p1 = 0.0;    // bar
    double T1 = 0.0;    // °C
    double p2 = 0.0;    // bar
    double efis = 0.0;
    double mvap = 0.0;  // kg/s
    double W = 0.0;     // kW
    bool PowerGiven = false;
};

// A press's inputs and its calculation (which names its formulation).
struct PressOutcome {
    PressInputs inputs;
    TTurbineResult result;
};

// Reads the six inputs (with the upper limits of the inlet pressure and
// temperature), calculates with the formulation, writes the twenty results
// and returns the calculation. On failure it throws, having written nothing
// but a limit text.
TTurbineResult Press(const FieldAccess& fields, char decimalSeparator,
                     Formulation formulation = Formulation::Kkh1969);

// The same press, returning the inputs it read too. The fields are read and
// written in the units; the inlet limits apply in the window's and their
// texts are written in the fields' units.
PressOutcome PressCase(const FieldAccess& fields, char decimalSeparator, Formulation formulation,
                       const UnitSystem& units = {});

// The case of an earlier press calculated with the formulation, its twenty
// results written in the units. On failure it throws, having written nothing.
PressOutcome Recalculate(const FieldAccess& fields, const PressInputs& inputs, char decimalSeparator,
                         Formulation formulation, const UnitSystem& units = {});

// The twenty texts that a press of the case writes, in the units, by Field.
std::array<std::string, kWindowFields.size()> PressTexts(const PressOutcome& outcome, char decimalSeparator,
                                                         const UnitSystem& units);

// The inputs' calculation alone, with the formulation; throws as CalcTurbine does.
TTurbineResult Calculate(const PressInputs& inputs, Formulation formulation);

// One of the program's own number texts, written with a point, in the
// separator in force: a comma locale must be able to read it back.
std::string LocalText(std::string_view text, char decimalSeparator);

}  // namespace quorix
