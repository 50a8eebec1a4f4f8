// The Python module quorix: the turbine, a state of water and tables of
// turbine cases, calculated on quorix-cli's own path (the core), with its
// keys, columns and messages. The module's functions are here; their
// errors, arguments, results and the table each in a file of their own.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/cases/performancetest.h"
#include "app/core/cases/statecase.h"
#include "app/core/cases/statefigures.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/text/language.h"
#include "app/core/version.h"
#include "arguments.h"
#include "errors.h"
#include "expansion.h"
#include "fpcontrol.h"
#include "offdesign.h"
#include "results.h"
#include "solve.h"
#include "stderrlines.h"
#include "steam/diagnostics.h"
#include "steam/dtvpglob.h"
#include "table.h"
#include "turbinetable.h"

namespace py = pybind11;

namespace quorix::python {

namespace {

// ---- quorix.turbine ----

// quorix.turbine takes CPython's fast calling convention itself: pybind11's
// dispatcher makes a string of each parameter's name to look up keywords
// and fills a dict on every call, which cost about 6,000 instructions a call.
constexpr std::size_t kTurbineParameters = kPositionalTurbineInputs + 1;  // that may be positional

// The parameters besides the inputs: the formulation, the last positional
// one, and the keyword-only units, unit and p_atm.
enum TurbineOption : std::size_t { kFormulationOption, kUnitsOption, kUnitOption, kAtmosphereOption, kTurbineOptions };
// The names are in the order of TurbineOption, so an option's index selects both its name and its
// slot in options.
constexpr std::array<const char*, kTurbineOptions> kTurbineOptionNames = {kFormulationParameter, kUnitsParameter,
                                                                          kUnitParameter, kAtmosphereParameter};
// These are filled in AddTurbineFunction, and TurbineOptionNamed compares against them, so the
// module must be set up before any call to turbine().
std::array<PyObject*, kTurbineOptions> turbineOptionNames;  // interned at import

// The option that a keyword names; kTurbineOptions for an input's name.
std::size_t TurbineOptionNamed(PyObject* name)
{
    // An interned keyword that is one of the options is the very same object, so comparing
    // pointers finds it without comparing characters.
    for (std::size_t k = 0; k < kTurbineOptions; ++k)
        if (name == turbineOptionNames[k])
            return k;
    // The names of a call's keywords are interned: another interned name is
    // none of the options'. A name from a dict may not be.
    if (PyUnicode_CHECK_INTERNED(name))
        return kTurbineOptions;
    // A name that is not interned is compared by its characters.
    for (std::size_t k = 0; k < kTurbineOptions; ++k)
        if (PyUnicode_Compare(name, turbineOptionNames[k]) == 0)
            return k;
    // Every name that is not an option is an input's, left for the binders to check.
    return kTurbineOptions;
}

// A parameter that is absent (nullptr) and one given as None both count as not given.
bool Given(PyObject* value) { return value != nullptr && value != Py_None; }

// The inlet property that the call gives: t1 alone, or exactly one of t1, h1 and x1.
InletGiven InletArgument(const InputBinder& inputs)
{
    // When RequireTurbineInputs returns false the inlet is taken as the temperature; otherwise
    // OneInlet decides which property was given.
    if (!inputs.RequireTurbineInputs())
        return InletGiven::Temperature;
    return inputs.OneInlet();
}

// Follows CPython's vectorcall convention: args holds count positional values followed by one
// value for each name in the keywords tuple. The function returns a new reference, or nullptr with
// the Python error set.
PyObject* Turbine(PyObject*, PyObject* const* args, Py_ssize_t count, PyObject* keywords)
{
    // The units are declared outside the try, so the catch can word any message in the call's
    // units; a failure before they are read is worded in the default units.
    UnitSystem units;
    try {
        // Too many positional arguments raise a TypeError worded like CPython's own.
        if (count > static_cast<Py_ssize_t>(kTurbineParameters))
            throw py::type_error("turbine() takes at most " + std::to_string(kTurbineParameters) +
                                 " arguments (" + std::to_string(count) + " given)");
        const auto positional = static_cast<std::size_t>(count);
        // keywords is null when the call passes no keyword at all.
        const Py_ssize_t keywordCount = keywords != nullptr ? PyTuple_GET_SIZE(keywords) : 0;
        std::array<PyObject*, kTurbineOptions> options{};
        // The last positional slot holds the formulation only when every positional slot is
        // filled.
        if (positional == kTurbineParameters)
            options[kFormulationOption] = args[kPositionalTurbineInputs];
        // This first pass takes only the options, because the units must be known before the
        // inputs are bound under names that carry them. For example, a formulation given both by
        // position and by keyword raises the TypeError below.
        for (Py_ssize_t k = 0; k < keywordCount; ++k) {
            const std::size_t option = TurbineOptionNamed(PyTuple_GET_ITEM(keywords, k));
            if (option == kTurbineOptions)
                continue;
            if (options[option] != nullptr)
                throw py::type_error(std::string("turbine() got multiple values for argument '") +
                                     kTurbineOptionNames[option] + "'");
            // Keyword k's value sits at args[count + k], after the positional ones.
            options[option] = args[count + k];
        }
        units = UnitsArguments(options[kUnitsOption], options[kUnitOption], options[kAtmosphereOption]);
        // One binder takes the turbine's inputs and another takes the electric options, both
        // reading names in the same units.
        InputBinder inputs("turbine", kTurbineInputs, units);
        InputBinder electricInputs("turbine", kElectricInputs, units);
        // The min leaves out the formulation when it was given by position.
        for (std::size_t k = 0; k < std::min(positional, kPositionalTurbineInputs); ++k)
            inputs.BindAt(k, args[k]);
        // This second pass binds every keyword that is not an option: the electric binder's own
        // names go to it, and every other name goes to the turbine inputs' binder.
        for (Py_ssize_t k = 0; k < keywordCount; ++k) {
            PyObject* name = PyTuple_GET_ITEM(keywords, k);
            if (TurbineOptionNamed(name) != kTurbineOptions)
                continue;
            if (electricInputs.Has(name))
                electricInputs.Bind(name, args[count + k]);
            else
                inputs.Bind(name, args[count + k]);
        }
        // The inlet property is decided first because it chooses which column is read below.
        const InletGiven inlet = InletArgument(inputs);
        const Formulation formulation = FormulationArgument(options[kFormulationOption]);
        // Only the four columns named in the loop below are filled here, and only those are read.
        double numbers[kCaseColumnNames.size()];
        // Each value is converted from the call's units to the base units; with h1 given, for
        // example, InletColumn selects the enthalpy column in place of t1.
        for (const std::size_t k : {kP1Column, InletColumn(inlet), kP2Column, kEfisColumn})
            numbers[k] = units.ToBase(kCaseColumnQuantities[k], NumberArgument(inputs[k], inputs.Name(k)));
        // The electric power counts as a given power, so it excludes the flow just as power_kW
        // does.
        const bool electricPowerGiven = Given(electricInputs[kElectricPowerInput]);
        const bool powerGiven = Given(inputs[kPowerColumn]) || electricPowerGiven;
        // The flow must be given exactly when no power is: flow with power_kW, and neither of
        // them, both make the two sides equal and raise. Shaft and electric power given together
        // also raise.
        if (Given(inputs[kFlowColumn]) == powerGiven || (Given(inputs[kPowerColumn]) && electricPowerGiven))
            throw py::type_error("give exactly one of " + inputs.Names(kFlowColumn, kPowerColumn + 1) + " (or " +
                                 std::string(electricInputs.Name(kElectricPowerInput)) + " for the power)");
        // The electric options are read before the flow or power value, so their errors come
        // first.
        const std::optional<ElectricInputs> electric = ElectricArguments(electricInputs, units);
        double value = 0.0;
        // When electric_power_kW is given, that value is passed as the power, with powerGiven
        // true.
        if (electricPowerGiven) {
            value = units.ToBase(Quantity::Power, NumberArgument(electricInputs[kElectricPowerInput],
                                                                 electricInputs.Name(kElectricPowerInput)));
        } else {
            const std::size_t flowOrPower = powerGiven ? kPowerColumn : kFlowColumn;
            value = units.ToBase(kCaseColumnQuantities[flowOrPower],
                                 NumberArgument(inputs[flowOrPower], inputs.Name(flowOrPower)));
        }
        // The control lives only in this block, so the floating-point word is restored before
        // py::cast runs Python code.
        TurbineRun run;
        {
            const DefaultFloatingPointControl control;
            run = RunTurbineNumbers(numbers[kP1Column], inlet, numbers[InletColumn(inlet)], numbers[kP2Column],
                                    numbers[kEfisColumn], value, powerGiven, formulation, units, electric);
        }
        // release hands the new reference to CPython; this plain turbine case has no test reading,
        // no uncertainty and no third value.
        return py::cast(TurbineResultInUnits{std::move(run), units, {}, std::nullopt, std::nullopt}).release().ptr();
    } catch (...) {
        // Whatever was thrown is set as the Python error, and nullptr tells CPython that the call
        // failed.
        SetPythonError(std::current_exception(), units);
        return nullptr;
    }
}

void AddTurbineFunction(py::module_& module)
{
    // The docstring starts with "turbine(...)\n--\n", the form from which CPython derives
    // __text_signature__, so inspect and help() show the parameters of this hand-made function.
    std::string signature = "turbine(";
    // The inputs from kRequiredTurbineInputs onward are shown with a default of None.
    for (std::size_t k = 0; k < kPositionalTurbineInputs; ++k)
        signature.append(k == 0 ? "" : ", ")
            .append(kCaseColumnNames[k])
            .append(k >= kRequiredTurbineInputs ? "=None" : "");
    for (std::size_t k = 0; k < kTurbineOptions; ++k) {
        // The option names are interned once, so that keyword lookups can compare pointers.
        turbineOptionNames[k] = PyUnicode_InternFromString(kTurbineOptionNames[k]);
        if (turbineOptionNames[k] == nullptr)
            throw py::error_already_set();
        // The "*" goes before units, so units, unit, p_atm and the electric options are shown as
        // keyword-only.
        signature.append(k == kUnitsOption ? ", *, " : ", ").append(kTurbineOptionNames[k]);
        signature.append(k == kFormulationOption ? "='" + std::string(kDefaultFormulation) + "'" : "=None");
    }
    // The electric options are listed last, all of them with a default of None.
    for (const InputParameter& parameter : kElectricInputs)
        signature.append(", ").append(parameter.key).append("=None");
    // CPython keeps a pointer to the definition and its text.
    static const std::string doc = signature + ", **kwargs)\n--\n" + R"(
The turbine from its inlet (p1_bar, t1_C), outlet pressure p2_bar and
isentropic efficiency efis, with exactly one of the steam flow (kg/s) and the
power (kW), with the formulation '1969' or 'IF97'. Instead of t1_C the inlet's
enthalpy h1_kJ_kg (another turbine's outlet h gives its state exactly) or
quality x1 (a wet inlet) may be given, by keyword. As quorix-cli turbine:
with the 1969 formulation an inlet above 190 bar or 1300 °C is calculated at
that limit (IF97 takes its own range), and the outlet pressure must be below
the inlet's. Returns a TurbineResult; raises a
QuorixError subclass with quorix-cli's message.

units ('bar', 'si' or 'us') and unit ({QUANTITY: UNIT}, QUANTITY one of p, t,
h, s, v, flow and power, each over the preset) are quorix-cli's --units and
--unit QUANTITY=UNIT: the inputs are read in them and named in them when given
by keyword, as the batch's columns (p1_psia, t1_F, flow_lb_h, power_hp with
units='us'; by position as ever), and as_dict() and the messages are in them.
The result's attributes stay in the units that their names carry. Gauge
pressures (unit={'p': 'barg'}, 'kPag' or 'psig') are over the atmosphere
p_atm, an absolute pressure in their absolute counterpart (bar, kPa, psia;
1.01325 bar by default), as quorix-cli's --p-atm.

eta_mechanical and eta_generator (above 0, at most 1), electric_power_kW (the
power at the generator's terminals, instead of power_kW) and the feedwater
(feedwater_p_bar with feedwater_t_C, or feedwater_h_kJ_kg; by default the
saturated liquid at p2) are quorix-cli's electric options: any of them adds
electric_power_kW, steam_rate_kg_kWh, heat_rate_kJ_kWh and feedwater_h_kJ_kg
to as_dict(), and the attributes electric_power_kW, steam_rate_kg_kWh,
heat_rate_kJ_kWh and feedwater_h_kJ_kg (None without them).)";
    // The function pointer is cast through void(*)() because Turbine's signature differs from
    // PyCFunction; the flags tell CPython to call it with the vector form.
    static PyMethodDef definition = {
        "turbine", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&Turbine)),
        METH_FASTCALL | METH_KEYWORDS, doc.c_str()};
    // With a null self, Turbine's first parameter is unused; the module's name becomes the
    // function's __module__, and reinterpret_steal takes ownership of the new reference.
    const auto function = py::reinterpret_steal<py::object>(
        PyCFunction_NewEx(&definition, nullptr, module.attr("__name__").ptr()));
    // A null result means CPython has already set the error, which pybind11 rethrows.
    if (!function)
        throw py::error_already_set();
    module.add_object("turbine", function);
}

