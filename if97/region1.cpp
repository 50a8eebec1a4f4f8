/*
 * Evaluates the region-1 Gibbs equation at (p, T). The reduced variables feed one pass of the
 * polynomial sums over kGibbs, which computes only the derivatives the chosen Detail needs. The
 * state, cp and speed of sound are then built from those sums. Only the three explicitly
 * instantiated forms at the end can be linked by callers of the header.
 */
#include "if97/region1.h"

#include <array>
#include <cmath>

#include "if97/constants.h"
#include "if97/terms.h"

namespace if97::region1 {
namespace {

// g/(RT) = sum n (7.1 - pi)^I (tau - 1.222)^J
constexpr std::array<Term, 34> kGibbs = {{
    {0, -2, 0.14632971213167},      {0, -1, -0.84548187169114},     {0, 0, -0.37563603672040e1},
    {0, 1, 0.33855169168385e1},     {0, 2, -0.95791963387872},      {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},   {0, 5, 0.81214629983568e-3},    {1, -9, 0.28319080123804e-3},
    {1, -7, -0.60706301565874e-3},  {1, -1, -0.18990068218419e-1},  {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},   {1, 3, -0.52838357969930e-4},   {2, -3, -0.47184321073267e-3},
    {2, 0, -0.30001780793026e-3},   {2, 1, 0.47661393906987e-4},    {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15}, {3, -4, -0.31679644845054e-4},  {3, 0, -0.28270797985312e-5},
    {3, 6, -0.85205128120103e-9},   {4, -5, -0.22425281908000e-5},  {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12}, {5, -8, -0.40516996860117e-6},  {8, -11, -0.12734301741641e-8},
    {8, -6, -0.17424871230634e-9},  {21, -29, -0.68762131295531e-18}, {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22}, {30, -39, -0.11947622640071e-22}, {31, -40, 0.18228094581404e-23},
    {32, -41, -0.93537087292458e-25},
}};

// Picks the sums for each Detail: the state needs the first derivatives, cp adds the second
// derivative in tau, and the speed of sound adds the second derivative in pi and the mixed one.
constexpr unsigned Wanted(Detail d)
{
    switch (d) {
    case Detail::kState: return kValue | kDx | kDy;
    case Detail::kHeat: return kValue | kDx | kDy | kDyy;
    case Detail::kAll: break;
    }
    return kValue | kDx | kDy | kDxx | kDyy | kDxy;
}

}  // namespace

template <Detail D>
Properties At(double p, double T)
{
    const double pi = p / kPStar;
    const double tau = kTStar / T;
    const double x = 7.1 - pi;
    const double y = tau - 1.222;
    const Sums g = Poly<kGibbs>::Sum<Wanted(D)>(x, y);
    // The sums return each derivative multiplied by its variables, as in region 3, so dividing by
    // x or y recovers the plain derivative. The minus sign comes from x = 7.1 - pi falling as pi
    // rises.
    const double gp = -g.dx / x;       // d gamma / d pi
    const double gt = g.dy / y;        // d gamma / d tau
    const double RT = kR * T;
    Properties r;
    // RT is in kJ/kg and p in MPa, which is 1000 kJ/m3, hence the factor of 1000 to reach m3/kg.
    r.v = pi * gp * RT / (1000.0 * p);
    r.h = RT * tau * gt;
    r.u = RT * (tau * gt - pi * gp);
    r.s = kR * (tau * gt - g.value);
    if constexpr (D != Detail::kState) {
        const double gtt = g.dyy / (y * y);
        r.cp = -kR * tau * tau * gtt;
        if constexpr (D == Detail::kAll) {
            const double gpp = g.dxx / (x * x);
            const double gpt = -g.dxy / (x * y);
            const double a = gp - tau * gpt;
            // The factor of 1000 turns kJ/kg into J/kg, so the square root comes out in m/s.
            r.w = std::sqrt(1000.0 * RT * gp * gp / (a * a / (tau * tau * gtt) - gpp));
        }
    }
    return r;
}

template Properties At<Detail::kState>(double, double);
template Properties At<Detail::kHeat>(double, double);
template Properties At<Detail::kAll>(double, double);

}  // namespace if97::region1
