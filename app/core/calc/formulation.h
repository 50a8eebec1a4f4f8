// The formulations of the properties of water that the turbine calculation
// can use: the 1969 equation of the property library (the default), or
// IAPWS-IF97.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace quorix {

enum class Formulation { Kkh1969, If97 };

struct FormulationEntry {
    Formulation formulation;
    std::string_view name;  // as reports write it and options take it (any case)
};

inline constexpr std::array<FormulationEntry, 2> kFormulations = {{
    {Formulation::Kkh1969, "1969"},
    {Formulation::If97, "IF97"},
}};

constexpr std::string_view FormulationName(Formulation formulation)
{
    for (const FormulationEntry& entry : kFormulations)
        if (entry.formulation == formulation)
            return entry.name;
    return {};
}

// The formulation of a name, letters in any case and spaces around it
// (" if97 ", "IF97"); nothing for any other text. Options, settings and a
// study's formulation column all read names through it.
constexpr std::optional<Formulation> FormulationNamed(std::string_view text)
{
    constexpr std::string_view kSpaces = " \t";
    text.remove_prefix(std::min(text.find_first_not_of(kSpaces), text.size()));
    text.remove_suffix(text.size() - std::min(text.find_last_not_of(kSpaces) + 1, text.size()));
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (const FormulationEntry& entry : kFormulations) {
        if (entry.name.size() != text.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < text.size(); ++i)
            same = same && upper(text[i]) == entry.name[i];
        if (same)
            return entry.formulation;
    }
    return std::nullopt;
}

}  // namespace quorix
