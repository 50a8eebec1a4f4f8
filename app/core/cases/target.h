// A target: one input of a turbine case solved so that one of its results
// takes a given value, every other input as for the case itself. Each trial
// is the case's own calculation (RunTurbine); the root is bracketed and
// found by Boost.Math's TOMS 748.
#pragma once

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/cases/turbinecase.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/wordedrefusal.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// The inputs that a target may solve for, each its input column (named by
// the column's stem, "t1", as --solve and Python's solve() name it).
enum class SolveVariable : std::size_t {
    P1 = kP1Column, T1 = kT1Column, P2 = kP2Column, Efis = kEfisColumn, Flow = kFlowColumn, Power = kPowerColumn
};
inline constexpr std::array<SolveVariable, kClassicColumnCount> kSolveVariables = {
    SolveVariable::P1, SolveVariable::T1, SolveVariable::P2, SolveVariable::Efis, SolveVariable::Flow,
    SolveVariable::Power};
constexpr CaseColumn ColumnOf(SolveVariable variable) { return static_cast<CaseColumn>(variable); }
constexpr std::string_view NameOf(SolveVariable variable) { return kCaseColumnStems[ColumnOf(variable)]; }
constexpr Quantity QuantityOf(SolveVariable variable) { return kCaseColumnQuantities[ColumnOf(variable)]; }

// The results that a target may fix.
enum class TargetQuantity { X2, T2, H2, SpecificWork, Power, ElectricPower, SecondLawEfficiency };

struct TargetQuantityEntry {
    TargetQuantity target;
    std::string_view name;  // as --target QTY=VALUE names it
    Quantity quantity;
};
inline constexpr std::array<TargetQuantityEntry, 7> kTargetQuantities = {{
    {TargetQuantity::X2, "x2", Quantity::Ratio},
    {TargetQuantity::T2, "t2", Quantity::Temperature},
    {TargetQuantity::H2, "h2", Quantity::SpecificEnergy},
    {TargetQuantity::SpecificWork, "specific_work", Quantity::SpecificEnergy},
    {TargetQuantity::Power, "power", Quantity::Power},
    {TargetQuantity::ElectricPower, "electric_power", Quantity::Power},
    {TargetQuantity::SecondLawEfficiency, "second_law_efficiency", Quantity::Ratio},
}};

std::optional<SolveVariable> SolveVariableNamed(std::string_view name);
std::optional<TargetQuantity> TargetQuantityNamed(std::string_view name);
const TargetQuantityEntry& EntryOf(TargetQuantity target);

// The figure that a target fixes, in the window's units.
double TargetValue(TargetQuantity target, const TurbineRun& run);

// The inputs with the variable set to value (window's units); solving the
// flow or the power makes it the given one of the two (the power the
// shaft's).
TurbineInputs WithVariable(TurbineInputs inputs, SolveVariable variable, double value);

// The variable's value in the inputs, as calculated.
double VariableValue(SolveVariable variable, const TurbineInputs& inputs);

// A range of the variable, in the window's units, low < high.
struct Bracket {
    double low = 0.0;
    double high = 0.0;
};

// The range a variable is admitted over, given the other inputs: the inlet
// temperature from the triple point to the formulation's highest (1300 °C
// with 1969; IF97's 2000 °C, or 800 °C above 500 bar); the inlet pressure
// above the outlet's up to the formulation's highest (190 bar; IF97's 1000
// bar, or 500 bar above 800 °C); the outlet pressure from the lowest
// admitted up to below the inlet's; the efficiency from 0 (a throttle) to 1;
// the flow up to kMaxSolvedFlow and the power up to kMaxSolvedPower. The
// open ends (a pressure equal to the other) are kept kOpenEndGap apart,
// relatively.
Bracket AdmittedBracket(SolveVariable variable, const TurbineInputs& inputs);
inline constexpr double kMaxSolvedFlow = 1e4;   // kg/s, several times the largest turbine's
inline constexpr double kMaxSolvedPower = 1e7;  // kW (10 GW), likewise
inline constexpr double kOpenEndGap = 1e-9;

