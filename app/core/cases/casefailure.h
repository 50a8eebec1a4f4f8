// A failed case's message as the batch writes it in its error column, so
// that the batch, the Python table and a saved study word it alike.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "app/core/cases/turbinecase.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// The message of a calculation failure (a malformed number or case, a
// floating-point fault, a pressure or quality outside its range, a
// redundant system, a solve that did not converge, a state outside IF97's
// validity or an IF97 iteration that failed), with a point and no full
// stop; nothing for any other exception. A message naming the admitted
// pressures or temperatures names them in the units.
std::optional<std::string> CaseFailureMessage(std::exception_ptr error, const UnitSystem& units = {});

// A case gives exactly one of its flow and its power; throws CaseError
// otherwise, with this message naming the columns in their units.
void CheckOneOfFlowAndPower(bool flowGiven, bool powerGiven, const CaseUnits& units = CaseUnitsOf({}));
std::string FlowOrPowerMessage(const CaseUnits& units);

}  // namespace quorix
