#include "diagram.h"

#include <algorithm>
#include <array>
#include <exception>

#include "steam/dTH2O_1.h"
#include "steam/dtvp03.h"
#include "steam/faults.h"

namespace quorix {

namespace {

using steam::TSteamState;

// The dome: saturation temperatures spaced ever closer towards the critical
// point, where the branches bend most.
constexpr int kDomeSteps = 120;
constexpr double kCriticalVolume = 3.17;  // cm3/g; the critical isotherm is flattest here
constexpr double kVolumeScanStep = 0.02;    // cm3/g, bracketing a saturated volume
constexpr int kBisections = 48;
constexpr double kMergedVolumes = 0.01;     // cm3/g: closer roots count as one

// The isobars: liquid evenly in temperature, vapour closer near saturation.
constexpr double kTriplePointTemperature = 0.01;  // °C
constexpr double kIsobarTopTemperature = 1300.0;  // °C, the highest inlet temperature
constexpr int kLiquidSteps = 24;
constexpr int kVapourSteps = 80;


// The library's saturation pressure at t (°C), MPa: its residual against zero.
double SaturationPressure(double t)
{
    double p = 0.0;
    steam::PsatResidual(t, 0.0, p);
    return p;
}

double DomeTemperature(int step, double lowest)
{
    const double remaining = 1.0 - static_cast<double>(step) / kDomeSteps;
    const double critical = steam::kCriticalTemperature;
    return critical - (critical - lowest) * remaining * remaining;
}

ChartPoint StateAtVolume(double v, double t)
{
    double p = 0.0, u = 0.0, h = 0.0, s = 0.0;
    steam::PropsVT(v, t, p, u, h, s);
    return {s, h, t};
}

// The volume (cm3/g) between a and b, on either side of the crossing, where
// the pressure of the equation of state at t crosses psat.
double Bisect(double a, double b, double t, double psat)
{
    const bool highAtA = steam::PressureVT(a, t) > psat;
    for (int i = 0; i < kBisections; ++i) {
        const double middle = 0.5 * (a + b);
        if ((steam::PressureVT(middle, t) > psat) == highAtA)
            a = middle;
        else
            b = middle;
    }
    return 0.5 * (a + b);
}

// Above the admitted pressures the library gives no saturated states, so
// they come from the equation of state: the smallest and the largest volume
// whose pressure is the saturation pressure at t. Each is sought from its
// value at the previous temperature, towards the other. None once the two
// have merged at the top of the dome.
std::optional<std::array<double, 2>> SaturatedVolumes(double t, std::array<double, 2> previous)
{
    const double psat = SaturationPressure(t);
    double vf = previous[0];
    while (vf + kVolumeScanStep < previous[1] && steam::PressureVT(vf + kVolumeScanStep, t) > psat)
        vf += kVolumeScanStep;
    if (vf + kVolumeScanStep >= previous[1])
        return std::nullopt;
    vf = Bisect(vf, vf + kVolumeScanStep, t, psat);

    double vg = previous[1];
    while (vg - kVolumeScanStep > vf && steam::PressureVT(vg - kVolumeScanStep, t) < psat)
        vg -= kVolumeScanStep;
    vg = Bisect(vg, std::max(vg - kVolumeScanStep, vf), t, psat);
    if (vg - vf < kMergedVolumes)
        return std::nullopt;
    return std::array<double, 2>{vf, vg};
}

// A state of mode 1 at p (MPa) and t (°C); one that cannot be evaluated is skipped.
void AppendStateAt(Curve& curve, double p, double t)
{
    TSteamState state = steam::GivenState(steam::kModeTemperature, p, t);
    int region = 0;
    try {
        steam::CalcState(steam::kModeTemperature, region, state);
    } catch (const std::exception&) {
        return;
    }
    curve.push_back(ToChartPoint(state));
}

// The pressure of a calculated state, MPa. The evaluation returns it from
// the solved state, which may stray past an end of the admitted range by
// the solver's tolerance, although the pressure asked for lay inside it.
double AdmittedPressure(const TSteamState& state)
{
    return std::clamp(state.p(), steam::kPressureMin, steam::kPressureMax);
}

}  // namespace

ChartPoint ToChartPoint(const TSteamState& state)
{
    return {state.s(), state.h(), state.t()};
}

SaturationDome ComputeSaturationDome()
{
    SaturationDome dome;
    const auto add = [&dome](const ChartPoint& liquid, const ChartPoint& vapour) {
        dome.liquid.push_back(liquid);
        dome.vapour.push_back(vapour);
    };

    const steam::SaturatedStates lowest = steam::SaturationAt(steam::kPressureMin);
    const steam::SaturatedStates highest = steam::SaturationAt(steam::kPressureMax);
    add(ToChartPoint(lowest.liquid), ToChartPoint(lowest.vapour));
    int step = 1;
    for (; step < kDomeSteps; ++step) {
        const double t = DomeTemperature(step, lowest.liquid.t());
        if (t >= highest.liquid.t())
            break;
        const steam::SaturatedStates pair =
            steam::SaturationAt(std::clamp(SaturationPressure(t), steam::kPressureMin, steam::kPressureMax));
        add(ToChartPoint(pair.liquid), ToChartPoint(pair.vapour));
    }
    add(ToChartPoint(highest.liquid), ToChartPoint(highest.vapour));

    std::array<double, 2> volumes{highest.liquid.v(), highest.vapour.v()};
    for (; step < kDomeSteps; ++step) {
        const double t = DomeTemperature(step, lowest.liquid.t());
        const auto found = SaturatedVolumes(t, volumes);
        if (!found)
            break;
        volumes = *found;
        add(StateAtVolume(volumes[0], t), StateAtVolume(volumes[1], t));
    }
    dome.critical = StateAtVolume(kCriticalVolume, steam::kCriticalTemperature);
    return dome;
}

namespace {

// The dome never changes: it is computed on the first call only.
const SaturationDome& SaturationDomeOnce()
{
    static const SaturationDome dome = ComputeSaturationDome();
    return dome;
}

}  // namespace

Isobar ComputeIsobar(double p)
{
    Isobar isobar{p, {}};
    steam::SaturatedStates saturated;
    try {
        saturated = steam::SaturationAt(p);
    } catch (const std::exception&) {
        return isobar;
    }
    const double tSat = saturated.liquid.t();

    for (int step = 0; step < kLiquidSteps; ++step) {
        const double t = kTriplePointTemperature +
                         (tSat - kTriplePointTemperature) * step / kLiquidSteps;
        if (t >= tSat)
            break;  // the lowest pressures boil below the triple point
        AppendStateAt(isobar.curve, p, t);
    }
    isobar.curve.push_back(ToChartPoint(saturated.liquid));
    isobar.curve.push_back(ToChartPoint(saturated.vapour));
    for (int step = 1; step <= kVapourSteps; ++step) {
        const double fraction = static_cast<double>(step) / kVapourSteps;
        AppendStateAt(isobar.curve, p, tSat + (kIsobarTopTemperature - tSat) * fraction * fraction);
    }
    return isobar;
}

const std::vector<Isobar>& IsobarCache::Isobars(double p1, double p2)
{
    const std::pair<double, double> pressures{p1, p2};
    if (pressures_ != pressures) {
        isobars_ = {ComputeIsobar(p1), ComputeIsobar(p2)};
        pressures_ = pressures;
    }
    return isobars_;
}

DiagramData DomeDiagram()
{
    return {SaturationDomeOnce(), {}, std::nullopt};
}

DiagramData ExpansionDiagram(const TTurbineResult& result, IsobarCache& cache)
{
    const double p1 = AdmittedPressure(result.Estado1), p2 = AdmittedPressure(result.Estado2);
    const Expansion expansion{ToChartPoint(result.Estado1), ToChartPoint(result.Estado2s),
                              ToChartPoint(result.Estado2), p1, p2};
    return {SaturationDomeOnce(), cache.Isobars(p1, p2), expansion};
}

}  // namespace quorix
