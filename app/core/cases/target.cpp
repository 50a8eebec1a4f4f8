#include "app/core/cases/target.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/math/tools/toms748_solve.hpp>

#include "app/core/calc/inputlimits.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "if97/constants.h"

namespace quorix {

namespace {

// A bracket end where the case fails is halved towards the other end at
// most this often, so that the solve keeps most of its calculations.
constexpr int kShrinkSteps = 12;

// Below this share of the figure's change over the bracket, what is left at
// the converged root is rounding; above it, the figure jumped across the value.
constexpr double kResidualShare = 1e-6;

// A range whose ends give the figure on the same side of the value is
// looked into at so many points between them, evenly (pressures evenly in
// their logarithms): a figure with a maximum or minimum inside (the power
// against the inlet pressure) crosses the value there.
constexpr int kScanIntervals = 8;

std::string VariableText(SolveVariable variable, double value, const UnitSystem& units, char separator)
{
    return FigureText(value, QuantityOf(variable), units, separator);
}

std::string TargetText(TargetQuantity target, double value, const UnitSystem& units, char separator)
{
    return FigureText(value, EntryOf(target).quantity, units, separator);
}

bool Within(Bracket inner, Bracket outer) { return inner.low >= outer.low && inner.high <= outer.high; }

// The case as a function of the variable: the target's figure less its
// value, each calculation counted and its run kept for the solution.
class TargetFunction {
public:
    TargetFunction(const TurbineInputs& inputs, const Target& target, const UnitSystem& units)
        : inputs_(inputs), target_(target), units_(units)
    {
    }

    // Nothing when the case fails there (its failure kept for the message);
    // a failure that no front end would report as a case's is let through.
    std::optional<double> TryAt(double x)
    {
        ++evaluations_;
        try {
            runs_.emplace_back(x, RunTurbine(WithVariable(inputs_, target_.variable, x), units_));
        } catch (const std::exception& e) {
            if (!ClassifyFailure(e))
                throw;
            failure_ = std::current_exception();
            return std::nullopt;
        }
        const double figure = TargetValue(target_.quantity, runs_.back().second);
        if (std::isnan(figure)) {
            failure_ = std::make_exception_ptr(TargetWithoutValue(target_.quantity));
            return std::nullopt;
        }
        return figure - target_.value;
    }

    // For the root finder, inside a bracket whose ends succeeded.
    double operator()(double x)
    {
        if (const std::optional<double> f = TryAt(x))
            return *f;
        throw TargetCalculationFailed(target_.variable, x, failure_);
    }

    const TurbineRun& RunAt(double x) const
    {
        const auto found = std::find_if(runs_.rbegin(), runs_.rend(), [x](const auto& run) { return run.first == x; });
        if (found == runs_.rend())
            throw std::logic_error("no calculation at the root");
        return found->second;
    }