// ---- quorix.performance_test ----

// The readings, as the batch's columns and the reports' keys: the inlet and
// the outlet pressure, then one of the outlet's readings, or the flow with a
// power; the inlet's enthalpy or quality instead of its temperature.
enum TestInput : std::size_t {
    // The outlet readings kTestT2 to kTestX2 must stay contiguous, because the loop in
    // PerformanceTestInUnits runs over them and kOutletOf is indexed by k - kTestT2.
    kTestP1, kTestT1, kTestP2, kTestT2, kTestH2, kTestX2, kTestFlow, kTestPower, kTestH1, kTestX1, kTestInputs
};
// The entries follow TestInput's order, so an enumerator indexes both its key and its quantity.
constexpr std::array<InputParameter, kTestInputs> kTestParameters = {{
    {"p1_bar", Quantity::Pressure},
    {"t1_C", Quantity::Temperature},
    {"p2_bar", Quantity::Pressure},
    {"t2_C", Quantity::Temperature},
    {"h2_kJ_kg", Quantity::SpecificEnergy},
    {"x2", Quantity::Ratio},
    {"flow_kg_s", Quantity::MassFlow},
    {"power_kW", Quantity::Power},
    {"h1_kJ_kg", Quantity::SpecificEnergy},
    {"x1", Quantity::Ratio},
}};
// p1, t1 and p2 are the only inputs that can be given by position.
constexpr std::size_t kTestPositional = 3;
// find_if takes the first given input in this order as the inlet property.
constexpr std::pair<TestInput, InletGiven> kTestInlets[] = {
    {kTestT1, InletGiven::Temperature}, {kTestH1, InletGiven::Enthalpy}, {kTestX1, InletGiven::Quality}};
