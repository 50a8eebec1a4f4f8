#include "diagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "app/core/calc/inputlimits.h"
#include "if97/constants.h"
#include "if97/if97.h"
#include "if97/region3.h"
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
constexpr double kIsobarTopTemperature = 1300.0;  // °C, the 1969 formulation's highest inlet temperature
constexpr int kLiquidSteps = 24;
constexpr int kVapourSteps = 80;

// The isotherms: evenly in the logarithm of the pressure.
constexpr double kIsothermStepsPerDecade = 16;


// The library's saturation pressure at t (°C), MPa: its residual against zero.
double SaturationPressure(double t)
{
    double p = 0.0;
    steam::PsatResidual(t, 0.0, p);
    return p;
}

double DomeTemperature(int step, double lowest, double critical = steam::kCriticalTemperature)
{
    const double remaining = 1.0 - static_cast<double>(step) / kDomeSteps;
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

ChartPoint ChartPointOf(const if97::State& state)
{
    return {state.s, state.h, state.T - steam::kKelvinAtZeroCelsius};
}

// The state at p (MPa) and t (°C); one that cannot be evaluated is skipped.
void AppendStateAt(Curve& curve, double p, double t, Formulation formulation)
{
    try {
        if (formulation == Formulation::If97) {
            curve.push_back(ChartPointOf(if97::FromPT(p, t + steam::kKelvinAtZeroCelsius)));
            return;
        }
        TSteamState state = steam::GivenState(steam::kModeTemperature, p, t);
        int region = 0;
        steam::CalcState(steam::kModeTemperature, region, state);
        curve.push_back(ToChartPoint(state));
    } catch (const std::exception&) {
    }
}

struct SaturatedPoints {
    ChartPoint liquid;
    ChartPoint vapour;
};

// The saturated states at p (MPa); throws where the formulation has none.
SaturatedPoints SaturatedAt(double p, Formulation formulation)
{
    if (formulation == Formulation::If97) {
        const if97::SaturatedPair pair = if97::SaturatedAt(p);
        return {ChartPointOf(pair.liquid), ChartPointOf(pair.vapour)};
    }
    const steam::SaturatedStates pair = steam::SaturationAt(p);
    return {ToChartPoint(pair.liquid), ToChartPoint(pair.vapour)};
}

// The pressure of a calculated state, MPa. The evaluation returns it from
// the solved state, which may stray past an end of the admitted range by
// the solver's tolerance, although the pressure asked for lay inside it.
double AdmittedPressure(const TSteamState& state, Formulation formulation)
{
    return std::clamp(state.p(), steam::kPressureMin, PressureMax(formulation));
}

// The isobar's highest temperature, °C: the 1969 formulation's inlet limit,
// and with IF97 no higher than IF97's range reaches at p (800 °C above 500 bar).
double IsobarTopTemperature(double p, Formulation formulation)
{
    if (formulation == Formulation::If97 && p > if97::kPMaxHot)
        return if97::kTMax - steam::kKelvinAtZeroCelsius;
    return kIsobarTopTemperature;
}

// Above the critical pressure (IF97 only: the 1969 formulation admits none)
// the line rises without a dome: evenly up to the critical temperature, then
// closer near it, where the line bends most.
Isobar SupercriticalIsobar(double p, Formulation formulation)
{
    Isobar isobar{p, {}};
    const double critical = if97::kTc - steam::kKelvinAtZeroCelsius;
    for (int step = 0; step < kLiquidSteps; ++step)
        AppendStateAt(isobar.curve, p, kTriplePointTemperature + (critical - kTriplePointTemperature) * step / kLiquidSteps,
                      formulation);
    const double top = IsobarTopTemperature(p, formulation);
    for (int step = 0; step <= kVapourSteps; ++step) {
        const double fraction = static_cast<double>(step) / kVapourSteps;
        AppendStateAt(isobar.curve, p, critical + (top - critical) * fraction * fraction, formulation);
    }
    return isobar;
}

}  // namespace

ChartPoint ToChartPoint(const TSteamState& state)
{
    return {state.s(), state.h(), state.t()};
}

ChartPoint PointInUnits(const ChartPoint& point, const UnitSystem& units)
{
    return {units.FromBase(Quantity::SpecificEntropy, point.s), units.FromBase(Quantity::SpecificEnergy, point.h),
            units.FromBase(Quantity::Temperature, point.t)};
}

