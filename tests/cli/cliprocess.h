// Runs quorix-cli as a child process with a given standard input.
#pragma once

#include <string>
#include <vector>

struct CliOutcome {
    int status = -1;  // exit status
    std::string out;
    std::string err;
    long inputRead = 0;  // bytes of the standard input that the process read
};

// outputPath, when given, is the standard output instead of a temporary
// file (e.g. /dev/full, where every write fails); out is then empty.
CliOutcome RunCli(const std::vector<std::string>& args, const std::string& input = "",
                  const std::string& outputPath = "");
