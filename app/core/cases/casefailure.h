// A failed case as its user sees it: the one place where the calculation's
// exceptions become a kind and a message, for the window, quorix-cli, its
// batch, a saved study and Python alike.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "app/core/text/numbertext.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

enum class FailureKind {
    MalformedInput,      // a number or a case that cannot be read as written
    RefusedInput,        // inputs read but refused before the calculation
    PressureOutOfRange,  // outside the pressures of the property library
    OutsideValidity,     // a state outside IF97's range of validity
    NotConverged,        // a solve that stopped short of its result
    RedundantSystem,     // a linear system of the solve with a row of zeros
    FloatingPointFault,  // an invalid operation, a division by zero, an overflow
};
inline constexpr std::size_t kFailureKinds = static_cast<std::size_t>(FailureKind::FloatingPointFault) + 1;

struct CaseFailure {
    FailureKind kind;
    std::string message;
};

// How a front end words a failure. The batch's (quorix-cli, its batch and
// Python): numbers with a point, no full stop. The window's: numbers in its
// decimal separator where the message writes them itself, a full stop, and
// its own words for a study's case without exactly one of flow and power.
struct FailureWording {
    char decimalSeparator = kDecimalPoint;
    bool window = false;
};
inline constexpr FailureWording kBatchWording{};
constexpr FailureWording WindowWording(char decimalSeparator) { return {decimalSeparator, true}; }

// The kind and message of a case's failure, in the current language, a
// message naming the admitted pressures or temperatures naming them in the
// units. Nothing for any other exception (a programming error, the memory
// exhausted): the caller lets it go on as an internal error.
std::optional<CaseFailure> ClassifyFailure(const std::exception& failure, const UnitSystem& units = {},
                                           FailureWording wording = kBatchWording);

// The message of any failure, for a front end that shows every failure and
// carries on (the window): a case's as classified, an internal error's own
// text otherwise, in the wording.
std::string AnyFailureMessage(const std::exception& failure, const UnitSystem& units, FailureWording wording);

}  // namespace quorix
