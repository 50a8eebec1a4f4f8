// IAPWS-IF97 calls N times, for instruction counts under callgrind:
//   valgrind --tool=callgrind --callgrind-out-file=/dev/null callgrind_if97 WHAT N
// with WHAT one of pt, ph, ps, turbine; divide the difference between two
// counts by the difference of their N (bench/if97_instructions.sh does).
// The points are the product's reference case: 8 MPa, 753.15 K expanded to
// 0.007 MPa with efficiency 0.85; "turbine" is inlet (p,T), isentropic
// outlet (p,s) and real outlet (p,h), the dead state being a constant.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "if97/if97.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s pt|ph|ps|turbine N\n", argv[0]);
        return 2;
    }
    const char* what = argv[1];
    const int count = std::atoi(argv[2]);
    // volatile: the inputs are read at run time, so nothing is folded away.
    volatile double p1 = 8.0, T1 = 753.15, p2 = 0.007, efficiency = 0.85;
    volatile double s1 = 6.6610574, h2 = 2260.3142476;
    double sum = 0.0;
    // One loop per case, chosen once, so that the count holds the calls alone.
    if (std::strcmp(what, "pt") == 0) {
        for (int i = 0; i < count; ++i) sum += if97::FromPT(p1, T1).h;
    } else if (std::strcmp(what, "ph") == 0) {
        for (int i = 0; i < count; ++i) sum += if97::FromPH(p2, h2).s;
    } else if (std::strcmp(what, "ps") == 0) {
        for (int i = 0; i < count; ++i) sum += if97::FromPS(p2, s1).h;
    } else {
        for (int i = 0; i < count; ++i) {
            const if97::State inlet = if97::FromPT(p1, T1);
            const if97::State ideal = if97::FromPS(p2, inlet.s);
            const double work = efficiency * (inlet.h - ideal.h);
            sum += if97::FromPH(p2, inlet.h - work).s;
        }
    }
    std::printf("%s x %d: mean %.9g\n", what, count, count > 0 ? sum / count : 0.0);
}
