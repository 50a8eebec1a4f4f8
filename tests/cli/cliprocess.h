// Runs quorix-cli as a child process with a given standard input.
#pragma once

#include <string>
#include <vector>

struct CliOutcome {
    int status = -1;  // exit status
    std::string out;
    std::string err;
};

CliOutcome RunCli(const std::vector<std::string>& args, const std::string& input = "");