// kOutletOf maps t2, h2 and x2, in that order, to the outlet reading they give.
constexpr OutletReading kOutletOf[] = {OutletReading::Temperature, OutletReading::Enthalpy, OutletReading::Quality};


// uncertainty={"p1": 0.2, "t2": 1.0, ...}: standard uncertainties in the call's units.
ReadingUncertainties UncertaintyArgument(PyObject* given, OutletReading outlet, InletGiven inlet,
                                         const UnitSystem& units)
{
    // Anything but a dict is rejected, and the message names its Python type.
    if (!PyDict_Check(given))
        throw py::type_error(std::string("uncertainty must be a dict of READING: number, not ") +
                             Py_TYPE(given)->tp_name);
    // The value is value-initialized, so a reading not named in the dict keeps that value.
    ReadingUncertainties u{};
    for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(given)) {
        const std::string name = py::str(key);
        // Names are resolved against this test's outlet reading and inlet, so a reading the test
        // does not take raises a ValueError.
        const std::optional<TestReading> reading = ReadingNamed(name, outlet, inlet);
        if (!reading)
            throw py::value_error("uncertainty of '" + name + "', a reading that this test does not take");
        const double number = NumberArgument(value.ptr(), "an uncertainty");
        // The number is converted from the call's units with the quantity of its reading.
        u[*reading] = UncertaintyToBase(number, ReadingQuantity(*reading, outlet, inlet), units);
    }
    return u;
}

