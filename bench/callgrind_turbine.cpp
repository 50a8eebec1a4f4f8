// Calculates the reference turbine case (80 bar, 480 °C, 0.07 bar, 1 kg/s)
// N times with the given efficiency and formulation (1969 or if97);
//   callgrind_turbine [N [EFIS [FORMULATION]]]
// run under valgrind --tool=callgrind with two values of N and divide the
// difference in instructions by the difference in N.
#include <charconv>
#include <cstdio>
#include <cstring>

#include "app/core/calc/turbine.h"

namespace {

template <class T>
T Argument(int argc, char** argv, int index, T fallback)
{
    T value = fallback;
    if (index < argc)
        std::from_chars(argv[index], argv[index] + std::strlen(argv[index]), value);
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = Argument(argc, argv, 1, 1000);
    const double efis = Argument(argc, argv, 2, 0.85);
    const auto formulation = quorix::FormulationNamed(argc > 3 ? argv[3] : "1969");
    if (!formulation) {
        std::fprintf(stderr, "unknown formulation %s (1969 or if97)\n", argv[3]);
        return 2;
    }
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += quorix::CalcTurbine(80.0, 480.0, 0.07, efis, 1.0, 0.0, false, *formulation).W;
    std::printf("%d calculations, total W %.6e kW\n", count, sum);
}
