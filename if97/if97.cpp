#include "if97/if97.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "if97/backward.h"
#include "if97/boundaries.h"
#include "if97/constants.h"
#include "if97/region1.h"
#include "if97/region2.h"
#include "if97/region3.h"
#include "if97/region4.h"
#include "if97/region5.h"

namespace if97 {

namespace {

std::string Joined(std::string_view lead, const std::string& detail, const std::string& note)
{
    std::string text(lead);
    text.append(": ").append(detail);
    if (!note.empty())
        text.append("; ").append(note);
    return text;
}

}  // namespace

Error::Error(std::string_view lead, const std::string& detail, const std::string& note)
    : std::runtime_error(Joined(lead, detail, note)), lead_(lead), detail_(detail), note_(note)
{
}

SolverFailure::SolverFailure(const std::string& detail) : Error(kSolverFailureLead, detail, {}) {}

namespace {

// Newton stops when the residual is this small relative to the given value
// (or to one unit of it, for values near zero).
constexpr double kTolerance = 1e-11;
constexpr int kMaxSteps = 16;
// Temperatures found by iteration may miss the range's ends by rounding.
constexpr double kTemperatureSlack = 1e-9;  // K
// A start value this far below kTMin means the state lies below it.
constexpr double kStartMargin = 1.0;  // K

// Lower bounds, over 611.213 Pa <= p <= 100 MPa, of the region-2 enthalpy at
// kTMax and of its entropy at kTMax plus R ln(p/1 MPa): below them no state
// can be in region 5, and the boundary need not be evaluated.
constexpr double kH25Floor = 3700.0;  // kJ/kg
constexpr double kS25Floor = 8.1;     // kJ/(kg K)

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

const std::string& ValidityRangeNote()
{
    static const std::string text = "admitidos " + Number(kPMin) + " MPa <= p <= " + Number(kPMax)
                                    + " MPa para " + Number(kTMin) + " K <= T <= " + Number(kTMax)
                                    + " K, e p <= " + Number(kPMaxHot) + " MPa para " + Number(kTMax)
                                    + " K < T <= " + Number(kTMaxHot) + " K";
    return text;
}

namespace {

[[noreturn]] void Refuse(const std::string& detail)
{
    throw OutOfValidity(kOutOfValidityLead, detail, ValidityRangeNote());
}

[[noreturn]] void Refuse(double p, const char* name, double value, const char* unit)
{
    Refuse("p = " + Number(p) + " MPa, " + name + " = " + Number(value) + " " + unit);
}

// Off the saturation line: the figure and the line's range of it.
[[noreturn]] void RefuseOffLine(const char* name, double value, const char* unit, double low, double high)
{
    throw OutOfValidity(kOffSaturationLineLead, std::string(name) + " = " + Number(value) + " " + unit,
                        Number(low) + " " + unit + " <= " + name + " <= " + Number(high) + " " + unit);
}

bool InRange(double p, double T)
{
    if (!(T >= kTMin - kTemperatureSlack && T <= kTMaxHot + kTemperatureSlack)) return false;
    return p >= kPMin && p <= (T <= kTMax ? kPMax : kPMaxHot);
}

void CheckPressure(double p, const char* name, double value, const char* unit)
{
    if (!(p >= kPMin && p <= kPMax) || std::isnan(value)) Refuse(p, name, value, unit);
}

// Out of line, so that callers of Make set up no string building.
[[noreturn, gnu::noinline, gnu::cold]] void NotFinite(double p, double T)
{
    throw SolverFailure("p = " + Number(p) + " MPa, T = " + Number(T) + " K");
}

[[gnu::always_inline]] inline State Make(double p, double T, const Properties& r, int region, double x)
{
    if (!std::isfinite(T + r.v + r.u + r.h + r.s)) NotFinite(p, T);
    return State{p, T, r.v, r.u, r.h, r.s, x, region};
}

State Mix(const State& liquid, const State& vapour, double x)
{
    auto mix = [x](double a, double b) { return a + x * (b - a); };
    return State{liquid.p,
                 liquid.T,
                 mix(liquid.v, vapour.v),
                 mix(liquid.u, vapour.u),
                 mix(liquid.h, vapour.h),
                 mix(liquid.s, vapour.s),
                 x,
                 4};
}

State Region3State(double p, double rho, double T)
{
    return Make(p, T, region3::At(rho, T), 3, rho < kRhoc ? 1.0 : 0.0);
}

// The property that the (p, h) and (p, s) solvers match.
enum class Given { kEnthalpy, kEntropy };

// Of Properties or of a State.
template <Given G, class R>
double Pick(const R& r)
{
    return G == Given::kEnthalpy ? r.h : r.s;
}

template <Given G>
bool Close(double value, double target)
{
    return std::abs(value - target) <= kTolerance * std::max(std::abs(target), 1.0);
}

// Newton on T at constant p with a Gibbs region: dh/dT = cp, ds/dT = cp/T.
template <Given G, Properties (*At)(double, double)>
Properties SolveT(double p, double target, double& T)
{
    for (int step = 0; step < kMaxSteps; ++step) {
        const Properties r = At(p, T);
        const double residual = Pick<G>(r) - target;
        if (Close<G>(Pick<G>(r), target)) return r;
        const double slope = G == Given::kEnthalpy ? r.cp : r.cp / T;
        T -= residual / slope;
    }
    throw SolverFailure("p = " + Number(p) + " MPa, T = " + Number(T) + " K");
}

template <Given G>
State Region1(double p, double target, const char* name, const char* unit)
{
    double T = G == Given::kEnthalpy ? backward::T1PH(p, target) : backward::T1PS(p, target);
    if (!(T >= kTMin - kStartMargin)) Refuse(p, name, target, unit);
    const Properties r = SolveT<G, region1::At<Detail::kHeat>>(p, target, T);
    if (!(T >= kTMin - kTemperatureSlack)) Refuse(p, name, target, unit);
    return Make(p, T, r, 1, 0.0);
}

template <Given G>
State Region5(double p, double target, const char* name, const char* unit)
{
    if (p > kPMaxHot) Refuse(p, name, target, unit);
    const Properties r5 = region5::At<Detail::kHeat>(p, kTMax);
    double T = G == Given::kEnthalpy ? kTMax + (target - r5.h) / r5.cp
                                     : kTMax * std::exp((target - r5.s) / r5.cp);
    const Properties r = SolveT<G, region5::At<Detail::kHeat>>(p, target, T);
    if (!(T <= kTMaxHot + kTemperatureSlack)) Refuse(p, name, target, unit);
    return Make(p, T, r, 5, 1.0);
}

template <Given G>
State Region2(double p, double target, const char* name, const char* unit)
{
    const bool maybeHot = G == Given::kEnthalpy ? target > kH25Floor : target + kR * std::log(p) > kS25Floor;
    if (maybeHot) {
        const Properties edge = region2::At<Detail::kState>(p, kTMax);
        if (target > Pick<G>(edge)) return Region5<G>(p, target, name, unit);
    }
    double T = G == Given::kEnthalpy ? backward::T2PH(p, target) : backward::T2PS(p, target);
    const Properties r = SolveT<G, region2::At<Detail::kHeat>>(p, target, T);
    return Make(p, T, r, 2, 1.0);
}

// Newton on (rho, T) with the region-3 equation, from the backward equations.
template <Given G>
State Region3(double p, double target)
{
    const backward::TV start = G == Given::kEnthalpy ? backward::TV3PH(p, target) : backward::TV3PS(p, target);
    double rho = 1.0 / start.v;
    double T = start.T;
    for (int step = 0; step < kMaxSteps; ++step) {
        const region3::Point pt = region3::Evaluate(rho, T);
        const double value = G == Given::kEnthalpy ? pt.h : pt.s;
        const double f1 = pt.p - p;
        const double f2 = value - target;
        if (std::abs(f1) <= kTolerance * p && Close<G>(value, target)) return Region3State(p, rho, T);
        const double a11 = pt.dpdrho, a12 = pt.dpdT;
        const double a21 = G == Given::kEnthalpy ? pt.dhdrho : pt.dsdrho;
        const double a22 = G == Given::kEnthalpy ? pt.dhdT : pt.dsdT;
        const double det = a11 * a22 - a12 * a21;
        rho -= (f1 * a22 - f2 * a12) / det;
        T -= (a11 * f2 - a21 * f1) / det;
    }
    throw SolverFailure("p = " + Number(p) + " MPa");
}

// Up to kP13 the saturation line parts regions 1, 4 and 2. Inlined: as a
// call, with the pair passed in memory, it costs a wet (p, s) solve 5 % more.
template <Given G>
[[gnu::always_inline]] inline State SplitAtSaturation(const SaturatedPair& sat, double target, const char* name,
                                                      const char* unit)
{
    const double p = sat.liquid.p;
    const double liquid = Pick<G>(sat.liquid);
    const double vapour = Pick<G>(sat.vapour);
    if (target >= vapour) return Region2<G>(p, target, name, unit);
    if (target <= liquid) return Region1<G>(p, target, name, unit);
    return Mix(sat.liquid, sat.vapour, (target - liquid) / (vapour - liquid));
}

// Above kP13, the saturation at p (below kPc) is needed only between the
// ends of regions 1 and 2: saturated() gives it.
template <Given G, class Saturated>
State SolveAboveP13(double p, double target, const char* name, const char* unit, Saturated saturated)
{
    if (target <= Pick<G>(region1::At<Detail::kState>(p, kT13))) return Region1<G>(p, target, name, unit);
    if (target >= Pick<G>(region2::At<Detail::kState>(p, boundary::TemperatureB23(p)))) {
        return Region2<G>(p, target, name, unit);
    }
    if (p < kPc) {
        const SaturatedPair& sat = saturated();
        const double liquid = Pick<G>(sat.liquid);
        const double vapour = Pick<G>(sat.vapour);
        if (target >= liquid && target <= vapour) {
            return Mix(sat.liquid, sat.vapour, (target - liquid) / (vapour - liquid));
        }
    }
    return Region3<G>(p, target);
}

[[gnu::always_inline]] inline SaturatedPair SaturatedBelowP13(double p, double T, const Properties& liquid,
                                                              const Properties& vapour)
{
    return {Make(p, T, liquid, 1, 0.0), Make(p, T, vapour, 2, 1.0)};
}

template <Given G>
State Solve(double p, double target, const char* name, const char* unit)
{
    CheckPressure(p, name, target, unit);
    if (p <= kP13) {
        const double Ts = region4::SaturationTemperature(p);
        const Properties vapour = region2::At<Detail::kState>(p, Ts);
        // A superheated state needs no saturated liquid.
        if (target >= Pick<G>(vapour)) return Region2<G>(p, target, name, unit);
        const Properties liquid = region1::At<Detail::kState>(p, Ts);
        return SplitAtSaturation<G>(SaturatedBelowP13(p, Ts, liquid, vapour), target, name, unit);
    }
    return SolveAboveP13<G>(p, target, name, unit, [p] { return SaturatedAt(p); });
}

// The same with the saturation at p known.
template <Given G>
State Solve(const SaturatedPair& sat, double target, const char* name, const char* unit)
{
    const double p = sat.liquid.p;
    CheckPressure(p, name, target, unit);
    if (p <= kP13) return SplitAtSaturation<G>(sat, target, name, unit);
    return SolveAboveP13<G>(p, target, name, unit, [&sat]() -> const SaturatedPair& { return sat; });
}

// Every (p, T): a refusal, or the state of its region.
[[gnu::noinline]] State AnyFromPT(double p, double T)
{
    if (!InRange(p, T)) Refuse(p, "T", T, "K");
    if (T <= kT13) {
        if (p >= region4::SaturationPressure(T)) return Make(p, T, region1::At<Detail::kState>(p, T), 1, 0.0);
        return Make(p, T, region2::At<Detail::kState>(p, T), 2, 1.0);
    }
    if (T <= kTMax) {
        if (T <= kT23Max && p > boundary::PressureB23(T)) return Region3State(p, region3::Density(p, T), T);
        return Make(p, T, region2::At<Detail::kState>(p, T), 2, 1.0);
    }
    return Make(p, T, region5::At<Detail::kState>(p, T), 5, 1.0);
}

}  // namespace

State FromPT(double p, double T)
{
    // Region 2 above the foot of B23, where turbine inlets lie, with the
    // fewest tests: this span of T is in range for kPMin <= p <= kPMax. The
    // first test on each of T and p fails for NaN; the others are written as
    // negations, which GCC compares without loading the limit first.
    if (T > kT13 && !(T > kTMax) && p >= kPMin && !(p > kPMax)
        && (T > kT23Max || !(p > boundary::PressureB23(T)))) {
        return Make(p, T, region2::InlineAt<Detail::kState>(p, T), 2, 1.0);
    }
    return AnyFromPT(p, T);
}

State FromPH(double p, double h) { return Solve<Given::kEnthalpy>(p, h, "h", "kJ/kg"); }

State FromPS(double p, double s) { return Solve<Given::kEntropy>(p, s, "s", "kJ/(kg K)"); }

State FromPH(const SaturatedPair& saturated, double h)
{
    return Solve<Given::kEnthalpy>(saturated, h, "h", "kJ/kg");
}

StateWithSaturation FromPSWithSaturation(double p, double s)
{
    constexpr const char* kName = "s";
    constexpr const char* kUnit = "kJ/(kg K)";
    if (p > kP13) {
        const State state = Solve<Given::kEntropy>(p, s, kName, kUnit);
        return {state, SaturatedAt(p)};
    }
    CheckPressure(p, kName, s, kUnit);
    const double Ts = region4::SaturationTemperature(p);
    const SaturatedPair sat = SaturatedBelowP13(p, Ts, region1::At<Detail::kState>(p, Ts),
                                                region2::At<Detail::kState>(p, Ts));
    return {SplitAtSaturation<Given::kEntropy>(sat, s, kName, kUnit), sat};
}

State FromPX(double p, double x)
{
    if (!(x >= 0.0 && x <= 1.0)) throw OutOfValidity(kQualityLead, "p = " + Number(p) + " MPa, x = " + Number(x), {});
    const SaturatedPair sat = SaturatedAt(p);
    return Mix(sat.liquid, sat.vapour, x);
}

double SaturationTemperature(double p)
{
    if (!(p >= kPMin && p <= kPc)) {
        RefuseOffLine("p", p, "MPa", kPMin, kPc);
    }
    return region4::SaturationTemperature(p);
}

double SaturationPressure(double T)
{
    if (!(T >= kTMin && T <= kTc)) {
        RefuseOffLine("T", T, "K", kTMin, kTc);
    }
    return region4::SaturationPressure(T);
}

SaturatedPair SaturatedAt(double p)
{
    const double T = SaturationTemperature(p);
    if (p <= kP13) {
        return SaturatedBelowP13(p, T, region1::At<Detail::kState>(p, T), region2::At<Detail::kState>(p, T));
    }
    if (p >= kPc) {
        const State critical = Make(p, T, region3::At(kRhoc, T), 3, 0.0);
        State vapour = critical;
        vapour.x = 1.0;
        return {critical, vapour};
    }
    const region3::SaturatedDensities rho = region3::SaturationAt(p, T);
    return {Make(p, T, region3::At(rho.liquid, T), 3, 0.0), Make(p, T, region3::At(rho.vapour, T), 3, 1.0)};
}

}  // namespace if97
