// The arguments of the module's functions: the formulation, the units and
// the inputs, named as quorix-cli's batch columns and reports' keys, with
// the refusals worded as Python's own.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/core/calc/formulation.h"
#include "app/core/cases/statefigures.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/units/unitsystem.h"

namespace quorix::python {

inline constexpr const char* kFormulationParameter = kFormulationKey.data();
inline constexpr const char* kUnitsParameter = "units";
inline constexpr const char* kUnitParameter = "unit";
inline constexpr const char* kAtmosphereParameter = "p_atm";
inline constexpr std::string_view kDefaultFormulation = FormulationName(Formulation::Kkh1969);

// A formulation by its name, in any case; a ValueError names those taken.
Formulation ParseFormulation(std::string_view name);

// formulation= as given to a function that CPython calls directly; nullptr
// for the default.
Formulation FormulationArgument(PyObject* value);

// A float, an int or anything with __float__.
double NumberArgument(PyObject* value, std::string_view parameter);

class InputBinder;

// The electric inputs that the binder of kElectricInputs holds, in the
// window's units; none when none is given (the case as it always was).
// power, when given, is the terminals' (electric_power_kW).
std::optional<ElectricInputs> ElectricArguments(const InputBinder& electric, const UnitSystem& units);

// The units that units= (a preset), unit= ({QUANTITY: UNIT}, each after
// the preset) and p_atm= (the atmosphere, in the absolute counterpart of
// their pressure unit) name, as quorix-cli's --units, --unit QUANTITY=UNIT
// and --p-atm do; None or absent (nullptr) for none.
UnitSystem UnitsArguments(PyObject* preset, PyObject* chosen, PyObject* atmosphere);

// An input of a function: its name without units (the batch's column, the
// reports' key) and its kind of figure, whose unit the call's units give.
struct InputParameter {
    std::string_view key;
    Quantity quantity;
};

// Every input of a case, as the batch's columns (caserow.h): the
// turbine's (p1, t1, p2, efis, flow, power, then h1 and x1 by keyword only:
// the first four required, h1 or x1 may stand for t1, then the flow or the
// power), then the electric ones and the outlet readings, which
// turbine_table takes.
inline constexpr std::array<InputParameter, kCaseColumnNames.size()> kCaseInputs = [] {
    std::array<InputParameter, kCaseColumnNames.size()> inputs{};
    for (std::size_t k = 0; k < inputs.size(); ++k)
        inputs[k] = {kCaseColumnNames[k], kCaseColumnQuantities[k]};
    return inputs;
}();
inline constexpr std::span<const InputParameter, kTurbineColumnCount> kTurbineInputs{kCaseInputs.data(),
                                                                                     kTurbineColumnCount};
inline constexpr std::size_t kRequiredTurbineInputs = kFlowColumn;
inline constexpr std::size_t kPositionalTurbineInputs = kClassicColumnCount;

// The efficiencies to the terminals, the electric power and the feedwater,
// keyword-only, named as the reports' keys.
enum ElectricParameter : std::size_t {
    kEtaMechanicalInput, kEtaGeneratorInput, kElectricPowerInput, kFeedwaterPInput, kFeedwaterTInput,
    kFeedwaterHInput, kElectricParameters
};
inline constexpr std::array<InputParameter, kElectricParameters> kElectricInputs = {{
    {"eta_mechanical", Quantity::Ratio},
    {"eta_generator", Quantity::Ratio},
    {"electric_power_kW", Quantity::Power},
    {"feedwater_p_bar", Quantity::Pressure},
    {"feedwater_t_C", Quantity::Temperature},
    {"feedwater_h_kJ_kg", Quantity::SpecificEnergy},
}};

// The inputs of one call, each given by position or by keyword under its
// name in the call's units (p1_psia with units="us"), as the batch's columns
// are named in them.
class InputBinder {
public:
    static constexpr std::size_t kMaxInputs = kCaseColumnNames.size();

    InputBinder(std::string_view function, std::span<const InputParameter> parameters, const UnitSystem& units);
    InputBinder(const InputBinder&) = delete;  // its names may point into itself
    InputBinder& operator=(const InputBinder&) = delete;

    // The k-th input by position; nullptr for none.
    void BindAt(std::size_t k, PyObject* value) { values_[k] = value; }

    // An input by keyword. A name that is no input's in the units (naming
    // them, if they are not the names without units) and an input given
    // twice are refused.
    void Bind(std::string_view name, PyObject* value);
    void Bind(PyObject* name, PyObject* value);

    // Whether the name is one of the inputs' in the units.
    bool Has(PyObject* name) const;

    // Refuses the call unless each of the first `count` inputs is given.
    void Require(std::size_t count) const;
    // Refuses the call unless each of these inputs is given.
    void Require(std::initializer_list<std::size_t> inputs) const;

    // The turbine's inputs: as Require(kRequiredTurbineInputs) when neither
    // h1 nor x1 is given, and false; otherwise p1, p2 and efis, and true.
    // Without efisRequired (a table whose rows may have it solved for), efis
    // may be missing.
    bool RequireTurbineInputs(bool efisRequired = true) const;
    // The inlet property given: exactly one of t1, h1 and x1 (None is none).
    InletGiven OneInlet() const;

    PyObject* operator[](std::size_t k) const { return values_[k]; }  // nullptr if not given
    std::string_view Name(std::size_t k) const { return names_[k]; }

    // "a, b and c": the names of the inputs first to last - 1.
    std::string Names(std::size_t first, std::size_t last) const;

private:
    std::string_view function_;
    std::size_t count_;
    std::array<std::string_view, kMaxInputs> names_;  // the keys, or the names in inNames_
    std::array<std::string, kMaxInputs> inNames_;     // of the inputs whose unit is not the key's
    std::array<PyObject*, kMaxInputs> values_{};
    bool otherUnits_ = false;  // some input's name is not its key
};

}  // namespace quorix::python
