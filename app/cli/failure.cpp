/*
 * Ends the command by throwing std::runtime_error once the given output stream has failed.
 */
#include "failure.h"

#include <stdexcept>

namespace quorix::cli {

void CheckWritten(const std::ostream& out)
{
    if (!out)
        throw std::runtime_error("cannot write the standard output");
}

}  // namespace quorix::cli
