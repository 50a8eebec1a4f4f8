// A failed write of the output, which ends the command.
#pragma once

#include <ostream>

namespace quorix::cli {

// Throws "cannot write the standard output" once a write to out has failed
// (a closed pipe, a full disk), so that no more work goes to waste.
void CheckWritten(const std::ostream& out);

}  // namespace quorix::cli
