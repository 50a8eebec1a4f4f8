// The property library's diagnostic lines on Python's sys.stderr, where a
// script can capture them as it captures its own, instead of on file
// descriptor 2.
#pragma once

#include <string_view>

namespace quorix::python {

// Writes the line, in the messages' language, to sys.stderr (to the C
// stream when sys.stderr is unset or cannot be written), taking the
// interpreter's lock. It raises nothing: the calculation goes on.
void WriteToPythonStderr(std::string_view line);

}  // namespace quorix::python