// The arguments that pybind11 bound by their names in the window's units,
// in the order of kTestParameters and then kElectricInputs.
constexpr std::size_t kTestBound = std::size_t{kTestInputs} + std::size_t{kElectricParameters};

TurbineResultInUnits PerformanceTestInUnits(const std::array<py::object, kTestBound>& bound, const py::object& uncertainty,
                                            const std::string& formulation, const UnitSystem& units,
                                            const py::kwargs& keywords)
{
    InputBinder inputs("performance_test", kTestParameters, units);
    InputBinder electricInputs("performance_test", kElectricInputs, units);
    // The positional inputs are bound by position and the rest under their keys, each only when it
    // is not None.
    for (std::size_t k = 0; k < kTestPositional; ++k)
        if (!bound[k].is_none())
            inputs.BindAt(k, bound[k].ptr());
    for (std::size_t k = kTestPositional; k < kTestInputs; ++k)
        if (!bound[k].is_none())
            inputs.Bind(kTestParameters[k].key, bound[k].ptr());
    for (std::size_t k = 0; k < kElectricParameters; ++k)
        if (!bound[kTestInputs + k].is_none())
            electricInputs.Bind(kElectricInputs[k].key, bound[kTestInputs + k].ptr());
    // Keywords that pybind11 did not bind, such as names in other units, go to the electric binder
    // when they are its own names, and to the test inputs otherwise.
    for (const auto& [name, value] : keywords) {
        if (electricInputs.Has(name.ptr()))
            electricInputs.Bind(name.ptr(), value.ptr());
        else
            inputs.Bind(name.ptr(), value.ptr());
    }
    // Counts how many of t1, h1 and x1 were given.
    const auto inlets = std::ranges::count_if(kTestInlets, [&](const auto& inlet) { return Given(inputs[inlet.first]); });
    // With no inlet property given, all three positional inputs, t1 among them, are required;
    // otherwise only p1 and p2 are.
    if (inlets == 0)
        inputs.Require(kTestPositional);
    inputs.Require({kTestP1, kTestP2});
    if (inlets > 1)
        throw py::type_error("give exactly one of " + std::string(inputs.Name(kTestT1)) + ", " +
                             inputs.Names(kTestH1, kTestX1 + 1));
    // number(k) reads input k in the call's units, converts it to base units and passes it through
    // FiniteNumber.
    const auto number = [&](std::size_t k) {
        return FiniteNumber(units.ToBase(kTestParameters[k].quantity, NumberArgument(inputs[k], inputs.Name(k))));
    };
    // inlet pairs the given input with its InletGiven.
    const auto inlet = *std::ranges::find_if(kTestInlets, [&](const auto& given) { return Given(inputs[given.first]); });
    TestReadings readings;
    readings.inputs.p1 = number(kTestP1);
    readings.inputs.inlet = inlet.second;
    InletInput(readings.inputs) = number(inlet.first);
    readings.inputs.p2 = number(kTestP2);
    readings.inputs.formulation = ParseFormulation(formulation);
    readings.inputs.electric = ElectricArguments(electricInputs, units);
    const bool flow = Given(inputs[kTestFlow]);
    const bool shaftPower = Given(inputs[kTestPower]);
    const bool electricPower = Given(electricInputs[kElectricPowerInput]);
    // The same message serves every bad combination of outlet, flow and power.
    const std::string choices = "give one of " + inputs.Names(kTestT2, kTestX2 + 1) + ", or " +
                                std::string(inputs.Name(kTestFlow)) + " with " + std::string(inputs.Name(kTestPower)) +
                                " or " + std::string(electricInputs.Name(kElectricPowerInput));
    if (shaftPower && electricPower)
        throw py::type_error(choices);
    std::size_t outlets = 0;
    // Each given outlet reading is counted; more than one is rejected below.
    for (std::size_t k = kTestT2; k <= kTestX2; ++k) {
        if (!Given(inputs[k]))
            continue;
        ++outlets;
        readings.reading = kOutletOf[k - kTestT2];
        readings.outlet = number(k);
    }
    const auto power = [&] {
        return shaftPower ? number(kTestPower)
                          : FiniteNumber(units.ToBase(Quantity::Power,
                                                      NumberArgument(electricInputs[kElectricPowerInput],
                                                                     electricInputs.Name(kElectricPowerInput))));
    };
    // The call is rejected when it gives more than one outlet reading, or when it gives none and
    // lacks the flow together with a power.
    if (outlets > 1 || (outlets == 0 && !(flow && (shaftPower || electricPower))))
        throw py::type_error(choices);
    // With no outlet reading, the outlet comes from the flow and the power (shaft or electric).
    if (outlets == 0) {
        readings.reading = OutletReading::FlowAndPower;
        readings.inputs.mvap = number(kTestFlow);
        readings.inputs.W = power();
    } else if (flow && (shaftPower || electricPower)) {
        throw py::type_error("give at most one of the flow and the power with an outlet reading");
    } else if (shaftPower || electricPower) {
        readings.inputs.powerGiven = true;
        readings.inputs.W = power();
    } else {
        // With an outlet reading alone, the case is per kg/s; given with t2 and flow_kg_s = 5, for
        // example, the case is run at 5.
        readings.inputs.mvap = flow ? number(kTestFlow) : 1.0;  // per kg/s without either
    }
    // The uncertainties are read after the reading and the inlet are known, because their names
    // are resolved against both.
    std::optional<ReadingUncertainties> uncertainties;
    if (!uncertainty.is_none())
        uncertainties = UncertaintyArgument(uncertainty.ptr(), readings.reading, readings.inputs.inlet, units);
    // The control lasts until the return, so it covers the whole calculation.
    const DefaultFloatingPointControl control;
    PerformanceTestRun test = RunPerformanceTest(readings, uncertainties, units);
    // Unlike turbine(), the result keeps the test's reading and uncertainty for as_dict().
    return {std::move(test.run), units, test.reading, test.uncertainty, std::nullopt};
}

