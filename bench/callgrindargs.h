// The arguments the callgrind drivers share: how many times (argv[1]) and
// the formulation's name (1969 or if97).
#pragma once

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/core/calc/formulation.h"

namespace quorix::bench {

// argv[1] as a count, or fallback when not given.
inline int CountArgument(int argc, char** argv, int fallback)
{
    int count = fallback;
    if (argc > 1)
        std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), count);
    return count;
}

// argv[at] as a formulation, 1969 when not given; none (with a line on
// stderr) for another name.
inline std::optional<Formulation> FormulationArgument(int argc, char** argv, int at)
{
    const char* name = argc > at ? argv[at] : "1969";
    const auto formulation = FormulationNamed(name);
    if (!formulation)
        std::fprintf(stderr, "unknown formulation %s (1969 or if97)\n", name);
    return formulation;
}

}  // namespace quorix::bench
