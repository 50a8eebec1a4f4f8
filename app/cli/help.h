// The text of "quorix-cli --help".
#pragma once

#include <string_view>

namespace quorix::cli {

extern const std::string_view kHelpText;

}  // namespace quorix::cli
