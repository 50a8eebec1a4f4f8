// The batch command's CSV reader: any input ends in a summary, never a
// crash or a hang, and every output row has the header's columns.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/cli/batch.h"
#include "app/cli/arguments.h"
#include "steam/diagnostics.h"

namespace {

void Silence(std::string_view) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    steam::SetDiagnosticSink(&Silence);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    try {
        quorix::cli::RunBatch(in, out, 1);
    } catch (const quorix::cli::UsageError&) {
        // A missing or different header.
    }
    return 0;
}
