/*
 * Splits a command line into operands and options of the form "--name value" or "--name=value",
 * checking each name against the caller's list of known names, and answers lookups on the result.
 * ParseArguments builds the Arguments; FindOption and RequireOption read its options map, and
 * callers read the values of repeatable options from the repeated map directly. AsksForHelp scans
 * the raw arguments with the same rule for taking values, so a "-h" right after "--name" is a
 * value, not help.
 */
#include "arguments.h"

#include <algorithm>

#include "app/core/text/inputexcerpt.h"

namespace quorix::cli {

namespace {

constexpr std::string_view kOptionPrefix = "--";
constexpr std::string_view kHelpOptions[] = {"--help", "-h"};

// A lone "-" is too short to count, so it stays an operand.
bool LooksLikeOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// "--name" without "=value": its value is the next argument. That argument
// may start with one "-" (a negative number, or a text that is not a number
// and is refused as such), but not with "--": then the value is missing.
bool TakesNextArgument(std::string_view arg)
{
    return arg.starts_with(kOptionPrefix) && arg.find('=') == std::string_view::npos;
}

bool CanBeValue(std::string_view arg) { return !arg.starts_with(kOptionPrefix); }

bool IsHelpOption(std::string_view arg)
{
    return std::find(std::begin(kHelpOptions), std::end(kHelpOptions), arg) != std::end(kHelpOptions);
}

}  // namespace

Arguments ParseArguments(std::span<const std::string_view> args,
                         std::span<const std::string_view> knownOptions,
                         std::span<const std::string_view> repeatableOptions)
{
    Arguments arguments;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!LooksLikeOption(arg)) {
            arguments.operands.push_back(arg);
            continue;
        }
        // Single-dash arguments such as "-x" or "-5" are refused here, since only "--" options
        // have names.
        if (!arg.starts_with(kOptionPrefix))
            throw UsageError("unknown option " + InputExcerpt(arg));

        const std::size_t equals = arg.find('=');
        // Without "=", equals is npos, and npos minus the prefix length still reaches past the
        // end, so substr takes the whole rest as the name.
        const std::string_view name = arg.substr(kOptionPrefix.size(), equals - kOptionPrefix.size());
        if (std::find(knownOptions.begin(), knownOptions.end(), name) == knownOptions.end())
            throw UsageError("unknown option --" + InputExcerpt(name));
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && CanBeValue(args[i + 1])) {
            value = args[++i];
        } else {
            throw UsageError("option --" + std::string(name) + " needs a value");
        }
        // A repeatable option keeps every value in order; any other name fails on its second
        // appearance, because emplace then inserts nothing.
        if (std::find(repeatableOptions.begin(), repeatableOptions.end(), name) != repeatableOptions.end())
            arguments.repeated[std::string(name)].push_back(value);
        else if (!arguments.options.emplace(name, value).second)
            throw UsageError("option --" + std::string(name) + " given twice");
    }
    return arguments;
}

bool AsksForHelp(std::span<const std::string_view> args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (IsHelpOption(args[i]))
            return true;
        if (TakesNextArgument(args[i]) && i + 1 < args.size() && CanBeValue(args[i + 1]))
            ++i;  // a value, even "-h"
    }
    return false;
}

std::optional<std::string_view> FindOption(const Arguments& arguments, std::string_view name)
{
    // The map's std::less<> lets find take the string_view without building a std::string.
    const auto found = arguments.options.find(name);
    if (found == arguments.options.end())
        return std::nullopt;
    return found->second;
}

std::string_view RequireOption(const Arguments& arguments, std::string_view name)
{
    const auto value = FindOption(arguments, name);
    if (!value)
        throw UsageError("missing option --" + std::string(name));
    return *value;
}

}  // namespace quorix::cli
