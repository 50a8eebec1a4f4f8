/*
 * Builds the message for a refused number text, quoting it whole.
 */
#include "numbertext.h"

namespace quorix {

NumberTextError::NumberTextError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid floating point value")
{
}

}  // namespace quorix