TurbineResultInUnits PerformanceTest(const py::object& p1, const py::object& t1, const py::object& p2,
                                     const py::object& t2, const py::object& h2, const py::object& x2,
                                     const py::object& flow, const py::object& power, const py::object& h1,
                                     const py::object& x1, const py::object& etaMechanical,
                                     const py::object& etaGenerator, const py::object& electricPower,
                                     const py::object& feedwaterP, const py::object& feedwaterT,
                                     const py::object& feedwaterH, const py::object& uncertainty,
                                     const std::string& formulation, const py::object& unitsArgument,
                                     const py::object& unitArgument, const py::object& atmosphereArgument,
                                     const py::kwargs& keywords)
{
    // The units are read outside the translation, before any input that is named in them.
    const UnitSystem units = UnitsArguments(unitsArgument.ptr(), unitArgument.ptr(), atmosphereArgument.ptr());
    return WithFailuresTranslated(units, [&] {
        // The order of this list must match both the py::arg order and the indexes of
        // kTestParameters and then kElectricInputs, because bound[k] is bound under key k.
        return PerformanceTestInUnits({p1, t1, p2, t2, h2, x2, flow, power, h1, x1, etaMechanical, etaGenerator, electricPower,
                                           feedwaterP, feedwaterT, feedwaterH},
                                          uncertainty, formulation, units, keywords);
    });
}

