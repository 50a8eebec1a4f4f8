// A text as JSON writes it.
#pragma once

#include <string>
#include <string_view>

namespace quorix {

// The text in quotes, with its quotes and backslashes escaped and its
// control characters written as escapes (\n, \t, \u001b), so that any text
// gives one valid JSON string; UTF-8 passes as it is.
std::string JsonString(std::string_view text);

}  // namespace quorix
