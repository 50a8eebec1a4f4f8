// The Python module quorix: the turbine, a state of water and tables of
// turbine cases, calculated on quorix-cli's own path (its library), with
// its keys, columns and messages.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/calc/formulation.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/caseworkers.h"
#include "app/core/cases/statecase.h"
#include "app/core/cases/statefigures.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/cases/turbinecsv.h"
#include "app/core/output/formats.h"
#include "app/core/text/language.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "app/core/units/unitsoption.h"
#include "app/core/units/unitsystem.h"
#include "fpcontrol.h"
#include "if97/if97.h"
#include "steam/diagnostics.h"
#include "steam/faults.h"
#include "steam/fpfault.h"
#include "turbinetable.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace quorix::python {

namespace {

// Python objects that the module keeps for the life of the process: one may
// be needed while the interpreter tears the module down.
struct Kept {
    py::handle base;
    std::array<py::handle, kFailureKinds> classOfKind;  // by FailureKind
    py::handle jsonLoads;
};
Kept kept;

// ---- Errors ----

py::handle NewErrorClass(py::module_& module, const char* name, py::handle base, const char* doc)
{
    const std::string qualified = std::string("quorix.") + name;
    PyObject* type = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, base.ptr(), nullptr);
    if (type == nullptr)
        throw py::error_already_set();
    module.add_object(name, type);
    return type;
}

// The product's failures as the module's exceptions, their messages in the
// units; anything else passes on to pybind11's own translation.
void TranslateFailure(std::exception_ptr error, const UnitSystem& units = {})
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const std::optional<CaseFailure> failure = ClassifyFailure(e, units);
        if (!failure)
            throw;
        // The text that quorix-cli prints for the same failure, in its units.
        PyErr_SetString(kept.classOfKind[static_cast<std::size_t>(failure->kind)].ptr(), failure->message.c_str());
    }
}

// The Python error of an exception, as pybind11 sets it for the functions
// that it calls.
void SetPythonError(std::exception_ptr error, const UnitSystem& units = {})
{
    try {
        TranslateFailure(error, units);
        return;
    } catch (...) {
    }
    try {
        std::rethrow_exception(error);
    } catch (py::error_already_set& e) {
        e.restore();
    } catch (const py::builtin_exception& e) {
        e.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "unknown C++ exception");
    }
}

// The module's exceptions, each QuorixError's, and the kinds of failure that each stands for.
struct ErrorClass {
    const char* name;
    const char* doc;
    std::array<std::optional<FailureKind>, 2> kinds;
};

constexpr ErrorClass kErrorClasses[] = {
    {"PressureOutOfRangeError", "A pressure outside the admitted range.", {FailureKind::PressureOutOfRange}},
    {"FloatingPointFaultError",
     "An invalid operation, a division by zero or an overflow inside the calculation.",
     {FailureKind::FloatingPointFault}},
    {"OutsideValidityError",
     "A state outside the range of validity of IAPWS-IF97 (formulation 'IF97' only).",
     {FailureKind::OutsideValidity}},
    {"NotConvergedError", "A solve that stopped without reaching its result.", {FailureKind::NotConverged}},
    {"RedundantSystemError", "A linear system of the solve with a row of zeros.", {FailureKind::RedundantSystem}},
    {"InputRefusedError",
     "Inputs refused before the calculation: a non-finite number, an outlet pressure not "
     "below the inlet's, a temperature outside the admitted range, a quality outside 0 to 1, "
     "a case of a table without exactly one of flow and power.",
     {FailureKind::MalformedInput, FailureKind::RefusedInput}},
};

void AddErrorClasses(py::module_& module)
{
    kept.base = NewErrorClass(module, "QuorixError", PyExc_ValueError,
                              "A calculation that quorix refuses or cannot finish; its message is "
                              "the one quorix-cli prints.");
    for (const ErrorClass& error : kErrorClasses) {
        const py::handle type = NewErrorClass(module, error.name, kept.base, error.doc);
        for (const std::optional<FailureKind> kind : error.kinds)
            if (kind)
                kept.classOfKind[static_cast<std::size_t>(*kind)] = type;
    }
    py::register_exception_translator([](std::exception_ptr error) { TranslateFailure(error); });
}

// ---- Arguments ----

// Parameters are named as the batch's columns and the reports' keys.
const char* ColumnName(std::size_t column) { return kCaseColumnNames[column].data(); }
const char* const kFormulationParameter = kFormulationKey.data();
const std::string kDefaultFormulation(FormulationName(Formulation::Kkh1969));

constexpr std::string_view KeyOfSlot(std::size_t slot)
{
    for (const StateQuantity& quantity : kStateQuantities)
        if (quantity.slot == slot)
            return quantity.key;
    return {};
}

Formulation ParseFormulation(const std::string& name)
{
    if (const std::optional<Formulation> formulation = FormulationNamed(name))
        return *formulation;
    std::string names;
    for (const FormulationEntry& entry : kFormulations)
        names.append(names.empty() ? "'" : " or '").append(entry.name).append("'");
    throw py::value_error("formulation must be " + names + " (in any case), not '" + name + "'");
}

