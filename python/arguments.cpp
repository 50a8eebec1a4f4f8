/*
 * Turns the Python values given to the module's functions into the program's own: a formulation,
 * numbers, a unit system, and the inputs of one call. InputBinder names each input by its key, or
 * by key and unit when the call's units differ. It stores the raw argument pointers and then
 * checks which inputs are present. ElectricArguments reads such a binder and converts its figures
 * to base units. Refusals are raised as pybind11 exceptions worded like Python's own.
 */
#include "arguments.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/core/units/unitsoption.h"

namespace py = pybind11;

namespace quorix::python {

namespace {

// Returns a view into the UTF-8 buffer that CPython keeps in the str object, so it is valid only
// while that object lives. A non-str, or a str that cannot be encoded, is refused with a
// TypeError. Any pending error is cleared first, so only the TypeError is raised.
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

py::type_error NotANumber(PyObject* value, std::string_view parameter)
{
    return py::type_error(std::string(parameter) + " must be a number, not " + Py_TYPE(value)->tp_name);
}

std::string AsGiven(std::string_view text) { return std::string(text); }

// The style given to UnitsOptionParser: Python's parameter names unit and p_atm, the QUANTITY:
// UNIT form, and AsGiven, which returns its text unchanged.
constexpr UnitOptionStyle kUnitOptionStyle = {kUnitParameter, "QUANTITY: UNIT", kAtmosphereParameter, &AsGiven};

}  // namespace

Formulation ParseFormulation(std::string_view name)
{
    if (const std::optional<Formulation> formulation = FormulationNamed(name))
        return *formulation;
    std::string names;
    for (const FormulationEntry& entry : kFormulations)
        names.append(names.empty() ? "'" : " or '").append(entry.name).append("'");
    throw py::value_error("formulation must be " + names + " (in any case), not '" + std::string(name) + "'");
}

Formulation FormulationArgument(PyObject* value)
{
    // Only an absent argument takes the default; None reaches StrArgument and is refused as not a
    // str.
    if (value == nullptr)
        return Formulation::Kkh1969;
    return ParseFormulation(StrArgument(value, kFormulationParameter));
}


double NumberArgument(PyObject* value, std::string_view parameter)
{
    if (PyFloat_CheckExact(value))
        return PyFloat_AS_DOUBLE(value);
    // True is an int to Python, but no figure.
    if (PyBool_Check(value))
        throw NotANumber(value, parameter);
    // PyFloat_AsDouble also takes ints and objects with __float__. A result of -1.0 is ambiguous,
    // so failure is only -1.0 with an error set; a real -1.0 passes.
    const double number = PyFloat_AsDouble(value);
    if (number == -1.0 && PyErr_Occurred()) {
        // An int too large for a double keeps its OverflowError, reworded to name the parameter.
        // Every other failure becomes a TypeError.
        if (PyLong_Check(value) && PyErr_ExceptionMatches(PyExc_OverflowError)) {
            PyErr_Clear();
            PyErr_SetString(PyExc_OverflowError,
                            (std::string(parameter) + " is too large: an int beyond the range of a float").c_str());
            throw py::error_already_set();
        }
        PyErr_Clear();
        throw NotANumber(value, parameter);
    }
    return number;
}

UnitSystem UnitsArguments(PyObject* preset, PyObject* chosen, PyObject* atmosphere)
{
    // The order matters: the preset first, then each dict entry in the dict's order, then the
    // atmosphere. Only the parser's UnitsOptionError turns into ValueError; the TypeErrors raised
    // here pass through unchanged.
    try {
        UnitsOptionParser parser(kUnitOptionStyle);
        if (preset != nullptr && preset != Py_None)
            parser.ChoosePreset(StrArgument(preset, kUnitsParameter));
        if (chosen != nullptr && chosen != Py_None) {
            if (!PyDict_Check(chosen))
                throw py::type_error(std::string(kUnitParameter) + " must be a dict of QUANTITY: UNIT, not " +
                                     Py_TYPE(chosen)->tp_name);
            for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(chosen)) {
                const std::string_view name = StrArgument(key, "a quantity of unit");
                const UnitQuantityName& quantity = parser.ChooseQuantity(name, name);
                parser.ChooseUnit(quantity, StrArgument(value, "a unit of unit"));
            }
        }
        if (atmosphere != nullptr && atmosphere != Py_None)
            parser.ChooseAtmosphere(NumberArgument(atmosphere, kAtmosphereParameter),
                                    py::repr(atmosphere).cast<std::string>());
        return parser.Units();
    } catch (const UnitsOptionError& e) {
        throw py::value_error(e.what());
    }
}

InputBinder::InputBinder(std::string_view function, std::span<const InputParameter> parameters,
                         const UnitSystem& units)
    : function_(function), count_(parameters.size())
{
    if (count_ > kMaxInputs)
        throw std::logic_error("more inputs than InputBinder holds");
    for (std::size_t k = 0; k < count_; ++k) {
        const Unit unit = units[parameters[k].quantity];
        names_[k] = parameters[k].key;
        // An input in its base unit keeps its plain key. Any other input gets a name with its unit
        // in inNames_, and names_ then views that string inside this object.
        if (IsBaseUnit(unit))
            continue;
        inNames_[k] = UnitKey(parameters[k].key, unit);
        names_[k] = inNames_[k];
        otherUnits_ = true;
    }
}

