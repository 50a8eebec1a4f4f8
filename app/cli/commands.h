// The commands of quorix-cli: turbine, state, batch and the help.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace quorix::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1;  // a calculation failed (in batch: any case)
inline constexpr int kExitUsage = 2;   // the command line cannot be carried out

// Runs one command line, program name excluded, and returns its exit
// status. Throws UsageError for a usage error and the calculation's own
// exceptions for a failed calculation.
int RunCommandLine(std::span<const std::string_view> args, std::istream& in, std::ostream& out);

}  // namespace quorix::cli
