// Evaluates the inlet state (8 MPa, 480 °C) N times; run under
// valgrind --tool=callgrind and divide the instruction count by N.
#include <cstdio>
#include <cstdlib>

#include "steam/dtvp03.h"

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        steam::TSteamState s = steam::GivenState(steam::kModeTemperature, 8.0, 480.0);
        int region = 0;
        steam::CalcState(steam::kModeTemperature, region, s);
        sum += s.h();
    }
    std::printf("%d evaluations, mean h %.6f kJ/kg\n", count, sum / count);
}
