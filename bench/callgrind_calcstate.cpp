// Evaluates the inlet state (8 MPa, 480 °C) N times; run under
// valgrind --tool=callgrind and divide the instruction count by N.
//   callgrind_calcstate [N] [new]
// With "new", the pressure alternates with the double below 8 MPa, so that
// every evaluation finds its saturation afresh instead of reusing the last.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "steam/dtvp03.h"

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const bool alternate = argc > 2 && std::strcmp(argv[2], "new") == 0;
    const double pressures[2] = {8.0, alternate ? std::nextafter(8.0, 0.0) : 8.0};
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        steam::TSteamState s = steam::GivenState(steam::kModeTemperature, pressures[i & 1], 480.0);
        int region = 0;
        steam::CalcState(steam::kModeTemperature, region, s);
        sum += s.h();
    }
    std::printf("%d evaluations, mean h %.6f kJ/kg\n", count, sum / count);
}
