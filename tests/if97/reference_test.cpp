// Against python3-iapws, an independent IAPWS-IF97 code: states from (p, T)
// in regions 1, 2, 3 and 5, from (p, x) in the dome, and region 3's
// saturated states at their pressure, written by tools/if97_reference.py
// into tests/data/if97_reference.csv.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "if97/if97.h"

namespace {

// Same equations on both sides: the basic equations agree to rounding, and
// region 3 from (p, T) to the other code's stopping tolerance. Above
// 16.529 MPa the other code takes the saturated states at the densities of
// the backward equations v(p, T) of region 3, this one where the region-3
// equation gives back p; the script's own rows (sat3) polish those densities
// on the other code's equation, and agree to the twelve digits written.
constexpr double kDirect = 1e-9;
constexpr double kRegion3 = 1e-6;
constexpr double kDomeRegion3 = 2e-4;
constexpr double kSaturatedRegion3 = 1e-10;

struct Row {
    std::string kind;
    double p, second;
    int region;
    double T, v, h, s, u, x;
};

std::vector<Row> ReadRows()
{
    std::ifstream in(QUORIX_IF97_REFERENCE);
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        Row r;
        fields >> r.kind >> r.p >> r.second >> r.region >> r.T >> r.v >> r.h >> r.s >> r.u >> r.x;
        if (fields) rows.push_back(r);
    }
    return rows;
}

double Deviation(double a, double b) { return std::abs(a - b) / std::max(std::abs(b), 1.0); }

TEST(Reference, AgreesWithPythonIapws)
{
    const std::vector<Row> rows = ReadRows();
    ASSERT_GT(rows.size(), 300u) << QUORIX_IF97_REFERENCE;
    // Direct, region 3, dome above 16.529 MPa, region 3's saturated states polished.
    double worst[4] = {0.0, 0.0, 0.0, 0.0};
    const double tolerances[4] = {kDirect, kRegion3, kDomeRegion3, kSaturatedRegion3};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.kind << " p = " << r.p << " MPa, " << r.second);
        const bool pT = r.kind == "pT";
        const if97::State s = pT ? if97::FromPT(r.p, r.second) : if97::FromPX(r.p, r.second);
        if (pT) {
            EXPECT_EQ(s.region, r.region);
        }
        const int kind = r.kind == "sat3" ? 3 : !pT && r.p > 16.529 ? 2 : (r.region == 3 ? 1 : 0);
        const double deviation = std::max({Deviation(s.T, r.T), Deviation(s.v, r.v), Deviation(s.h, r.h),
                                           Deviation(s.s, r.s), Deviation(s.u, r.u)});
        EXPECT_LE(deviation, tolerances[kind]) << "T " << s.T << " v " << s.v << " h " << s.h << " s " << s.s;
        // In region 3 the other code writes x = 1 for every state; here it
        // tells liquid-like from vapour-like, so it is compared elsewhere.
        if (r.region != 3) {
            EXPECT_NEAR(s.x, r.x, 1e-12);
        }
        worst[kind] = std::max(worst[kind], deviation);
    }
    std::printf("largest relative deviation: %.3g (regions 1, 2, 5 and the dome to 16.529 MPa), %.3g (region 3), "
                "%.3g (dome above 16.529 MPa), %.3g (region 3's saturated states at their pressure)\n",
                worst[0], worst[1], worst[2], worst[3]);
}

}  // namespace
