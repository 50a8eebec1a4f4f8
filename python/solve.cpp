/*
 * Binds Python's solve(). The call's units are read first, so that WithFailuresTranslated can
 * report any failure from SolveInUnits in those units. SolveInUnits turns the variable and target
 * names into their enums and reads the target value and the bracket into base units. It splits the
 * keywords between the turbine binder and the electric binder, and BoundInputs checks which inputs
 * a solve may and must have. SolveTarget then runs under the default floating-point control. The
 * result holds the run, the units and the solution, with the default outlet reading and no
 * uncertainty.
 */
#include "solve.h"

#include <string>
#include <string_view>

#include "app/core/cases/target.h"
#include "app/core/cases/turbinecase.h"
#include "arguments.h"
#include "errors.h"
#include "fpcontrol.h"
#include "results.h"
#include "turbinetable.h"

namespace py = pybind11;

namespace quorix::python {

namespace {

// Quotes each name and joins them with ", ", choosing the separator by whether the text is still
// empty: {"p1", "t1"} gives "'p1', 't1'", and an empty list gives an empty string.
std::string Choices(auto names)
{
    std::string text;
    for (const std::string_view name : names)
        text.append(text.empty() ? "'" : ", '").append(name).append("'");
    return text;
}

// Returns the named variable, or raises ValueError quoting every name in kSolveVariables, so the
// message lists the accepted spellings.
SolveVariable VariableArgument(std::string_view name)
{
    if (const auto variable = SolveVariableNamed(name))
        return *variable;
    std::vector<std::string_view> names;
    for (const SolveVariable variable : kSolveVariables)
        names.push_back(NameOf(variable));
    throw py::value_error("variable must be one of " + Choices(names) + ", not '" + std::string(name) + "'");
}

// Works like VariableArgument, with the names taken from the entries of kTargetQuantities.
TargetQuantity TargetArgument(std::string_view name)
{
    if (const auto target = TargetQuantityNamed(name))
        return *target;
    std::vector<std::string_view> names;
    for (const TargetQuantityEntry& entry : kTargetQuantities)
        names.push_back(entry.name);
    throw py::value_error("target must be one of " + Choices(names) + ", not '" + std::string(name) + "'");
}

// An argument counts as given only if it was bound and is not None; a slot that was never bound
// reads as nullptr.
bool Given(PyObject* value) { return value != nullptr && value != Py_None; }

// The inlet: by exactly one of t1, h1 and x1, or solving t1 by the
// temperature found (h1 and x1 refused).
InletGiven InletArgument(const InputBinder& inputs, SolveVariable variable)
{
    // For any other unknown, the inlet is chosen by the usual one-of-three rule.
    if (variable != SolveVariable::T1)
        return inputs.OneInlet();
    // When t1 is the unknown, the inlet is fixed by temperature, so h1 or x1 would give it a
    // second time and are refused.
    for (const CaseColumn k : {kH1Column, kX1Column})
        if (Given(inputs[k]))
            throw py::type_error("solve() got '" + std::string(inputs.Name(k)) +
                                 "': solving for t1 gives the inlet by the temperature it finds");
    return InletGiven::Temperature;
}

// The inputs of the call: the unknown is not given, the others as for
// turbine() (the inlet by t1, h1 or x1; the power the shaft's, or the
// terminals' by electric_power_kW); solving the flow or the power, neither
// of them is given.
TurbineInputs BoundInputs(const InputBinder& inputs, const InputBinder& electricInputs, SolveVariable variable,
                          const UnitSystem& units)
{
    // The unknown's own argument must be absent or None; giving it raises TypeError rather than
    // being ignored.
    const CaseColumn unknown = ColumnOf(variable);
    if (Given(inputs[unknown]))
        throw py::type_error("solve() got the unknown '" + std::string(inputs.Name(unknown)) +
                             "': it is what it finds");
    TurbineInputs found;
    found.inlet = InletArgument(inputs, variable);
    // The array is indexed by the CaseColumn value, so its order must match the column numbering
    // of these eight columns.
    double* const numbers[] = {&found.p1, &found.T1, &found.p2, &found.efis, &found.mvap, &found.W, &found.h1, &found.x1};
    // Only p1, the inlet's chosen column, p2 and efis are read here; the unknown is skipped and
    // keeps its default. Each value is converted from the call's units to base units, and NaN or
    // an infinity is refused.
    for (const CaseColumn k : {kP1Column, InletColumn(found.inlet), kP2Column, kEfisColumn}) {
        if (k == unknown)
            continue;
        if (inputs[k] == nullptr)
            throw py::type_error("solve() missing required argument '" + std::string(inputs.Name(k)) + "'");
        *numbers[k] = FiniteNumber(units.ToBase(kCaseColumnQuantities[k], NumberArgument(inputs[k], inputs.Name(k))));
    }
    found.electric = ElectricArguments(electricInputs, units);
    // electric_power_kW=None counts as not given.
    PyObject* const electricPower = Given(electricInputs[kElectricPowerInput]) ? electricInputs[kElectricPowerInput] : nullptr;
    const std::string powerNames = std::string(inputs.Name(kFlowColumn)) + ", " + std::string(inputs.Name(kPowerColumn)) +
                                   " or " + std::string(electricInputs.Name(kElectricPowerInput));
    const bool flowGiven = Given(inputs[kFlowColumn]);
    const bool shaftPowerGiven = Given(inputs[kPowerColumn]);
    const bool powerGiven = shaftPowerGiven || electricPower != nullptr;
    // The unknown's 0.0 is passed to WithVariable; when solving for the flow or the power, no flow
    // or power argument of either kind is accepted.
    if (unknown == kFlowColumn || unknown == kPowerColumn) {
        if (flowGiven || powerGiven)
            throw py::type_error("give none of " + powerNames + " when solving for " + std::string(NameOf(variable)));
        return WithVariable(found, variable, 0.0);
    }
    // flowGiven == powerGiven refuses both none and the flow together with a power. Shaft power
    // and electric power together are also refused: flow_kg_s with electric_power_kW gives true ==
    // true and raises.
    if (flowGiven == powerGiven || (shaftPowerGiven && electricPower != nullptr))
        throw py::type_error("give exactly one of " + powerNames);
    found.powerGiven = powerGiven;
    // The checks above leave exactly one source. Either power goes into found.W with powerGiven
    // set, and the name chosen here is the one error messages use.
    PyObject* const given = flowGiven ? inputs[kFlowColumn] : electricPower ? electricPower : inputs[kPowerColumn];
    const std::string_view name = flowGiven ? inputs.Name(kFlowColumn)
                                  : electricPower ? electricInputs.Name(kElectricPowerInput)
                                                  : inputs.Name(kPowerColumn);
    const Quantity quantity = flowGiven ? Quantity::MassFlow : Quantity::Power;
    (flowGiven ? found.mvap : found.W) = FiniteNumber(units.ToBase(quantity, NumberArgument(given, name)));
    return found;
}

TurbineResultInUnits SolveInUnits(std::string_view variableName, std::string_view targetName, const py::object& value,
                                  const py::object& bracket, const std::string& formulation, const UnitSystem& units,
                                  const py::kwargs& keywords)
{
    Target target;
    target.variable = VariableArgument(variableName);
    target.quantity = TargetArgument(targetName);
    // The target value is read in the units of the target's quantity; the bracket below is read in
    // the variable's quantity.
    target.value = FiniteNumber(units.ToBase(EntryOf(target.quantity).quantity, NumberArgument(value.ptr(), "value")));
    if (!bracket.is_none()) {
        // The bracket can be any sequence of two numbers; its two ends are not ordered here.
        const auto ends = py::cast<py::sequence>(bracket);
        if (ends.size() != 2)
            throw py::type_error("bracket must be (low, high)");
        const Quantity quantity = QuantityOf(target.variable);
        const auto end = [&](std::size_t k) {
            return FiniteNumber(units.ToBase(quantity, NumberArgument(ends[k].ptr(), "bracket")));
        };
        target.bracket = Bracket{end(0), end(1)};
    }
    InputBinder inputs("solve", kTurbineInputs, units);
    InputBinder electricInputs("solve", kElectricInputs, units);
    // A keyword the electric binder knows goes to it, and every other keyword goes to the turbine
    // binder.
    for (const auto& [name, given] : keywords)
        (electricInputs.Has(name.ptr()) ? electricInputs : inputs).Bind(name.ptr(), given.ptr());
    TurbineInputs turbine = BoundInputs(inputs, electricInputs, target.variable, units);
    turbine.formulation = ParseFormulation(formulation);
    // The floating-point control object lives for the whole of SolveTarget.
    const DefaultFloatingPointControl control;
    SolvedRun solved = SolveTarget(turbine, target, units);
    return {std::move(solved.run), units, {}, std::nullopt, solved.solution};
}

TurbineResultInUnits Solve(std::string_view variable, std::string_view target, const py::object& value,
                           const py::object& bracket, const std::string& formulation, const py::object& unitsArgument,
                           const py::object& unitArgument, const py::object& atmosphereArgument,
                           const py::kwargs& keywords)
{
    // Errors in units=, unit= or p_atm= are raised before WithFailuresTranslated and are not
    // translated with those units.
    const UnitSystem units = UnitsArguments(unitsArgument.ptr(), unitArgument.ptr(), atmosphereArgument.ptr());
    return WithFailuresTranslated(units, [&] {
        return SolveInUnits(variable, target, value, bracket, formulation, units, keywords);
    });
}

}  // namespace

// variable, target and value are positional-only. bracket, formulation, units, unit and p_atm are
// keyword-only, and the turbine inputs reach Solve through **kwargs.
void AddSolveFunction(py::module_& module)
{
    module.def("solve", &Solve, py::arg("variable"), py::arg("target"), py::arg("value"), py::pos_only(),
               py::kw_only(), py::arg("bracket") = py::none(),
               py::arg(kFormulationParameter) = std::string(kDefaultFormulation), py::arg(kUnitsParameter) = py::none(),
               py::arg(kUnitParameter) = py::none(), py::arg(kAtmosphereParameter) = py::none(),
               R"(One input of the turbine solved so that a result takes a value, as
quorix-cli turbine --solve VARIABLE --target TARGET=VALUE [--bracket LOW,HIGH].

variable is one of 'p1', 't1', 'p2', 'efis', 'flow' and 'power'; target one
of 'x2', 't2', 'h2', 'specific_work', 'power', 'electric_power' and
'second_law_efficiency', and value its figure. The other inputs are given by
keyword as for turbine() (p1_bar, t1_C, p2_bar, efis, one of flow_kg_s,
power_kW and electric_power_kW unless the flow or the power is the variable,
and the efficiencies to the terminals and the feedwater), in the units of
units=, unit= and p_atm=, as are value and bracket=(low, high), the range
searched (the variable's admitted range by default). Returns the TurbineResult at the
solution, whose solved holds the variable, the target, its value and the
calculations it took; raises a QuorixError subclass with quorix-cli's message
(no crossing of the value in the range names the range and the target's
figures at its ends).)");
}

}  // namespace quorix::python