void AddPerformanceTestFunction(py::module_& module)
{
    // none(name) is a parameter with a default of None, so an argument that is not given is
    // skipped when binding.
    const auto none = [](const char* name) { return py::arg(name) = py::none(); };
    const auto input = [&](std::size_t k) { return none(kTestParameters[k].key.data()); };
    const auto electric = [&](std::size_t k) { return none(kElectricInputs[k].key.data()); };
    // p1, t1 and p2 are positional-only for pybind11, for the same reason as the pressure in
    // state(); everything after them is keyword-only.
    module.def("performance_test", &PerformanceTest, input(kTestP1), input(kTestT1), input(kTestP2), py::pos_only(),
               py::kw_only(), input(kTestT2), input(kTestH2), input(kTestX2), input(kTestFlow), input(kTestPower),
               input(kTestH1), input(kTestX1),
               electric(kEtaMechanicalInput), electric(kEtaGeneratorInput), electric(kElectricPowerInput),
               electric(kFeedwaterPInput), electric(kFeedwaterTInput), electric(kFeedwaterHInput), none("uncertainty"),
               py::arg(kFormulationParameter) = std::string(kDefaultFormulation), none(kUnitsParameter),
               none(kUnitParameter), none(kAtmosphereParameter),
               R"(The isentropic efficiency from a performance test's readings, as quorix-cli
turbine with --t2, --h2, --x2, or --flow with a power instead of --efis:
eta = (h1 - h2)/(h1 - h2s), h2 from the measured outlet (t2_C only above the
saturation temperature of p2), or from the flow with the shaft power
(power_kW) or the terminals' (electric_power_kW, through eta_mechanical and
eta_generator); then the case forward with it. An outlet reading takes at
most one of the flow and the power (per kg/s without either). Returns a
TurbineResult whose as_dict() has "efis", the solved efficiency, and
"efis_solved": True; raises a QuorixError subclass with quorix-cli's
message, for an efficiency outside (0, 1] too.

The inlet is given by t1_C, or instead by keyword by its enthalpy h1_kJ_kg
or its quality x1 (a wet or throttled inlet, another turbine's outlet).

uncertainty ({READING: standard uncertainty}, READING one of p1, the inlet's
t1, h1 or x1 (as it is given), p2, the outlet's t2, h2 or x2, flow and power,
in the call's units) adds the
efficiency's standard and expanded (k = 2) uncertainty and each reading's
contribution under as_dict()["uncertainty"]["efis"]. units, unit and p_atm
as for turbine(); the inputs are named in them by keyword (t2_F, p1_psia).)");
}

// ---- quorix.state ----

// The state's inputs, in the order of the parameters: the pressure, then
// the library's modes (steam::kModeSlots).
constexpr std::size_t kStateInputCount = 1 + steam::kModeSlots.size();

// When no quantity has the slot, the throw makes the constant evaluation of kStateInputs fail, so
// the module does not compile.
constexpr InputParameter InputOfSlot(std::size_t slot)
{
    for (const StateQuantity& quantity : kStateQuantities)
        if (quantity.slot == slot)
            return {quantity.key, quantity.quantity};
    throw std::logic_error("no quantity in the slot");
}

// The pressure comes first, then one input for each mode slot, in the order of steam::kModeSlots.
constexpr std::array<InputParameter, kStateInputCount> kStateInputs = [] {
    std::array<InputParameter, kStateInputCount> inputs{InputOfSlot(steam::TSteamState::ip)};
    for (std::size_t k = 1; k < kStateInputCount; ++k)
        inputs[k] = InputOfSlot(steam::kModeSlots[k - 1].slot);
    return inputs;
}();

const char* StateInputKey(std::size_t k) { return kStateInputs[k].key.data(); }

StateResult StateInUnits(const std::array<py::object, kStateInputCount>& bound, const std::string& formulation,
                         const UnitSystem& units, const py::kwargs& keywords)
{
    // The formulation is parsed before any input is read, so a bad formulation fails first.
    const Formulation chosen = ParseFormulation(formulation);
    InputBinder inputs("state", kStateInputs, units);
    // bound[k] is the argument that pybind11 bound under StateInputKey(k).
    if (!bound[0].is_none())
        inputs.BindAt(0, bound[0].ptr());
    // The keyword-only inputs that pybind11 bound by their names without units.
    for (std::size_t k = 1; k < kStateInputCount; ++k)
        if (!bound[k].is_none())
            inputs.Bind(kStateInputs[k].key, bound[k].ptr());
    for (const auto& [name, value] : keywords)
        inputs.Bind(name.ptr(), value.ptr());
    // The pressure is required.
    inputs.Require(1);
    // which records the one mode input given; it is used only when count is 1.
    std::size_t count = 0, which = 0;
    for (std::size_t k = 1; k < kStateInputCount; ++k)
        if (inputs[k] != nullptr) {
            ++count;
            which = k;
        }
    // For example, t_C together with h_kJ_kg, or none of the four, raises a TypeError that names
    // them all.
    if (count != 1)
        throw py::type_error("give exactly one of " + inputs.Names(1, kStateInputCount));
    const double p = units.ToBase(Quantity::Pressure, NumberArgument(inputs[0], inputs.Name(0)));
    // kStateInputs[which] belongs to kModeSlots[which - 1], which gives the mode passed below.
    const double value = units.ToBase(kStateInputs[which].quantity, NumberArgument(inputs[which], inputs.Name(which)));
    const DefaultFloatingPointControl control;
    // Both numbers go through FiniteNumber before the state is calculated.
    return {RunState(steam::kModeSlots[which - 1].mode, FiniteNumber(p), FiniteNumber(value), chosen, units), units};
}

StateResult State(const py::object& p_bar, const py::object& t_C, const py::object& h_kJ_kg,
                  const py::object& s_kJ_kgK, const py::object& x, const std::string& formulation,
                  const py::object& unitsArgument, const py::object& unitArgument,
                  const py::object& atmosphereArgument, const py::kwargs& keywords)
{
    const UnitSystem units = UnitsArguments(unitsArgument.ptr(), unitArgument.ptr(), atmosphereArgument.ptr());
    // As in performance_test(), the units are read outside the translation and the inputs inside
    // it.
    return WithFailuresTranslated(units, [&] {
        return StateInUnits({p_bar, t_C, h_kJ_kg, s_kJ_kgK, x}, formulation, units, keywords);
    });
}

void AddStateFunction(py::module_& module)
{
    // The pressure is positional for pybind11, so that it can be named in
    // the units by keyword (p_psia), as the other inputs are, in **kwargs.
    module.def("state", &State, py::arg(StateInputKey(0)) = py::none(), py::pos_only(), py::kw_only(),
               py::arg(StateInputKey(1)) = py::none(), py::arg(StateInputKey(2)) = py::none(),
               py::arg(StateInputKey(3)) = py::none(), py::arg(StateInputKey(4)) = py::none(),
               py::arg(kFormulationParameter) = std::string(kDefaultFormulation),
               py::arg(kUnitsParameter) = py::none(), py::arg(kUnitParameter) = py::none(),
               py::arg(kAtmosphereParameter) = py::none(),
               R"(A state of water from its pressure (bar) and exactly one of the
temperature (°C), the enthalpy (kJ/kg), the entropy (kJ/(kg K)) or the quality,
with the formulation '1969' or 'IF97', as quorix-cli state. Returns a State;
raises a QuorixError subclass with quorix-cli's message.

units ('bar', 'si' or 'us') and unit ({QUANTITY: UNIT}, QUANTITY one of p, t,
h, s, v, flow and power, each over the preset) are quorix-cli's --units and
--unit QUANTITY=UNIT: the inputs are read in them and named in them (p_psia,
t_F, h_Btu_lb, s_Btu_lbR with units='us'; the pressure also by position), and
as_dict() and the messages are in them; p_atm is --p-atm, the atmosphere of
gauge pressures.)");
}

}  // namespace

}  // namespace quorix::python