// ---- Units ----

constexpr const char* kUnitsParameter = "units";
constexpr const char* kUnitParameter = "unit";

std::string_view StrArgument(py::handle value, std::string_view what)
{
    Py_ssize_t size = 0;
    const char* text = PyUnicode_Check(value.ptr()) ? PyUnicode_AsUTF8AndSize(value.ptr(), &size) : nullptr;
    if (text == nullptr) {
        PyErr_Clear();
        throw py::type_error(std::string(what) + " must be a str, not " + Py_TYPE(value.ptr())->tp_name);
    }
    return {text, static_cast<std::size_t>(size)};
}

std::string AsGiven(std::string_view text) { return std::string(text); }

constexpr UnitOptionStyle kUnitOptionStyle = {kUnitParameter, "QUANTITY: UNIT", &AsGiven};

// The units that units= (a preset) and unit= ({QUANTITY: UNIT}, each after
// the preset) name, as quorix-cli's --units and --unit QUANTITY=UNIT do;
// None or absent for neither.
UnitSystem UnitsArguments(PyObject* preset, PyObject* chosen)
{
    try {
        UnitsOptionParser parser(kUnitOptionStyle);
        if (preset != nullptr && preset != Py_None)
            parser.ChoosePreset(StrArgument(preset, kUnitsParameter));
        if (chosen == nullptr || chosen == Py_None)
            return parser.Units();
        if (!PyDict_Check(chosen))
            throw py::type_error(std::string(kUnitParameter) + " must be a dict of QUANTITY: UNIT, not " +
                                 Py_TYPE(chosen)->tp_name);
        for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(chosen)) {
            const std::string_view name = StrArgument(key, "a quantity of unit");
            const UnitQuantityName& quantity = parser.ChooseQuantity(name, name);
            parser.ChooseUnit(quantity, StrArgument(value, "a unit of unit"));
        }
        return parser.Units();
    } catch (const UnitsOptionError& e) {
        throw py::value_error(e.what());
    }
}

// "p1_psia, t1_F, ... and power_hp" of the names in the units.
std::string NamesInUnits(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ").append(names[i]);
    return text;
}

// An input named by keyword under another name than its one in the units.
[[noreturn]] void RefuseKeyword(std::string_view function, std::string_view name,
                                const std::vector<std::string>& names, bool otherUnits)
{
    std::string message = std::string(function) + "() got an unexpected keyword argument '" + std::string(name) + "'";
    if (otherUnits)
        message += " (in these units the inputs are " + NamesInUnits(names) + ")";
    throw py::type_error(message);
}

// Inputs that pybind11 leaves in **kwargs (the names in the units), each
// moved to its place among the positional ones; any other name refused.
void TakeNamedInputs(std::string_view function, const py::kwargs& keywords, const std::vector<std::string>& names,
                     std::vector<py::object>& inputs, bool otherUnits)
{
    for (const auto& [key, value] : keywords) {
        const std::string name = py::str(key);
        const auto at = std::ranges::find(names, name);
        if (at == names.end())
            RefuseKeyword(function, name, names, otherUnits);
        py::object& input = inputs[static_cast<std::size_t>(at - names.begin())];
        if (!input.is_none())
            throw py::type_error(std::string(function) + "() got multiple values for argument '" + name + "'");
        input = py::reinterpret_borrow<py::object>(value);
    }
}

// ---- Results ----

// A result and the units that its as_dict() is in; its attributes are in
// the units that their names carry, whatever those are.
struct StateResult {
    StateFigures figures;
    UnitSystem units;
};

struct TurbineResultInUnits {
    TurbineRun run;
    UnitSystem units;
};

// The region codes, which the json report writes as integers; its other
// numbers can be whole too ("p_bar":80) and are floats all the same.
void RegionsAsIntegers(const py::dict& dict)
{
    for (const auto& [key, value] : dict) {
        if (py::isinstance<py::dict>(value))
            RegionsAsIntegers(py::reinterpret_borrow<py::dict>(value));
        else if (py::str(key).equal(py::str(kRegionKey.data())) ||
                 py::str(key).equal(py::str(kIf97RegionKey.data())))
            dict[key] = py::int_(py::reinterpret_borrow<py::object>(value));
    }
}

// The json report read by Python's json module: the same keys in the same
// order, the same numbers (its shortest texts read back to the same
// doubles), None where it writes null.
py::dict JsonDict(const std::ostringstream& report)
{
    const py::object floats = py::type::of(py::float_());
    const auto dict = kept.jsonLoads(report.str(), "parse_int"_a = floats).cast<py::dict>();
    RegionsAsIntegers(dict);
    return dict;
}

py::dict StateDict(const StateResult& state)
{
    std::ostringstream report;
    WriteStateReport(report, OutputFormat::Json, state.figures, state.units);
    return JsonDict(report);
}

py::dict TurbineDict(const TurbineResultInUnits& turbine)
{
    std::ostringstream report;
    WriteTurbineReport(report, OutputFormat::Json, CaseTexts{}, turbine.run, turbine.units);
    return JsonDict(report);
}