// Convergence: the variable to this relative width within so many
// calculations of the case, the bracket's ends included.
inline constexpr double kTargetTolerance = 1e-10;
inline constexpr int kMaxTargetEvaluations = 40;

// What to solve: the variable, the target and its value (window's units),
// and the range to look in (the admitted one when none is given).
struct Target {
    SolveVariable variable = SolveVariable::T1;
    TargetQuantity quantity = TargetQuantity::X2;
    double value = 0.0;
    std::optional<Bracket> bracket;
};

// How a case was solved, for its report.
struct TargetSolution {
    SolveVariable variable = SolveVariable::T1;
    TargetQuantity quantity = TargetQuantity::X2;
    double value = 0.0;   // the target's, window's units
    int evaluations = 0;  // calculations of the case
};

// The reports' key of TargetSolution::evaluations, an integer.
inline constexpr std::string_view kEvaluationsKey = "evaluations";

// The case at the solution, its inputs holding the solved variable.
struct SolvedRun {
    TurbineRun run;
    TargetSolution solution;
};

// Solves the target over its bracket. A bracket end where the calculation
// fails is moved towards the other end (by halving, a few times) until it
// succeeds. When the ends give the target's figure on the same side of the
// value, a few points between them are tried, and the first crossing from
// the low end is solved. Throws BracketOutsideRange for a given bracket beyond the
// admitted range, TargetNotReached when the target's figure does not cross
// the value between the ends (or jumps across it), TargetCalculationFailed
// when the case fails inside the bracket or at both ends, and
// TargetNotConverged when kMaxTargetEvaluations did not suffice.
SolvedRun SolveTarget(const TurbineInputs& inputs, const Target& target, const UnitSystem& resultUnits = {});

// The refusals of a target.
class TargetRefusal : public WordedRefusal {};

// A --bracket outside the variable's admitted range, or not low < high.
class BracketOutsideRange : public TargetRefusal {
public:
    BracketOutsideRange(SolveVariable variable, Bracket given, Bracket admitted);
    std::string Message(const UnitSystem& units, char decimalSeparator) const override;

private:
    SolveVariable variable_;
    Bracket given_, admitted_;
};

// The target's figure does not reach the value between the bracket's ends:
// the message gives the range tried and the figure at its ends, and when
// the figure jumps across the value (a saturated inlet), where it does;
// when an end was moved in, where the calculation failed.
class TargetNotReached : public TargetRefusal {
public:
    struct Tried {
        Bracket range;
        double lowFigure = 0.0, highFigure = 0.0;  // the target's figure at the range's ends
        bool jumps = false;                        // across the value, at range.low and range.high
        std::optional<double> failedBeyond;        // where the calculation failed, past an end
    };
    TargetNotReached(const Target& target, const Tried& tried);
    std::string Message(const UnitSystem& units, char decimalSeparator) const override;

private:
    Target target_;
    Tried tried_;
};

// The case failed at a value of the variable inside the bracket (or at both
// ends); ClassifyFailure gives it the kind of its cause.
class TargetCalculationFailed : public TargetRefusal {
public:
    TargetCalculationFailed(SolveVariable variable, double at, std::exception_ptr cause);
    std::string Message(const UnitSystem& units, char decimalSeparator) const override;
    std::exception_ptr Cause() const override { return cause_; }

private:
    SolveVariable variable_;
    double at_;
    std::exception_ptr cause_;
};

// The target's figure is none where the case was calculated (the quality
// above the critical pressure): such a point fails as the case would.
class TargetWithoutValue : public TargetRefusal {
public:
    explicit TargetWithoutValue(TargetQuantity target);
    std::string Message(const UnitSystem& units, char decimalSeparator) const override;

private:
    TargetQuantity target_;
};

// kMaxTargetEvaluations calculations left the variable wider than the tolerance.
class TargetNotConverged : public TargetRefusal {
public:
    TargetNotConverged(SolveVariable variable, Bracket last);
    std::string Message(const UnitSystem& units, char decimalSeparator) const override;

private:
    SolveVariable variable_;
    Bracket last_;
};

}  // namespace quorix
