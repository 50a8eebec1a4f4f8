#include "stderrlines.h"

#include <pybind11/pybind11.h>

#include <string>

#include "app/core/text/texts.h"

namespace quorix::python {

void WriteToPythonStderr(std::string_view line)
{
    const std::string text = DiagnosticText(line);
    const pybind11::gil_scoped_acquire lock;
    // Keeps any Python error already set, and sets none.
    PySys_FormatStderr("%s\n", text.c_str());
}

}  // namespace quorix::python