std::string ShortestText(double value)
{
    std::string text;
    AppendShortestNumber(text, value);
    return text;
}

void AppendReprMember(std::string& text, std::string_view key, std::string_view value)
{
    if (text.back() != '(')
        text.append(", ");
    text.append(key).append("=").append(value);
}

std::string QuotedName(Formulation formulation)
{
    return "'" + std::string(FormulationName(formulation)) + "'";
}

std::string StateRepr(const StateResult& result)
{
    const StateFigures& state = result.figures;
    std::string text = "State(";
    for (const StateQuantity& quantity : kStateQuantities)
        AppendReprMember(text, quantity.key, ShortestText(state.*quantity.member));
    AppendReprMember(text, kRegionKey, std::to_string(state.region));
    AppendReprMember(text, kFormulationKey, QuotedName(state.formulation));
    return text + ")";
}

std::string TurbineRepr(const TurbineResultInUnits& turbine)
{
    const TurbineRun& run = turbine.run;
    std::string text = "TurbineResult(";
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        AppendReprMember(text, quantity.key, ShortestText(run.result.*quantity.member));
    AppendReprMember(text, kFormulationKey, QuotedName(run.result.formulation));
    return text + ")";
}

void AddResultClasses(py::module_& module)
{
    py::class_<StateResult> state(module, "State",
                                   "A state of water in bar, °C, m3/kg, kJ/kg and kJ/(kg K), as "
                                   "quorix-cli state --format json gives it.");
    for (const StateQuantity& quantity : kStateQuantities) {
        const auto member = quantity.member;
        state.def_property_readonly(
            quantity.key.data(), [member](const StateResult& state) { return state.figures.*member; },
            WithUnit(quantity.label, quantity.quantity).c_str());
    }
    state.def_property_readonly(
        kRegionKey.data(), [](const StateResult& state) { return state.figures.region; },
        "Region code: 1 compressed liquid, 2 wet mixture, 3 superheated vapour, 4 supercritical.");
    state.def_property_readonly(
        kRegionNameKey.data(),
        [](const StateResult& state) { return std::string(RegionName(state.figures.region)); },
        "The region's name, as the reports write it.");
    state.def_property_readonly(
        kIf97RegionKey.data(),
        [](const StateResult& state) -> std::optional<int> {
            const StateFigures& figures = state.figures;
            if (figures.formulation != Formulation::If97)
                return std::nullopt;
            return figures.if97Region;
        },
        "The IAPWS-IF97 region (1 to 5) with that formulation; None with the 1969 one, whose "
        "reports have no such key.");
    state.def_property_readonly(
        kFormulationParameter,
        [](const StateResult& state) { return std::string(FormulationName(state.figures.formulation)); },
        "The formulation that calculated the state: '1969' or 'IF97'.");
    state.def("as_dict", &StateDict,
              "The state as quorix-cli state --format json writes it, as a dict: the same keys "
              "and numbers, None where it writes null; in the call's units, as with --units.");
    state.def("__repr__", &StateRepr);

    py::class_<TurbineResultInUnits> turbine(module, "TurbineResult",
                                   "The turbine's three states and its figures, as quorix-cli "
                                   "turbine --format json gives them.");
    for (std::size_t k = 0; k < kTurbineStates.size(); ++k) {
        const TurbineState& which = kTurbineStates[k];
        turbine.def_property_readonly(
            which.key.data(),
            [k](const TurbineResultInUnits& turbine) {
                return StateResult{TurbineStateFigures(turbine.run.result, kTurbineStates[k]), turbine.units};
            },
            std::string(Text(which.title)).c_str());
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities) {
        const auto member = quantity.member;
        turbine.def_property_readonly(
            quantity.key.data(), [member](const TurbineResultInUnits& turbine) { return turbine.run.result.*member; },
            WithUnit(quantity.label, quantity.quantity).c_str());
    }
    turbine.def_property_readonly(
        kFormulationParameter,
        [](const TurbineResultInUnits& turbine) { return std::string(FormulationName(turbine.run.result.formulation)); },
        "The formulation that calculated the turbine: '1969' or 'IF97'.");
    turbine.def("as_dict", &TurbineDict,
                "The result as quorix-cli turbine --format json writes it, as a nested dict: the "
                "same keys and numbers, None where it writes null; in the call's units, as with "
                "--units.");
    turbine.def("__repr__", &TurbineRepr);
}

// ---- quorix.turbine ----

// quorix.turbine takes CPython's fast calling convention itself: pybind11's
// dispatcher makes a string of each parameter's name to look up keywords
// and fills a dict on every call, which cost about 6,000 instructions a call.
constexpr std::size_t kTurbineParameters = kCaseColumnNames.size() + 1;  // that may be positional
constexpr std::size_t kRequiredTurbineParameters = kFlowColumn;
constexpr std::size_t kFormulationArgument = kTurbineParameters - 1;
constexpr std::size_t kUnitsArgument = kTurbineParameters;
constexpr std::size_t kUnitArgument = kTurbineParameters + 1;
constexpr std::size_t kTurbineArguments = kTurbineParameters + 2;
std::array<PyObject*, kTurbineArguments> turbineParameterNames;  // interned at import