DiagramData DiagramInUnits(const DiagramData& data, const UnitSystem& units)
{
    const auto convert = [&units](ChartPoint& point) { point = PointInUnits(point, units); };
    DiagramData converted = data;
    std::ranges::for_each(converted.dome.liquid, convert);
    std::ranges::for_each(converted.dome.vapour, convert);
    convert(converted.dome.critical);
    for (std::vector<Isobar>* isobars : {&converted.isobars, &converted.designIsobars})
        for (Isobar& isobar : *isobars)
            std::ranges::for_each(isobar.curve, convert);
    for (std::optional<Expansion>* expansion : {&converted.expansion, &converted.design})
        if (*expansion)
            for (ExpansionSection& section : (*expansion)->sections) {
                for (ChartPoint* point : {&section.inlet, &section.isentropic, &section.outlet})
                    convert(*point);
                if (section.reheated)
                    convert(*section.reheated);
            }
    return converted;
}

ExpansionSection SectionOf(const TSteamState& inlet, const TSteamState& isentropic, const TSteamState& outlet,
                           Formulation formulation)
{
    return {ToChartPoint(inlet), ToChartPoint(isentropic), ToChartPoint(outlet),
            AdmittedPressure(inlet, formulation), AdmittedPressure(outlet, formulation), false, std::nullopt};
}

Expansion ExpansionOf(const TTurbineResult& result)
{
    return {{SectionOf(result.Estado1, result.Estado2s, result.Estado2, result.formulation)}};
}

Curve ExpansionStates(const Expansion& expansion)
{
    Curve states;
    for (const ExpansionSection& section : expansion.sections) {
        states.insert(states.end(), {section.inlet, section.isentropic, section.outlet});
        if (section.reheated)
            states.push_back(*section.reheated);
    }
    return states;
}

Curve ActualStates(const Expansion& expansion)
{
    Curve states;
    for (const ExpansionSection& section : expansion.sections) {
        states.insert(states.end(), {section.inlet, section.outlet});
        if (section.reheated)
            states.push_back(*section.reheated);
    }
    return states;
}

Curve DiagramStates(const DiagramData& data)
{
    Curve states = data.expansion ? ExpansionStates(*data.expansion) : Curve{};
    if (data.design) {
        const Curve design = ActualStates(*data.design);
        states.insert(states.end(), design.begin(), design.end());
    }
    return states;
}

std::vector<double> ExpansionPressures(const Expansion& expansion)
{
    std::vector<double> pressures;
    const auto add = [&pressures](double p) {
        if (std::ranges::find(pressures, p) == pressures.end())
            pressures.push_back(p);
    };
    for (const ExpansionSection& section : expansion.sections) {
        add(section.pIn);
        add(section.pOut);
    }
    // The exhaust last, even where an earlier section reached its pressure.
    if (!expansion.sections.empty()) {
        const double exhaust = expansion.sections.back().pOut;
        std::erase(pressures, exhaust);
        pressures.push_back(exhaust);
    }
    return pressures;
}

namespace {

// IF97's dome: its saturation line at temperatures spaced as the 1969
// dome's, from its lowest pressure to just below its critical point, where
// the region-3 saturated states are still found; the critical state from
// region 3 at the critical density.
SaturationDome ComputeIf97Dome()
{
    SaturationDome dome;
    const double lowest = if97::SaturationTemperature(if97::kPMin);
    for (int step = 0; step < kDomeSteps; ++step) {
        const double T = DomeTemperature(step, lowest, if97::kTc);
        try {
            const double p = step == 0 ? if97::kPMin : if97::SaturationPressure(T);
            const SaturatedPoints pair = SaturatedAt(p, Formulation::If97);
            dome.liquid.push_back(pair.liquid);
            dome.vapour.push_back(pair.vapour);
        } catch (const std::exception&) {
            break;
        }
    }
    const if97::Properties critical = if97::region3::At(if97::kRhoc, if97::kTc);
    dome.critical = {critical.s, critical.h, if97::kTc - steam::kKelvinAtZeroCelsius};
    return dome;
}

}  // namespace

SaturationDome ComputeSaturationDome(Formulation formulation)
{
    if (formulation == Formulation::If97)
        return ComputeIf97Dome();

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

// A formulation's dome never changes: it is computed on its first call only.
const SaturationDome& SaturationDomeOnce(Formulation formulation)
{
    if (formulation == Formulation::If97) {
        static const SaturationDome if97Dome = ComputeSaturationDome(Formulation::If97);
        return if97Dome;
    }
    static const SaturationDome dome = ComputeSaturationDome();
    return dome;
}

}  // namespace

