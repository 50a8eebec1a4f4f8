// quorix-cli: the turbine calculation and states of water from the command line.
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/cases/casefailure.h"
#include "app/core/text/texts.h"
#include "arguments.h"
#include "commands.h"
#include "failure.h"
#include "steam/diagnostics.h"

namespace {

void ReportError(std::string_view message) { std::cerr << "quorix-cli: " << message << '\n'; }

// A case's failure as the batch words it; a fault of the program itself
// said to be one, never passed off as the case's.
std::string ErrorMessage(const std::exception& e)
{
    if (const std::optional<quorix::CaseFailure> failure = quorix::ClassifyFailure(e))
        return failure->message;
    if (dynamic_cast<const std::logic_error*>(&e) != nullptr)
        return std::string("internal error: ") + e.what();
    return e.what();
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace quorix::cli;
    // The data on the standard output stays clean of the library's
    // diagnostics, which are in the messages' language.
    steam::SetDiagnosticSink([](std::string_view line) { steam::WriteToStderr(quorix::DiagnosticText(line)); });
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        const int status = RunCommandLine(args, std::cin, std::cout);
        CheckWritten(std::cout.flush());
        return status;
    } catch (const UsageError& e) {
        ReportError(std::string(e.what()) + " (see quorix-cli --help)");
        return kExitUsage;
    } catch (const std::exception& e) {
        ReportError(ErrorMessage(e));
        return kExitFailed;
    }
}