std::string_view TurbineParameter(std::size_t k)
{
    if (k < kCaseColumnNames.size())
        return kCaseColumnNames[k];
    return k == kFormulationArgument ? kFormulationParameter : k == kUnitsArgument ? kUnitsParameter : kUnitParameter;
}

std::size_t TurbineParameterNamed(PyObject* name)
{
    for (std::size_t k = 0; k < kTurbineArguments; ++k)
        if (name == turbineParameterNames[k])
            return k;
    for (std::size_t k = 0; k < kTurbineArguments; ++k)
        if (PyUnicode_Compare(name, turbineParameterNames[k]) == 0)
            return k;
    return kTurbineArguments;
}

// The input columns' names in the units.
std::vector<std::string> CaseNamesIn(const CaseUnits& units)
{
    std::vector<std::string> names;
    for (std::size_t column = 0; column < kCaseColumnNames.size(); ++column)
        names.push_back(CaseColumnName(column, units));
    return names;
}

struct TurbineCall {
    std::array<PyObject*, kTurbineArguments> given{};  // in parameter order, nullptr for one not given
    UnitSystem units;
    std::vector<std::string> names;  // of the inputs, in the units
};

// An input's name in the call's units (its parameter's without units).
std::string_view InputName(const TurbineCall& call, std::size_t k)
{
    return call.names.empty() ? TurbineParameter(k) : std::string_view(call.names[k]);
}

// The inputs named by keyword take their names in the units (p1_psia with
// units="us"), as the batch's columns do.
TurbineCall TurbineArguments(PyObject* const* args, Py_ssize_t count, PyObject* keywords)
{
    TurbineCall call;
    auto& given = call.given;
    if (count > static_cast<Py_ssize_t>(kTurbineParameters))
        throw py::type_error("turbine() takes at most " + std::to_string(kTurbineParameters) +
                             " arguments (" + std::to_string(count) + " given)");
    std::copy(args, args + count, given.begin());
    const Py_ssize_t keywordCount = keywords != nullptr ? PyTuple_GET_SIZE(keywords) : 0;
    std::array<std::size_t, kTurbineArguments * 2> slots{};  // of each keyword; more are refused below
    bool unknown = false;
    for (Py_ssize_t k = 0; k < keywordCount; ++k) {
        PyObject* name = PyTuple_GET_ITEM(keywords, k);
        const std::size_t slot = TurbineParameterNamed(name);
        if (static_cast<std::size_t>(k) < slots.size())
            slots[static_cast<std::size_t>(k)] = slot;
        if (slot == kTurbineArguments) {
            unknown = true;
            continue;
        }
        if (given[slot] != nullptr)
            throw py::type_error("turbine() got multiple values for argument '" +
                                 std::string(TurbineParameter(slot)) + "'");
        given[slot] = args[count + k];
    }
    call.units = UnitsArguments(given[kUnitsArgument], given[kUnitArgument]);
    const CaseUnits units = CaseUnitsOf(call.units);
    const bool otherUnits = units != CaseUnitsOf({});
    if (otherUnits) {
        // Again, with the inputs' names in the units.
        call.names = CaseNamesIn(units);
        std::fill(given.begin() + count, given.begin() + kCaseColumnNames.size(), nullptr);
        for (Py_ssize_t k = 0; k < keywordCount; ++k) {
            const std::size_t slot = static_cast<std::size_t>(k) < slots.size() ? slots[static_cast<std::size_t>(k)] : kTurbineArguments;
            if (slot >= kCaseColumnNames.size() && slot != kTurbineArguments)
                continue;
            const std::string name = py::str(PyTuple_GET_ITEM(keywords, k));
            const auto at = std::ranges::find(call.names, name);
            if (at == call.names.end())
                RefuseKeyword("turbine", name, call.names, true);
            const auto column = static_cast<std::size_t>(at - call.names.begin());
            if (given[column] != nullptr)
                throw py::type_error("turbine() got multiple values for argument '" + name + "'");
            given[column] = args[count + k];
        }
    } else if (unknown) {
        for (Py_ssize_t k = 0; k < keywordCount; ++k)
            if (TurbineParameterNamed(PyTuple_GET_ITEM(keywords, k)) == kTurbineArguments)
                RefuseKeyword("turbine", std::string(py::str(PyTuple_GET_ITEM(keywords, k))), {}, false);
    }
    for (std::size_t k = 0; k < kRequiredTurbineParameters; ++k)
        if (given[k] == nullptr)
            throw py::type_error("turbine() missing required argument '" + std::string(InputName(call, k)) + "'");
    return call;
}

double NumberArgument(PyObject* value, std::string_view parameter)
{
    if (PyFloat_CheckExact(value))
        return PyFloat_AS_DOUBLE(value);
    const double number = PyFloat_AsDouble(value);
    if (number == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        throw py::type_error(std::string(parameter) + " must be a number, not " +
                             Py_TYPE(value)->tp_name);
    }
    return number;
}

