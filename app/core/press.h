// One press of "Calcular", without the toolkit: the window lends access to
// its fields, and shows the message of whatever this throws.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "app/core/turbine.h"
#include "app/core/windowmodel.h"

namespace quorix {

// A field's whole text, and a way to replace it.
struct FieldAccess {
    std::function<std::string(Field)> text;
    std::function<void(Field, const std::string&)> setText;
};

// Reads the six inputs (with the upper limits of the inlet pressure and
// temperature), calculates, writes the twenty results and returns the
// calculation. On failure it throws, having written nothing but a limit text.
TTurbineResult Press(const FieldAccess& fields, char decimalSeparator);

// One of the program's own number texts, written with a point, in the
// separator in force: a comma locale must be able to read it back.
std::string LocalText(std::string_view text, char decimalSeparator);

// What the window shows for a failed press, full stop included.
std::string FailureMessage(const std::exception& failure, char decimalSeparator);

}  // namespace quorix
