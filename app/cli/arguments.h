// Command-line options: "--name value" or "--name=value", each at most once.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorix::cli {

// The command line cannot be carried out as written (exit status 2).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Arguments {
    std::map<std::string, std::string, std::less<>> options;  // name without "--"
    std::vector<std::string_view> operands;
    // The values of options that may be given more than once, in their order.
    std::map<std::string, std::vector<std::string_view>, std::less<>> repeated;
};

// Every option takes a value, so the argument after "--name" is its value
// even when it starts with "-" (a negative number); one that starts with "--"
// is the next option, and "--name" lacks its value.
// A repeatable option (among the known ones) may be given more than once.
Arguments ParseArguments(std::span<const std::string_view> args,
                         std::span<const std::string_view> knownOptions,
                         std::span<const std::string_view> repeatableOptions = {});

// Whether "--help" or "-h" stands where an option can, not as an option's value.
bool AsksForHelp(std::span<const std::string_view> args);

std::optional<std::string_view> FindOption(const Arguments& arguments, std::string_view name);
std::string_view RequireOption(const Arguments& arguments, std::string_view name);

}  // namespace quorix::cli