bool Given(PyObject* value) { return value != nullptr && value != Py_None; }

Formulation FormulationArgument(PyObject* value)
{
    if (value == nullptr)
        return Formulation::Kkh1969;
    Py_ssize_t size = 0;
    const char* text = PyUnicode_Check(value) ? PyUnicode_AsUTF8AndSize(value, &size) : nullptr;
    if (text == nullptr) {
        PyErr_Clear();
        throw py::type_error(std::string(kFormulationParameter) + " must be a str, not " +
                             Py_TYPE(value)->tp_name);
    }
    return ParseFormulation(std::string(text, static_cast<std::size_t>(size)));
}

PyObject* Turbine(PyObject*, PyObject* const* args, Py_ssize_t count, PyObject* keywords)
{
    UnitSystem units;
    try {
        const TurbineCall call = TurbineArguments(args, count, keywords);
        const auto& given = call.given;
        units = call.units;
        const Formulation formulation = FormulationArgument(given[kFormulationArgument]);
        double inputs[kRequiredTurbineParameters];
        for (std::size_t k = 0; k < kRequiredTurbineParameters; ++k)
            inputs[k] = units.ToBase(kCaseColumnQuantities[k], NumberArgument(given[k], InputName(call, k)));
        const bool powerGiven = Given(given[kPowerColumn]);
        if (Given(given[kFlowColumn]) == powerGiven)
            throw py::type_error("give exactly one of " + std::string(InputName(call, kFlowColumn)) + " and " +
                                 std::string(InputName(call, kPowerColumn)));
        const std::size_t flowOrPower = powerGiven ? kPowerColumn : kFlowColumn;
        const double value = units.ToBase(kCaseColumnQuantities[flowOrPower],
                                          NumberArgument(given[flowOrPower], InputName(call, flowOrPower)));
        TurbineRun run;
        {
            const DefaultFloatingPointControl control;
            run = RunTurbineNumbers(inputs[kP1Column], inputs[kT1Column],
                                    inputs[kP2Column], inputs[kEfisColumn], value,
                                    powerGiven, formulation);
        }
        return py::cast(TurbineResultInUnits{std::move(run), units}).release().ptr();
    } catch (...) {
        SetPythonError(std::current_exception(), units);
        return nullptr;
    }
}

void AddTurbineFunction(py::module_& module)
{
    std::string signature = "turbine(";
    for (std::size_t k = 0; k < kTurbineArguments; ++k) {
        const std::string name(TurbineParameter(k));
        turbineParameterNames[k] = PyUnicode_InternFromString(name.c_str());
        if (turbineParameterNames[k] == nullptr)
            throw py::error_already_set();
        signature.append(k == 0 ? "" : ", ").append(k == kUnitsArgument ? "*, " : "").append(name);
        if (k == kFormulationArgument)
            signature.append("='").append(kDefaultFormulation).append("'");
        else if (k >= kRequiredTurbineParameters)
            signature.append("=None");
    }
    // CPython keeps a pointer to the definition and its text.
    static const std::string doc = signature + ", **kwargs)\n--\n" + R"(
The turbine from its inlet (p1_bar, t1_C), outlet pressure p2_bar and
isentropic efficiency efis, with exactly one of the steam flow (kg/s) and the
power (kW), with the formulation '1969' or 'IF97'. As quorix-cli turbine: an
inlet above 190 bar or 1300 °C is calculated at that limit, and the outlet
pressure must be below the inlet's. Returns a TurbineResult; raises a
QuorixError subclass with quorix-cli's message.

units ('bar', 'si' or 'us') and unit ({QUANTITY: UNIT}, QUANTITY one of p, t,
h, s, v, flow and power, each over the preset) are quorix-cli's --units and
--unit QUANTITY=UNIT: the inputs are read in them and named in them when given
by keyword, as the batch's columns (p1_psia, t1_F, flow_lb_h, power_hp with
units='us'; by position as ever), and as_dict() and the messages are in them.
The result's attributes stay in the units that their names carry.)";
    static PyMethodDef definition = {
        "turbine", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&Turbine)),
        METH_FASTCALL | METH_KEYWORDS, doc.c_str()};
    const auto function = py::reinterpret_steal<py::object>(
        PyCFunction_NewEx(&definition, nullptr, module.attr("__name__").ptr()));
    if (!function)
        throw py::error_already_set();
    module.add_object("turbine", function);
}

// ---- quorix.state ----

// The state's inputs, in the order of the parameters: the pressure, then
// the library's modes (steam::kModeSlots).
constexpr std::size_t kStateInputs = 1 + steam::kModeSlots.size();

std::size_t StateInputSlot(std::size_t k)
{
    return k == 0 ? static_cast<std::size_t>(steam::TSteamState::ip) : steam::kModeSlots[k - 1].slot;
}

Quantity QuantityOfSlot(std::size_t slot)
{
    for (const StateQuantity& quantity : kStateQuantities)
        if (quantity.slot == slot)
            return quantity.quantity;
    return Quantity::Ratio;
}