Isobar ComputeIsobar(double p, Formulation formulation)
{
    if (formulation == Formulation::If97 && p >= if97::kPc)
        return SupercriticalIsobar(p, formulation);
    Isobar isobar{p, {}};
    SaturatedPoints saturated;
    try {
        saturated = SaturatedAt(p, formulation);
    } catch (const std::exception&) {
        return isobar;
    }
    const double tSat = saturated.liquid.t;

    for (int step = 0; step < kLiquidSteps; ++step) {
        const double t = kTriplePointTemperature +
                         (tSat - kTriplePointTemperature) * step / kLiquidSteps;
        if (t >= tSat)
            break;  // the lowest pressures boil below the triple point
        AppendStateAt(isobar.curve, p, t, formulation);
    }
    isobar.curve.push_back(saturated.liquid);
    isobar.curve.push_back(saturated.vapour);
    const double top = IsobarTopTemperature(p, formulation);
    for (int step = 1; step <= kVapourSteps; ++step) {
        const double fraction = static_cast<double>(step) / kVapourSteps;
        AppendStateAt(isobar.curve, p, tSat + (top - tSat) * fraction * fraction, formulation);
    }
    return isobar;
}

const std::vector<Isobar>& IsobarCache::Isobars(std::span<const double> pressures, Formulation formulation)
{
    std::pair<std::vector<double>, Formulation> key{{pressures.begin(), pressures.end()}, formulation};
    if (key_ != key) {
        isobars_.clear();
        for (const double p : pressures)
            isobars_.push_back(ComputeIsobar(p, formulation));
        key_ = std::move(key);
    }
    return isobars_;
}

const std::vector<Isobar>& IsobarCache::Isobars(double p1, double p2, Formulation formulation)
{
    const double pressures[] = {p1, p2};
    return Isobars(pressures, formulation);
}

QualityLine ComputeQualityLine(const SaturationDome& dome, double x)
{
    QualityLine line{x, {}};
    line.curve.reserve(dome.liquid.size() + 1);
    for (std::size_t i = 0; i < dome.liquid.size() && i < dome.vapour.size(); ++i) {
        const ChartPoint& f = dome.liquid[i];
        const ChartPoint& g = dome.vapour[i];
        line.curve.push_back({f.s + x * (g.s - f.s), f.h + x * (g.h - f.h), f.t + x * (g.t - f.t)});
    }
    line.curve.push_back(dome.critical);
    return line;
}

Isotherm ComputeIsotherm(double t, Formulation formulation)
{
    Isotherm isotherm{t, {}};
    const double critical =
        formulation == Formulation::If97 ? if97::kTc - steam::kKelvinAtZeroCelsius : steam::kCriticalTemperature;
    double top = PressureMax(formulation);
    if (t < critical) {
        try {
            const double saturation = formulation == Formulation::If97
                                          ? if97::SaturationPressure(t + steam::kKelvinAtZeroCelsius)
                                          : SaturationPressure(t);
            if (saturation <= top) {
                isotherm.curve.push_back(SaturatedAt(saturation, formulation).vapour);
                top = saturation;
            }
        } catch (const std::exception&) {
            return isotherm;  // below the triple point: no vapour line
        }
    }
    const double decades = std::log10(top / steam::kPressureMin);
    const int steps = std::max(static_cast<int>(std::ceil(decades * kIsothermStepsPerDecade)), 1);
    for (int step = isotherm.curve.empty() ? 0 : 1; step <= steps; ++step)
        AppendStateAt(isotherm.curve, top * std::pow(10.0, -decades * step / steps), t, formulation);
    return isotherm;
}

const Isotherm& IsothermCache::At(double t, Formulation formulation)
{
    const auto key = std::pair{formulation, t};
    auto found = isotherms_.find(key);
    if (found == isotherms_.end())
        found = isotherms_.emplace(key, ComputeIsotherm(t, formulation)).first;
    return found->second;
}

DiagramData DomeDiagram(Formulation formulation)
{
    return {SaturationDomeOnce(formulation), {}, std::nullopt, formulation, std::nullopt, {}};
}

DiagramData ExpansionDiagram(const Expansion& expansion, Formulation formulation, IsobarCache& cache)
{
    return {SaturationDomeOnce(formulation), cache.Isobars(ExpansionPressures(expansion), formulation), expansion,
            formulation, std::nullopt, {}};
}

DiagramData OffDesignDiagram(const Expansion& offDesign, const Expansion& design, Formulation formulation,
                             IsobarCache& cache)
{
    DiagramData data = ExpansionDiagram(offDesign, formulation, cache);
    for (const ExpansionSection& section : design.sections)
        if (section.reheated && std::ranges::find(data.isobars, section.pOut, &Isobar::p) == data.isobars.end())
            data.designIsobars.push_back(ComputeIsobar(section.pOut, formulation));
    data.design = design;
    return data;
}

DiagramData ExpansionDiagram(const TTurbineResult& result, IsobarCache& cache)
{
    return ExpansionDiagram(ExpansionOf(result), result.formulation, cache);
}

}  // namespace quorix