void InputBinder::Bind(std::string_view name, PyObject* value)
{
    const auto at = std::find(names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(count_), name);
    if (at == names_.begin() + static_cast<std::ptrdiff_t>(count_)) {
        std::string message =
            std::string(function_) + "() got an unexpected keyword argument '" + std::string(name) + "'";
        // The names are listed only when the units renamed some input, because the plain keys are
        // then not what the call accepts.
        if (otherUnits_)
            message += " (in these units the inputs are " + Names(0, count_) + ")";
        throw py::type_error(message);
    }
    // A filled slot is refused the way Python refuses a repeated argument, whether it was filled
    // by BindAt or by an earlier keyword. The pointer is stored as given, with no reference taken.
    PyObject*& input = values_[static_cast<std::size_t>(at - names_.begin())];
    if (input != nullptr)
        throw py::type_error(std::string(function_) + "() got multiple values for argument '" + std::string(name) +
                             "'");
    input = value;
}

void InputBinder::Bind(PyObject* name, PyObject* value)
{
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(name, &size);
    if (text == nullptr)
        throw py::error_already_set();
    Bind(std::string_view(text, static_cast<std::size_t>(size)), value);
}

bool InputBinder::Has(PyObject* name) const
{
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(name, &size);
    if (text == nullptr)
        throw py::error_already_set();
    const std::string_view given(text, static_cast<std::size_t>(size));
    return std::find(names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(count_), given) !=
           names_.begin() + static_cast<std::ptrdiff_t>(count_);
}

std::optional<ElectricInputs> ElectricArguments(const InputBinder& electric, const UnitSystem& units)
{
    std::array<std::optional<double>, kElectricParameters> given;
    bool any = false;
    for (std::size_t k = 0; k < kElectricParameters; ++k) {
        if (electric[k] == nullptr || electric[k] == Py_None)
            continue;
        given[k] = units.ToBase(kElectricInputs[k].quantity, NumberArgument(electric[k], electric.Name(k)));
        any = true;
    }
    // When no electric input is given, the result is nullopt and the plain case is used, not
    // defaults.
    if (!any)
        return std::nullopt;
    ElectricInputs inputs;
    // Missing efficiencies default to 1.0. Giving either efficiency or the power makes the case
    // one per electric power.
    inputs.etaMechanical = given[kEtaMechanicalInput].value_or(1.0);
    inputs.etaGenerator = given[kEtaGeneratorInput].value_or(1.0);
    inputs.electricPowerGiven = given[kElectricPowerInput].has_value();
    inputs.perElectricPower = given[kEtaMechanicalInput] || given[kEtaGeneratorInput] || inputs.electricPowerGiven;
    const bool byP = given[kFeedwaterPInput].has_value(), byT = given[kFeedwaterTInput].has_value();
    // The feedwater is given either by pressure and temperature together or by enthalpy alone. One
    // of the pair without the other is refused, and so is the pair together with the enthalpy.
    // With neither, the feedwater stays default-constructed.
    if (byP != byT || (byP && given[kFeedwaterHInput]))
        throw py::type_error("give the feedwater by " + electric.Names(kFeedwaterPInput, kFeedwaterTInput + 1) +
                             ", or by " + std::string(electric.Name(kFeedwaterHInput)));
    if (given[kFeedwaterHInput]) {
        inputs.feedwater.source = FeedwaterSource::Enthalpy;
        inputs.feedwater.h = *given[kFeedwaterHInput];
    } else if (byP) {
        inputs.feedwater = {FeedwaterSource::PressureTemperature, *given[kFeedwaterPInput], *given[kFeedwaterTInput], 0};
    }
    return inputs;
}

void InputBinder::Require(std::size_t count) const
{
    for (std::size_t k = 0; k < count; ++k)
        Require({k});
}

void InputBinder::Require(std::initializer_list<std::size_t> inputs) const
{
    // Only an absent input (nullptr) counts as missing; an explicit None counts as given, unlike
    // in OneInlet.
    for (const std::size_t k : inputs)
        if (values_[k] == nullptr)
            throw py::type_error(std::string(function_) + "() missing required argument '" + std::string(names_[k]) +
                                 "'");
}

bool InputBinder::RequireTurbineInputs(bool efisRequired) const
{
    const bool inletOtherwise = values_[kH1Column] != nullptr || values_[kX1Column] != nullptr;
    // t1 is excused when h1 or x1 is bound, even as None, and efis is excused when efisRequired is
    // false.
    for (const std::size_t k : {kP1Column, kT1Column, kP2Column, kEfisColumn})
        if (values_[k] == nullptr && !(k == kT1Column && inletOtherwise) && !(k == kEfisColumn && !efisRequired))
            throw py::type_error(std::string(function_) + "() missing required argument '" + std::string(names_[k]) +
                                 "'");
    return inletOtherwise;
}

InletGiven InputBinder::OneInlet() const
{
    const auto given = [this](std::size_t k) { return values_[k] != nullptr && values_[k] != Py_None; };
    const bool t1 = given(kT1Column), h1 = given(kH1Column), x1 = given(kX1Column);
    // Adding the bools counts how many inlet properties are given; zero, two or three are refused.
    if (t1 + h1 + x1 != 1)
        throw py::type_error("give exactly one of " + Names(kT1Column, kT1Column + 1) + ", " +
                             Names(kH1Column, kX1Column + 1));
    return h1 ? InletGiven::Enthalpy : x1 ? InletGiven::Quality : InletGiven::Temperature;
}

std::string InputBinder::Names(std::size_t first, std::size_t last) const
{
    std::string text;
    // For a, b and c: the first name takes no separator, the middle names a comma, and the last "
    // and ". One name stands alone, and an empty range gives an empty string.
    for (std::size_t k = first; k < last; ++k)
        text.append(k == first ? "" : k + 1 == last ? " and " : ", ").append(names_[k]);
    return text;
}

}  // namespace quorix::python