StateResult StateInUnits(const std::vector<py::object>& bound, const std::string& formulation,
                         const UnitSystem& units, const py::kwargs& keywords)
{
    const Formulation chosen = ParseFormulation(formulation);
    std::vector<std::string> names;
    bool otherUnits = false;
    for (std::size_t k = 0; k < kStateInputs; ++k) {
        const std::size_t slot = StateInputSlot(k);
        names.push_back(UnitKey(KeyOfSlot(slot), units[QuantityOfSlot(slot)]));
        otherUnits = otherUnits || names.back() != KeyOfSlot(slot);
    }
    // The keyword-only inputs that pybind11 bound by their names without units.
    for (std::size_t k = 1; k < kStateInputs; ++k)
        if (!bound[k].is_none() && names[k] != KeyOfSlot(StateInputSlot(k)))
            RefuseKeyword("state", KeyOfSlot(StateInputSlot(k)), names, true);
    std::vector<py::object> inputs = bound;
    TakeNamedInputs("state", keywords, names, inputs, otherUnits);
    if (inputs[0].is_none())
        throw py::type_error("state() missing required argument '" + names[0] + "'");
    std::size_t count = 0, which = 0;
    for (std::size_t k = 1; k < kStateInputs; ++k)
        if (!inputs[k].is_none()) {
            ++count;
            which = k;
        }
    if (count != 1) {
        std::vector<std::string> modes(names.begin() + 1, names.end());
        throw py::type_error("give exactly one of " + NamesInUnits(modes));
    }
    const double p = units.ToBase(Quantity::Pressure, NumberArgument(inputs[0].ptr(), names[0]));
    const double value = units.ToBase(QuantityOfSlot(StateInputSlot(which)),
                                      NumberArgument(inputs[which].ptr(), names[which]));
    const DefaultFloatingPointControl control;
    return {RunState(steam::kModeSlots[which - 1].mode, FiniteNumber(p), FiniteNumber(value), chosen), units};
}

StateResult State(const py::object& p_bar, const py::object& t_C, const py::object& h_kJ_kg,
                  const py::object& s_kJ_kgK, const py::object& x, const std::string& formulation,
                  const py::object& unitsArgument, const py::object& unitArgument, const py::kwargs& keywords)
{
    const UnitSystem units = UnitsArguments(unitsArgument.ptr(), unitArgument.ptr());
    try {
        return StateInUnits({p_bar, t_C, h_kJ_kg, s_kJ_kgK, x}, formulation, units, keywords);
    } catch (const py::error_already_set&) {
        throw;
    } catch (const py::builtin_exception&) {
        throw;
    } catch (...) {
        // Rethrows what is none of the calculation's failures.
        TranslateFailure(std::current_exception(), units);
        throw py::error_already_set();
    }
}

// ---- quorix.turbine_table ----

// Cases calculated between two looks for Ctrl+C, without the interpreter's lock.
constexpr std::size_t kCasesBetweenSignalChecks = 1 << 16;

enum class ColumnKind { Input, Number, Region, If97Region, Formulation, Error };

struct TableColumn {
    std::string name;
    ColumnKind kind;
    std::size_t index;  // among the inputs, the numbers, or the states
};

// The batch's output columns, from its header, and what each holds; the
// order of the kinds is that of the row writer's tables.
std::vector<TableColumn> TableLayout(Formulation formulation, const UnitSystem& units)
{
    std::vector<std::string> names;
    const std::string header = TurbineCsvHeader(formulation, CaseUnitsOf(units), units);
    std::size_t start = 0;
    for (std::size_t end; (end = header.find_first_of(",\n", start)) != std::string::npos;
         start = end + 1)
        names.push_back(header.substr(start, end - start));

    std::vector<TableColumn> layout;
    const auto add = [&](ColumnKind kind, std::size_t index) {
        layout.push_back({names.at(layout.size()), kind, index});
    };
    const auto nextIs = [&](std::string_view key) {
        return layout.size() < names.size() && names[layout.size()].ends_with(key);
    };
    for (std::size_t column = 0; column < kCaseColumnNames.size(); ++column)
        add(ColumnKind::Input, column);
    std::size_t number = 0;
    for (std::size_t s = 0; s < kTurbineStates.size(); ++s) {
        for (std::size_t q = 0; q < kStateQuantities.size(); ++q)
            add(ColumnKind::Number, number++);
        add(ColumnKind::Region, s);
        if (nextIs(kIf97RegionKey))
            add(ColumnKind::If97Region, s);
    }
    for (std::size_t q = 0; q < kTurbineQuantities.size(); ++q)
        add(ColumnKind::Number, number++);
    if (nextIs(kFormulationKey))
        add(ColumnKind::Formulation, 0);
    add(ColumnKind::Error, 0);
    if (layout.size() != names.size())
        throw std::logic_error("the batch has columns that turbine_table does not know");
    return layout;
}

