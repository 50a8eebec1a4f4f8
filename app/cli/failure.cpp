#include "failure.h"

#include <stdexcept>

#include "app/core/cases/casefailure.h"

namespace quorix::cli {

std::optional<std::string> CalculationFailure(std::exception_ptr error, const UnitSystem& units)
{
    return CaseFailureMessage(error, units);
}

void CheckWritten(const std::ostream& out)
{
    if (!out)
        throw std::runtime_error("cannot write the standard output");
}

}  // namespace quorix::cli
