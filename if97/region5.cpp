/*
 * Evaluates region 5's Gibbs-energy properties. It hands its ideal-gas and residual tables, and
 * the region's reducing pressure and temperature, to the shared evaluator detail::GasAt.
 */
#include "if97/region5.h"

#include <array>

#include "if97/gas.h"

namespace if97::region5 {
namespace {

// Ideal-gas part: sum n tau^J
constexpr std::array<Term, 6> kIdeal = {{
    {0, -3, -0.24805148933466e-1}, {0, -2, 0.36901534980333}, {0, -1, -0.31161318213925e1},
    {0, 0, -0.13179983674201e2},   {0, 1, 0.68540841634434e1}, {0, 2, -0.32961626538917},
}};

// Residual part: sum n pi^I tau^J
constexpr std::array<Term, 6> kResidual = {{
    {1, 1, 0.15736404855259e-2},  {1, 2, 0.90153761673944e-3}, {1, 3, -0.50270077677648e-2},
    {2, 3, 0.22440037409485e-5},  {2, 9, -0.41163275453471e-5}, {3, 7, 0.37919454822955e-7},
}};

}  // namespace

template <Detail D>
Properties At(double p, double T)
{
    return detail::GasAt<kIdeal, kResidual, D>(p, T, kPStar, kTStar, 0.0);
}

// Other files can call At only with these three Detail levels, because the template body is only
// here.
template Properties At<Detail::kState>(double, double);
template Properties At<Detail::kHeat>(double, double);
template Properties At<Detail::kAll>(double, double);

}  // namespace if97::region5