// Numbers only: a bool, an integer or a float, or an array of them.
py::array NumberArray(const py::module_& numpy, const py::object& value, const std::string& name)
{
    const py::array array = numpy.attr("asarray")(value);
    const char kind = array.dtype().kind();
    if (kind != 'b' && kind != 'i' && kind != 'u' && kind != 'f')
        throw py::type_error(name +
                             " must be a number or an array of numbers, not of dtype " +
                             std::string(py::str(array.dtype())));
    return array;
}

py::dict TurbineTable(const py::object& p1_bar, const py::object& t1_C, const py::object& p2_bar,
                      const py::object& efis, const py::object& flow_kg_s,
                      const py::object& power_kW, const std::string& formulation,
                      std::optional<long long> threads, const py::object& unitsArgument,
                      const py::object& unitArgument, const py::kwargs& keywords)
{
    TableColumns columns;
    columns.units = UnitsArguments(unitsArgument.ptr(), unitArgument.ptr());
    const CaseUnits units = CaseUnitsOf(columns.units);
    const std::vector<std::string> names = CaseNamesIn(units);
    std::vector<py::object> bound = {p1_bar, t1_C, p2_bar, efis, flow_kg_s, power_kW};
    TakeNamedInputs("turbine_table", keywords, names, bound, units != CaseUnitsOf({}));
    for (std::size_t column = 0; column < kRequiredTurbineParameters; ++column)
        if (bound[column].is_none())
            throw py::type_error("turbine_table() missing required argument '" + names[column] + "'");
    columns.formulation = ParseFormulation(formulation);
    if (threads && (*threads < 1 || *threads > kMaxThreads))
        throw py::value_error("threads must be a whole number from 1 to " +
                              std::to_string(kMaxThreads));
    if (bound[kFlowColumn].is_none() && bound[kPowerColumn].is_none())
        throw py::type_error("give " + names[kFlowColumn] + ", " + names[kPowerColumn] +
                             ", or both with NaN where a case does not give one");
    const py::module_ numpy = py::module_::import("numpy");
    const py::float_ notGiven(std::numeric_limits<double>::quiet_NaN());
    for (std::size_t column : {kFlowColumn, kPowerColumn})
        if (bound[column].is_none())
            bound[column] = notGiven;
    py::list arrays;
    for (std::size_t column = 0; column < bound.size(); ++column)
        arrays.append(NumberArray(numpy, bound[column], names[column]));
    const py::tuple broadcast = numpy.attr("broadcast_arrays")(*arrays);
    const py::object shape = broadcast[0].attr("shape");

    // Flat copies of the inputs, which the table also echoes as given.
    std::vector<py::array_t<double>> inputs;
    std::vector<std::vector<double>> inWindowUnits(columns.inputs.size());  // of the converted columns
    for (std::size_t column = 0; column < columns.inputs.size(); ++column) {
        inputs.push_back(numpy.attr("array")(broadcast[column], "dtype"_a = "float64", "order"_a = "C")
                             .attr("reshape")(-1)
                             .cast<py::array_t<double>>());
        columns.inputs[column] = inputs.back().data();
        if (IsBaseUnit(units[column]))
            continue;
        std::vector<double>& converted = inWindowUnits[column];
        converted.assign(inputs.back().data(), inputs.back().data() + inputs.back().size());
        for (double& value : converted)
            value = ToBaseUnit(units[column], value);
        columns.inputs[column] = converted.data();
    }
    columns.count = static_cast<std::size_t>(inputs.front().size());
    const auto count = static_cast<py::ssize_t>(columns.count);
    const py::object object = py::module_::import("builtins").attr("object");

    const std::vector<TableColumn> layout = TableLayout(columns.formulation, columns.units);
    std::vector<py::array> results;  // one for each column of the layout
    for (const TableColumn& column : layout) {
        switch (column.kind) {
        case ColumnKind::Input: results.push_back(inputs[column.index]); break;
        case ColumnKind::Number: {
            py::array_t<double> numbers(count);
            columns.numbers[column.index] = numbers.mutable_data();
            results.push_back(numbers);
            break;
        }
        case ColumnKind::Region:
        case ColumnKind::If97Region: {
            py::array_t<std::int64_t> regions(count);
            (column.kind == ColumnKind::Region ? columns.regions : columns.if97Regions)[column.index] =
                regions.mutable_data();
            results.push_back(regions);
            break;
        }
        case ColumnKind::Formulation:
            results.push_back(
                numpy.attr("full")(count, FormulationName(columns.formulation), "dtype"_a = object));
            break;
        case ColumnKind::Error:
            results.push_back(numpy.attr("full")(count, "", "dtype"_a = object));
            break;
        }
    }
    py::array& errors = results.back();

    const unsigned threadCount = threads ? static_cast<unsigned>(*threads) : DefaultThreadCount();
    for (std::size_t first = 0; first < columns.count; first += kCasesBetweenSignalChecks) {
        const std::size_t last = std::min(first + kCasesBetweenSignalChecks, columns.count);
        std::vector<FailedCase> failures;
        {
            const py::gil_scoped_release release;
            failures = CalculateTable(columns, first, last, threadCount);
        }
        for (const FailedCase& failure : failures)
            errors[py::int_(failure.index)] = py::str(failure.message);
        if (PyErr_CheckSignals() != 0)
            throw py::error_already_set();
    }

    py::dict table;
    for (std::size_t k = 0; k < layout.size(); ++k)
        table[py::str(layout[k].name)] = results[k].attr("reshape")(shape);
    return table;
}

}  // namespace

}  // namespace quorix::python