// The error and result classes are registered before the functions, so that pybind11 can name the
// result types in the functions' signatures.
PYBIND11_MODULE(quorix, module)
{
    using namespace quorix;
    using namespace quorix::python;
    module.doc() =
        "Steady-state performance of an adiabatic steam turbine, and states of water: the "
        "calculation of quorix-cli, with its keys, columns and messages.";
    // The version is the same constant that quorix-cli uses.
    module.attr("__version__") = std::string(kVersion);
    // Like quorix-cli, the library's diagnostic lines go to the standard
    // error, so that a program's own output stays clean: Python's, so that
    // a script can capture them.
    steam::SetDiagnosticSink(&WriteToPythonStderr);
    // Messages in the locale's language, as quorix-cli writes them.
    SetLanguage(LanguageOfEnvironment());
    // The functions come after the classes; turbine() is added by hand, the others through
    // module.def.
    AddErrorClasses(module);
    AddResultClasses(module);
    AddTurbineFunction(module);
    AddStateFunction(module);
    AddPerformanceTestFunction(module);
    AddSolveFunction(module);
    AddExpansionFunction(module);
    AddOffDesignFunctions(module);
    module.def(
        "set_language",
        [](std::string_view code) {
            // An unknown code raises a ValueError with the same message the command gives.
            const std::optional<Language> language = ParseLanguage(code);
            if (!language)
                throw py::value_error(UnknownLanguageMessage(code));
            SetLanguage(*language);
        },
        py::arg("code"),
        R"(The language of messages and region names: 'pt' (Portuguese) or 'en' (English),
in any case or as a locale's name ('en_US', 'pt_BR.UTF-8'). By default the locale's, as for quorix-cli: English when it starts with 'en'.)");

    // The table function is added last, after set_language.
    AddTableFunction(module);
}
