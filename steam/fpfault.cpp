#include "fpfault.h"

namespace steam {

const char* FpFaultMessage(FpFaultKind kind) noexcept
{
    switch (kind) {
    case FpFaultKind::InvalidOperation: return "Invalid floating point operation";
    case FpFaultKind::DivisionByZero: return "Floating point division by zero";
    case FpFaultKind::Overflow: return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

FloatingPointFault::FloatingPointFault(FpFaultKind kind)
    : std::runtime_error(FpFaultMessage(kind)), kind_(kind)
{
}

void ThrowFpFault(unsigned flags)
{
    // A division by zero or an overflow leaves an infinity that later
    // arithmetic turns into an invalid operation, so they come first.
    if (flags & kFlagDivByZero)
        throw FloatingPointFault(FpFaultKind::DivisionByZero);
    if (flags & kFlagOverflow)
        throw FloatingPointFault(FpFaultKind::Overflow);
    throw FloatingPointFault(FpFaultKind::InvalidOperation);
}

}  // namespace steam