    int Evaluations() const { return evaluations_; }
    const std::exception_ptr& LastFailure() const { return failure_; }

private:
    TurbineInputs inputs_;
    Target target_;
    UnitSystem units_;
    int evaluations_ = 0;
    std::vector<std::pair<double, TurbineRun>> runs_;
    std::exception_ptr failure_;
};

// An end of the bracket and the function there, once it succeeded.
struct End {
    double x;
    double f;
};

bool SameSign(double a, double b) { return a != 0 && b != 0 && std::signbit(a) == std::signbit(b); }

// The point nearest a failing end where the case succeeds, and the failing
// point nearest to it.
struct Shrunk {
    End ok;
    double failing;
};

// Between a and b: pressures, which span decades, in the middle of their
// logarithms; any other variable in the plain middle.
double Middle(SolveVariable variable, double a, double b)
{
    const bool pressure = variable == SolveVariable::P1 || variable == SolveVariable::P2;
    return pressure && a > 0 && b > 0 ? std::sqrt(a) * std::sqrt(b) : a + (b - a) / 2;
}

// Halves from a failing end towards one that succeeded (f at `ok`), until
// the case succeeds, stopping early where the figure crosses the value
// against `far`.
Shrunk ShrinkTowards(TargetFunction& function, SolveVariable variable, double failing, End ok, double far)
{
    for (int step = 0; step < kShrinkSteps; ++step) {
        const double middle = Middle(variable, failing, ok.x);
        if (const std::optional<double> f = function.TryAt(middle)) {
            ok = {middle, *f};
            if (!SameSign(*f, far))
                break;
        } else {
            failing = middle;
        }
    }
    return {ok, failing};
}

struct FoundBracket {
    End low, high;
    std::optional<double> failedBeyond;  // the last failing point, when an end moved
};

// The bracket's ends where the case succeeds: a failing end halved towards
// the other; both failing, the middle tried before giving up.
FoundBracket SucceedingEnds(TargetFunction& function, Bracket range, SolveVariable variable)
{
    const std::optional<double> low = function.TryAt(range.low);
    const std::optional<double> high = function.TryAt(range.high);
    if (low && high)
        return {{range.low, *low}, {range.high, *high}, std::nullopt};
    if (!low && !high) {
        const double middle = Middle(variable, range.low, range.high);
        const std::optional<double> f = function.TryAt(middle);
        if (!f)
            throw TargetCalculationFailed(variable, middle, function.LastFailure());
        const End centre{middle, *f};
        const Shrunk below = ShrinkTowards(function, variable, range.low, centre, *f);
        if (!SameSign(below.ok.f, centre.f))
            return {below.ok, centre, below.failing};
        const Shrunk above = ShrinkTowards(function, variable, range.high, centre, *f);
        return {centre, above.ok, above.failing};
    }
    if (!low) {
        const Shrunk below = ShrinkTowards(function, variable, range.low, {range.high, *high}, *high);
        return {below.ok, {range.high, *high}, below.failing};
    }
    const Shrunk above = ShrinkTowards(function, variable, range.high, {range.low, *low}, *low);
    return {{range.low, *low}, above.ok, above.failing};
}

// The highest inlet pressure (bar) and temperature (°C) that the
// formulation calculates as given, with the other input's value: the 1969
// formulation's limits (above them it calculates at them), IF97's own range.
struct InletRange {
    double maxP1, maxT1;
};

InletRange InletRangeOf(const TurbineInputs& inputs)
{
    if (ReplacesInletAboveLimits(inputs.formulation))
        return {kInletPressureLimit, kInletTemperatureLimit};
    const auto bar = [](double mpa) { return ToWindowUnits(Quantity::Pressure, mpa); };
    const auto celsius = [](double kelvin) { return kelvin - steam::kKelvinAtZeroCelsius; };
    // Above 800 °C only up to 500 bar (region 5).
    const bool hot = inputs.T1 > celsius(if97::kTMax);
    const bool high = inputs.p1 > bar(if97::kPMaxHot);
    return {bar(hot ? if97::kPMaxHot : if97::kPMax), celsius(high ? if97::kTMax : if97::kTMaxHot)};
}

// The first crossing of the value from the low end, at kScanIntervals - 1
// points between the ends (those where the case fails passed over); the
// ends themselves when there is none.
std::pair<End, End> FirstCrossing(TargetFunction& function, SolveVariable variable, End low, End high)
{
    const bool pressure = variable == SolveVariable::P1 || variable == SolveVariable::P2;
    const bool logarithmic = pressure && low.x > 0;
    End last = low;
    for (int k = 1; k < kScanIntervals; ++k) {
        const double share = static_cast<double>(k) / kScanIntervals;
        const double x = logarithmic ? low.x * std::pow(high.x / low.x, share) : low.x + (high.x - low.x) * share;
        const std::optional<double> f = function.TryAt(x);
        if (!f)
            continue;
        if (!SameSign(last.f, *f))
            return {last, {x, *f}};
        last = {x, *f};
    }
    return {low, high};
}

bool Converged(double a, double b) { return std::abs(b - a) <= kTargetTolerance * std::max(std::abs(a), std::abs(b)); }

}  // namespace

std::optional<SolveVariable> SolveVariableNamed(std::string_view name)
{
    for (const SolveVariable variable : kSolveVariables)
        if (NameOf(variable) == name)
            return variable;
    return std::nullopt;
}

std::optional<TargetQuantity> TargetQuantityNamed(std::string_view name)
{
    for (const TargetQuantityEntry& entry : kTargetQuantities)
        if (entry.name == name)
            return entry.target;
    return std::nullopt;
}

const TargetQuantityEntry& EntryOf(TargetQuantity target)
{
    return kTargetQuantities[static_cast<std::size_t>(target)];
}

double TargetValue(TargetQuantity target, const TurbineRun& run)
{
    const TTurbineResult& result = run.result;
    switch (target) {
    case TargetQuantity::X2: return result.Estado2.x();
    case TargetQuantity::T2: return result.Estado2.t();
    case TargetQuantity::H2: return result.Estado2.h();
    case TargetQuantity::SpecificWork: return result.Wesp;
    case TargetQuantity::Power: return result.W;
    // Without efficiencies to the terminals, those of a case without them: 1.
    case TargetQuantity::ElectricPower: return run.electric ? run.electric->electricPower : result.W;
    case TargetQuantity::SecondLawEfficiency: return result.ef2L;
    }
    throw std::logic_error("unknown target");
}

TurbineInputs WithVariable(TurbineInputs inputs, SolveVariable variable, double value)
{
    switch (variable) {
    case SolveVariable::T1: inputs.T1 = value; break;
    case SolveVariable::P1: inputs.p1 = value; break;
    case SolveVariable::P2: inputs.p2 = value; break;
    case SolveVariable::Efis: inputs.efis = value; break;
    case SolveVariable::Flow:
        inputs.mvap = value;
        inputs.powerGiven = false;
        break;
    case SolveVariable::Power:
        inputs.W = value;
        inputs.powerGiven = true;
        if (inputs.electric)
            inputs.electric->electricPowerGiven = false;
        break;
    }
    return inputs;
}

double VariableValue(SolveVariable variable, const TurbineInputs& inputs)
{
    switch (variable) {
    case SolveVariable::T1: return inputs.T1;
    case SolveVariable::P1: return inputs.p1;
    case SolveVariable::P2: return inputs.p2;
    case SolveVariable::Efis: return inputs.efis;
    case SolveVariable::Flow: return inputs.mvap;
    case SolveVariable::Power: return inputs.W;
    }
    throw std::logic_error("unknown variable");
}

Bracket AdmittedBracket(SolveVariable variable, const TurbineInputs& inputs)
{
    const InletRange inlet = InletRangeOf(inputs);
    switch (variable) {
    case SolveVariable::T1: return {kTemperatureMin, inlet.maxT1};
    case SolveVariable::P1: return {inputs.p2 * (1 + kOpenEndGap), inlet.maxP1};
    case SolveVariable::P2: return {kPressureMinBar, std::min(inputs.p1, inlet.maxP1) * (1 - kOpenEndGap)};
    case SolveVariable::Efis: return {0.0, 1.0};
    case SolveVariable::Flow: return {0.0, kMaxSolvedFlow};
    case SolveVariable::Power: return {0.0, kMaxSolvedPower};
    }
    throw std::logic_error("unknown variable");
}

SolvedRun SolveTarget(const TurbineInputs& inputs, const Target& target, const UnitSystem& resultUnits)
{
    const Bracket admitted = AdmittedBracket(target.variable, inputs);
    const Bracket range = target.bracket.value_or(admitted);
    if (!(range.low < range.high) || !Within(range, admitted))
        throw BracketOutsideRange(target.variable, range, admitted);

    TargetFunction function(inputs, target, resultUnits);
    const FoundBracket found = SucceedingEnds(function, range, target.variable);
    const auto notReached = [&](bool jumps, End low, End high) {
        return TargetNotReached(target, {{low.x, high.x}, low.f + target.value, high.f + target.value, jumps,
                                         jumps ? std::nullopt : found.failedBeyond});
    };
    const auto [low, high] = SameSign(found.low.f, found.high.f)
                                 ? FirstCrossing(function, target.variable, found.low, found.high)
                                 : std::pair{found.low, found.high};
    if (SameSign(low.f, high.f))
        throw notReached(false, found.low, found.high);

    std::uintmax_t allowed = static_cast<std::uintmax_t>(std::max(kMaxTargetEvaluations - function.Evaluations(), 0));
    const auto [a, b] =
        boost::math::tools::toms748_solve(std::ref(function), low.x, high.x, low.f, high.f, Converged, allowed);
    if (!Converged(a, b) && a != b)
        throw TargetNotConverged(target.variable, {a, b});

    // The end nearer the value (both were calculated, or the bracket's own).
    const auto residual = [&](double x) { return TargetValue(target.quantity, function.RunAt(x)) - target.value; };
    const double root = std::abs(residual(a)) <= std::abs(residual(b)) ? a : b;
    const double change = std::max(std::abs(low.f), std::abs(high.f));
    if (!(std::abs(residual(root)) <= kResidualShare * change))
        throw notReached(true, {a, residual(a)}, {b, residual(b)});
    return {function.RunAt(root), {target.variable, target.quantity, target.value, function.Evaluations()}};
}

BracketOutsideRange::BracketOutsideRange(SolveVariable variable, Bracket given, Bracket admitted)
    : variable_(variable), given_(given), admitted_(admitted)
{
    WriteMessage();
}

std::string BracketOutsideRange::Message(const UnitSystem& units, char separator) const
{
    const auto text = [&](double value) { return VariableText(variable_, value, units, separator); };
    return FillText(Text(TextId::TargetBracketOutside), {NameOf(variable_), text(given_.low), text(given_.high),
                                                         text(admitted_.low), text(admitted_.high)});
}

TargetNotReached::TargetNotReached(const Target& target, const Tried& tried)
    : target_(target), tried_(tried)
{
    WriteMessage();
}

std::string TargetNotReached::Message(const UnitSystem& units, char separator) const
{
    const auto variable = [&](double value) { return VariableText(target_.variable, value, units, separator); };
    const auto figure = [&](double value) { return TargetText(target_.quantity, value, units, separator); };
    const std::string_view targetName = EntryOf(target_.quantity).name;
    if (tried_.jumps)
        return FillText(Text(TextId::TargetJumps),
                        {targetName, figure(tried_.lowFigure), figure(tried_.highFigure),
                         NameOf(target_.variable), variable(tried_.range.low), figure(target_.value)});
    std::string message = FillText(
        Text(TextId::TargetNotReached),
        {targetName, figure(target_.value), NameOf(target_.variable), variable(tried_.range.low),
         variable(tried_.range.high), figure(tried_.lowFigure), figure(tried_.highFigure)});
    if (tried_.failedBeyond)
        message += FillText(Text(TextId::TargetFailsBeyond), {variable(*tried_.failedBeyond)});
    return message;
}

TargetCalculationFailed::TargetCalculationFailed(SolveVariable variable, double at, std::exception_ptr cause)
    : variable_(variable), at_(at), cause_(std::move(cause))
{
    WriteMessage();
}

std::string TargetCalculationFailed::Message(const UnitSystem& units, char separator) const
{
    std::string why;
    try {
        std::rethrow_exception(cause_);
    } catch (const std::exception& e) {
        why = AnyFailureMessage(e, units, {separator, false});
    }
    return FillText(Text(TextId::TargetCalculationFails),
                    {NameOf(variable_), VariableText(variable_, at_, units, separator), why});
}

TargetWithoutValue::TargetWithoutValue(TargetQuantity target) : target_(target)
{
    WriteMessage();
}

std::string TargetWithoutValue::Message(const UnitSystem&, char) const
{
    return FillText(Text(TextId::TargetWithoutValue), {EntryOf(target_).name});
}

TargetNotConverged::TargetNotConverged(SolveVariable variable, Bracket last)
    : variable_(variable), last_(last)
{
    WriteMessage();
}

std::string TargetNotConverged::Message(const UnitSystem& units, char separator) const
{
    const auto text = [&](double value) { return VariableText(variable_, value, units, separator); };
    return FillText(Text(TextId::TargetNotConverged), {NameOf(variable_), std::to_string(kMaxTargetEvaluations),
                                                       text(last_.low), text(last_.high)});
}

}  // namespace quorix
