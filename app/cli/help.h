// The text of "quorix-cli --help".
#pragma once

#include <string>

namespace quorix::cli {

std::string HelpText();

}  // namespace quorix::cli