PYBIND11_MODULE(quorix, module)
{
    using namespace quorix;
    using namespace quorix::python;
    module.doc() =
        "Steady-state performance of an adiabatic steam turbine, and states of water: the "
        "calculation of quorix-cli, with its keys, columns and messages.";
    // Like quorix-cli, the library's diagnostic lines go to the standard
    // error, so that a program's own output stays clean.
    steam::SetDiagnosticSink(&steam::WriteToStderr);
    kept.jsonLoads = py::object(py::module_::import("json").attr("loads")).release();
    // Messages in the locale's language, as quorix-cli writes them.
    SetLanguage(LanguageOfEnvironment());
    AddErrorClasses(module);
    AddResultClasses(module);
    AddTurbineFunction(module);

    // The pressure is positional for pybind11, so that it can be named in
    // the units by keyword (p_psia), as the other inputs are, in **kwargs.
    module.def("state", &State, py::arg(KeyOfSlot(steam::TSteamState::ip).data()) = py::none(), py::pos_only(),
               py::kw_only(),
               py::arg(KeyOfSlot(steam::kModeSlots[0].slot).data()) = py::none(),
               py::arg(KeyOfSlot(steam::kModeSlots[1].slot).data()) = py::none(),
               py::arg(KeyOfSlot(steam::kModeSlots[2].slot).data()) = py::none(),
               py::arg(KeyOfSlot(steam::kModeSlots[3].slot).data()) = py::none(),
               py::arg(kFormulationParameter) = kDefaultFormulation, py::arg(kUnitsParameter) = py::none(),
               py::arg(kUnitParameter) = py::none(),
               R"(A state of water from its pressure (bar) and exactly one of the
temperature (°C), the enthalpy (kJ/kg), the entropy (kJ/(kg K)) or the quality,
with the formulation '1969' or 'IF97', as quorix-cli state. Returns a State;
raises a QuorixError subclass with quorix-cli's message.

units ('bar', 'si' or 'us') and unit ({QUANTITY: UNIT}, QUANTITY one of p, t,
h, s, v, flow and power, each over the preset) are quorix-cli's --units and
--unit QUANTITY=UNIT: the inputs are read in them and named in them (p_psia,
t_F, h_Btu_lb, s_Btu_lbR with units='us'; the pressure also by position), and
as_dict() and the messages are in them.)");

    module.def(
        "set_language",
        [](std::string_view code) {
            const std::optional<Language> language = ParseLanguage(code);
            if (!language)
                throw py::value_error("unknown language '" + std::string(code) + "' (pt or en)");
            SetLanguage(*language);
        },
        py::arg("code"),
        R"(The language of messages and region names: 'pt' (Portuguese) or 'en' (English).
By default the locale's, as for quorix-cli: English when it starts with 'en'.)");

    // The inputs are positional for pybind11, so that they can be named in
    // the units by keyword (p1_psia), in **kwargs.
    module.def("turbine_table", &TurbineTable, py::arg(ColumnName(kP1Column)) = py::none(),
               py::arg(ColumnName(kT1Column)) = py::none(), py::arg(ColumnName(kP2Column)) = py::none(),
               py::arg(ColumnName(kEfisColumn)) = py::none(), py::arg(ColumnName(kFlowColumn)) = py::none(),
               py::arg(ColumnName(kPowerColumn)) = py::none(), py::pos_only(),
               py::arg(kFormulationParameter) = kDefaultFormulation, py::arg("threads") = py::none(),
               py::kw_only(), py::arg(kUnitsParameter) = py::none(), py::arg(kUnitParameter) = py::none(),
               R"(Many turbine cases at once, as quorix-cli batch calculates them, bit for bit.

The inputs are numbers or arrays of numbers, broadcast together. Give the flow
(kg/s), the power (kW), or both with NaN where a case does not give one (a
blank field of the batch): each case needs exactly one. threads: 1 to 256, or
None for one per processor. The interpreter's lock is released while the cases
are calculated.

Returns a dict named and ordered as the batch's CSV columns, each an array of
the inputs' broadcast shape: the inputs as given (float64), each state's
figures (float64) and region (int64; with IF97 also its IF97 region), the
turbine's figures (float64), with IF97 the formulation (object), and "error"
(object: a failed case's message, "" otherwise). A failed case has NaN figures
and regions 0 where the batch leaves those fields empty.

units ('bar', 'si' or 'us') and unit ({QUANTITY: UNIT}, QUANTITY one of p, t,
h, s, v, flow and power, each over the preset) are quorix-cli's --units and
--unit QUANTITY=UNIT: the inputs are read in them and named in them when given
by keyword (p1_psia, t1_F, flow_lb_h, power_hp with units='us'), as the
columns of quorix-cli batch --units us with such input columns are, and the
results and messages are in them.)");
}
