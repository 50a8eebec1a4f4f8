#include "arguments.h"

#include <algorithm>

namespace quorix::cli {

namespace {

constexpr std::string_view kOptionPrefix = "--";

bool LooksLikeOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

}  // namespace

Arguments ParseArguments(std::span<const std::string_view> args,
                         std::span<const std::string_view> knownOptions)
{
    Arguments arguments;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!LooksLikeOption(arg)) {
            arguments.operands.push_back(arg);
            continue;
        }
        if (!arg.starts_with(kOptionPrefix))
            throw UsageError("unknown option " + std::string(arg));

        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(kOptionPrefix.size(), equals - kOptionPrefix.size());
        if (std::find(knownOptions.begin(), knownOptions.end(), name) == knownOptions.end())
            throw UsageError("unknown option --" + std::string(name));
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            throw UsageError("option --" + std::string(name) + " needs a value");
        }
        if (!arguments.options.emplace(name, value).second)
            throw UsageError("option --" + std::string(name) + " given twice");
    }
    return arguments;
}

std::optional<std::string_view> FindOption(const Arguments& arguments, std::string_view name)
{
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
