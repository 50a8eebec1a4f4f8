// The one-line message of a failed calculation, as the window shows it.
#pragma once

#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "app/core/units/unitsystem.h"

namespace quorix::cli {

// The message of a calculation failure (a malformed number or case, a
// floating-point fault, a pressure or quality outside its range, a
// redundant system, a solve that did not converge, a state outside IF97's
// validity or an IF97 iteration that failed); nothing for any other
// exception. A message naming the admitted pressures or temperatures names
// them in the units.
std::optional<std::string> CalculationFailure(std::exception_ptr error, const UnitSystem& units = {});

// Throws "cannot write the standard output" once a write to out has failed
// (a closed pipe, a full disk), so that no more work goes to waste.
void CheckWritten(const std::ostream& out);

}  // namespace quorix::cli
