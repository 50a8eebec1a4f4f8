// Runs quorix-cli as a child process with a given standard input, and the
// helpers of the tests that do.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using Args = std::vector<std::string>;

// The arguments followed by more.
Args With(Args args, const Args& more);

// The pieces of text between separators.
std::vector<std::string> Split(const std::string& text, char separator);

// Rows of batch input after the header: more cases than one chunk holds for
// large counts, a fifth with zero efficiency so that they fail, and flow and
// power given in turn.
std::string BatchRows(int cases);

// A file's whole content; empty if it cannot be read.
std::string ReadFile(const std::string& path);

struct CliOutcome {
    int status = -1;  // exit status
    std::string out;
    std::string err;
    long inputRead = 0;  // bytes of the standard input that the process read
};

// outputPath, when given, is the standard output instead of a temporary
// file (e.g. /dev/full, where every write fails); out is then empty.
CliOutcome RunCli(const Args& args, const std::string& input = "",
                  const std::string& outputPath = "");

// Tests of the Qt module (--plot FILE.png, --report): as on a server, no
// display and no platform chosen for Qt; files in the test's temporary folder.
class HeadlessCliTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            unsetenv(name);
    }

    std::string Path(const std::string& name) const { return testing::TempDir() + name; }
};

// A command asked to write a file (--plot, --report: its last argument) that
// fails: its exit status, a part of its message, and whether its results
// are still written. The file never appears.
struct FailedFileCase {
    const char* name;
    Args args;
    int status;
    std::string message;
    bool results = false;
};
void ExpectNoFileWritten(const FailedFileCase& c);
