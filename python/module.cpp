// The Python module quorix: the turbine, a state of water and tables of
// turbine cases, calculated on quorix-cli's own path (its library), with
// its keys, columns and messages.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/batch.h"
#include "app/cli/failure.h"
#include "app/cli/statecase.h"
#include "app/cli/statefigures.h"
#include "app/cli/turbinecase.h"
#include "app/cli/turbinecsv.h"
#include "app/core/formulation.h"
#include "app/core/inputlimits.h"
#include "app/core/numbertext.h"
#include "app/core/texts.h"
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

using cli::StateFigures;
using cli::TurbineRun;

// ---- Errors ----

// The exception classes, created once at import and kept for the life of
// the process (an exception may be raised while the module is torn down).
struct ErrorClasses {
    py::handle base;
    py::handle pressureOutOfRange;
    py::handle floatingPointFault;
    py::handle outsideValidity;
    py::handle notConverged;
    py::handle redundantSystem;
    py::handle inputRefused;
};
ErrorClasses errors;

py::handle NewErrorClass(py::module_& module, const char* name, py::handle base, const char* doc)
{
    const std::string qualified = std::string("quorix.") + name;
    PyObject* type = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, base.ptr(), nullptr);
    if (type == nullptr)
        throw py::error_already_set();
    module.add_object(name, type);
    return type;
}

void Raise(py::handle type, std::exception_ptr error, const std::exception& e)
{
    // The text that quorix-cli prints for the same failure.
    const std::string message = cli::CalculationFailure(error).value_or(e.what());
    PyErr_SetString(type.ptr(), message.c_str());
}

// The product's failures as the module's exceptions; anything else passes
// to pybind11's own translation.
void TranslateFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const steam::PressureOutOfRange& e) {
        Raise(errors.pressureOutOfRange, error, e);
    } catch (const steam::FloatingPointFault& e) {
        Raise(errors.floatingPointFault, error, e);
    } catch (const if97::OutOfValidity& e) {
        Raise(errors.outsideValidity, error, e);
    } catch (const steam::NotConverged& e) {
        Raise(errors.notConverged, error, e);
    } catch (const if97::SolverFailure& e) {
        Raise(errors.notConverged, error, e);
    } catch (const steam::RedundantSystem& e) {
        Raise(errors.redundantSystem, error, e);
    } catch (const NumberTextError& e) {
        Raise(errors.inputRefused, error, e);
    } catch (const cli::CaseError& e) {
        Raise(errors.inputRefused, error, e);
    } catch (const std::invalid_argument& e) {
        // An outlet pressure not below the inlet's, a temperature outside
        // the admitted range, a quality outside 0..1.
        Raise(errors.inputRefused, error, e);
    }
}

void AddErrorClasses(py::module_& module)
{
    errors.base = NewErrorClass(module, "QuorixError", PyExc_ValueError,
                                "A calculation that quorix refuses or cannot finish; its message "
                                "is the one quorix-cli prints.");
    errors.pressureOutOfRange = NewErrorClass(module, "PressureOutOfRangeError", errors.base,
                                              "A pressure outside the formulation's range.");
    errors.floatingPointFault = NewErrorClass(
        module, "FloatingPointFaultError", errors.base,
        "An invalid operation, a division by zero or an overflow inside the calculation.");
    errors.outsideValidity = NewErrorClass(module, "OutsideValidityError", errors.base,
                                           "A state outside the range of validity of IAPWS-IF97 "
                                           "(formulation 'IF97' only).");
    errors.notConverged = NewErrorClass(module, "NotConvergedError", errors.base,
                                        "A solve that stopped without reaching its result.");
    errors.redundantSystem = NewErrorClass(module, "RedundantSystemError", errors.base,
                                           "A linear system of the solve with a row of zeros.");
    errors.inputRefused = NewErrorClass(
        module, "InputRefusedError", errors.base,
        "Inputs refused before the calculation: a non-finite number, an outlet pressure not "
        "below the inlet's, a temperature outside the admitted range, a quality outside 0 to 1, "
        "a case of a table without exactly one of flow and power.");
    py::register_exception_translator(&TranslateFailure);
}

// ---- Arguments ----

// The names of the arguments are the batch's columns and the reports' keys.
const char* ColumnName(std::size_t column) { return cli::kCaseColumnNames[column].data(); }

constexpr std::string_view KeyOfSlot(std::size_t slot)
{
    for (const cli::StateQuantity& quantity : cli::kStateQuantities)
        if (quantity.slot == slot)
            return quantity.key;
    return {};
}

Formulation ParseFormulation(const std::string& name)
{
    const std::optional<Formulation> formulation = FormulationNamed(name);
    if (formulation == Formulation::Kkh1969)
        return *formulation;
    // IF97 joins here once the command line's turbine takes the formulation.
    throw py::value_error("formulation must be '1969', not '" + name + "'");
}

// ---- Results ----

py::object JsonNumber(double value)
{
    // As the json report, which writes null for a value that is not finite.
    return std::isfinite(value) ? py::object(py::float_(value)) : py::object(py::none());
}

py::dict StateDict(const StateFigures& state)
{
    py::dict dict;
    for (const cli::StateQuantity& quantity : cli::kStateQuantities)
        dict[py::str(quantity.key.data(), quantity.key.size())] = JsonNumber(state.*quantity.member);
    dict[py::str(cli::kRegionKey.data(), cli::kRegionKey.size())] = state.region;
    dict["region_name"] = py::str(std::string(RegionName(state.region)));
    return dict;
}

py::dict TurbineDict(const TurbineRun& run)
{
    py::dict dict;
    for (const cli::TurbineState& which : cli::kTurbineStates)
        dict[py::str(which.key.data(), which.key.size())] =
            StateDict(cli::TurbineStateFigures(run.result, which));
    for (const cli::TurbineQuantity& quantity : cli::kTurbineQuantities)
        dict[py::str(quantity.key.data(), quantity.key.size())] =
            JsonNumber(run.result.*quantity.member);
    return dict;
}

std::string ShortestText(double value)
{
    std::string text;
    cli::AppendShortestNumber(text, value);
    return text;
}

std::string StateRepr(const StateFigures& state)
{
    std::string text = "State(";
    for (const cli::StateQuantity& quantity : cli::kStateQuantities)
        text.append(quantity.key).append("=").append(ShortestText(state.*quantity.member)).append(", ");
    text.append(cli::kRegionKey).append("=").append(std::to_string(state.region)).append(")");
    return text;
}

std::string TurbineRepr(const TurbineRun& run)
{
    std::string text = "TurbineResult(";
    for (const cli::TurbineQuantity& quantity : cli::kTurbineQuantities) {
        if (&quantity != &cli::kTurbineQuantities.front())
            text.append(", ");
        text.append(quantity.key).append("=").append(ShortestText(run.result.*quantity.member));
    }
    return text + ")";
}

// A caption of the texts module as a docstring: "Entalpia (kJ/kg)".
std::string Caption(TextId label, Quantity quantity) { return WithUnit(label, quantity); }

void AddResultClasses(py::module_& module)
{
    py::class_<StateFigures> state(module, "State",
                                   "A state of water in bar, °C, m3/kg, kJ/kg and kJ/(kg K), as "
                                   "quorix-cli state --format json gives it.");
    for (const cli::StateQuantity& quantity : cli::kStateQuantities) {
        const auto member = quantity.member;
        state.def_property_readonly(
            quantity.key.data(), [member](const StateFigures& figures) { return figures.*member; },
            Caption(quantity.label, quantity.quantity).c_str());
    }
    state.def_property_readonly(
        cli::kRegionKey.data(), [](const StateFigures& figures) { return figures.region; },
        "Region code: 1 compressed liquid, 2 wet mixture, 3 superheated vapour, 4 supercritical.");
    state.def_property_readonly(
        "region_name", [](const StateFigures& figures) { return std::string(RegionName(figures.region)); },
        "The region's name, as the reports write it.");
    state.def("as_dict", &StateDict,
              "The state as a dict with the keys and numbers of quorix-cli's json (None where it "
              "writes null).");
    state.def("__repr__", &StateRepr);

    py::class_<TurbineRun> turbine(module, "TurbineResult",
                                   "The turbine's three states and its figures, as quorix-cli "
                                   "turbine --format json gives them.");
    for (std::size_t k = 0; k < cli::kTurbineStates.size(); ++k) {
        const cli::TurbineState& which = cli::kTurbineStates[k];
        turbine.def_property_readonly(
            which.key.data(),
            [k](const TurbineRun& run) { return cli::TurbineStateFigures(run.result, cli::kTurbineStates[k]); },
            std::string(Text(which.title)).c_str());
    }
    for (const cli::TurbineQuantity& quantity : cli::kTurbineQuantities) {
        const auto member = quantity.member;
        turbine.def_property_readonly(
            quantity.key.data(), [member](const TurbineRun& run) { return run.result.*member; },
            Caption(quantity.label, quantity.quantity).c_str());
    }
    turbine.def("as_dict", &TurbineDict,
                "The result as a nested dict with the keys and numbers of quorix-cli's json (None "
                "where it writes null).");
    turbine.def("__repr__", &TurbineRepr);
}

// ---- quorix.turbine and quorix.state ----

TurbineRun Turbine(double p1_bar, double t1_C, double p2_bar, double efis,
                   std::optional<double> flow_kg_s, std::optional<double> power_kW,
                   const std::string& formulation)
{
    ParseFormulation(formulation);
    if (flow_kg_s.has_value() == power_kW.has_value())
        throw py::type_error("give exactly one of flow_kg_s and power_kW");
    const DefaultFloatingPointControl control;
    return RunTurbineNumbers(p1_bar, t1_C, p2_bar, efis, power_kW.value_or(flow_kg_s.value_or(0.0)),
                             power_kW.has_value());
}

StateFigures State(double p_bar, std::optional<double> t_C, std::optional<double> h_kJ_kg,
                   std::optional<double> s_kJ_kgK, std::optional<double> x,
                   const std::string& formulation)
{
    ParseFormulation(formulation);
    // In the order of the library's modes (steam::kModeSlots).
    const std::optional<double> given[] = {t_C, h_kJ_kg, s_kJ_kgK, x};
    static_assert(std::size(given) == steam::kModeSlots.size());
    std::size_t count = 0, which = 0;
    for (std::size_t k = 0; k < std::size(given); ++k)
        if (given[k]) {
            ++count;
            which = k;
        }
    if (count != 1) {
        std::string names;
        for (std::size_t k = 0; k < steam::kModeSlots.size(); ++k)
            names.append(k == 0 ? "" : k + 1 == steam::kModeSlots.size() ? " and " : ", ")
                .append(KeyOfSlot(steam::kModeSlots[k].slot));
        throw py::type_error("give exactly one of " + names);
    }
    const DefaultFloatingPointControl control;
    const double p = FiniteNumber(p_bar);
    return cli::RunState(steam::kModeSlots[which].mode, p, FiniteNumber(*given[which]));
}

// ---- quorix.turbine_table ----

// Cases calculated between two looks for Ctrl+C, without the interpreter's lock.
constexpr std::size_t kCasesBetweenSignalChecks = 1 << 16;

// The batch's output columns, header order.
std::vector<std::string> CsvColumns()
{
    const std::string header = cli::TurbineCsvHeader();
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t end; (end = header.find_first_of(",\n", start)) != std::string::npos; start = end + 1)
        names.push_back(header.substr(start, end - start));
    return names;
}

// Numbers only: a bool, an integer or a float, or an array of them.
py::array_t<double> NumberArray(const py::module_& numpy, const py::object& value, std::size_t column)
{
    const py::array array = numpy.attr("asarray")(value);
    const char kind = array.dtype().kind();
    if (kind != 'b' && kind != 'i' && kind != 'u' && kind != 'f')
        throw py::type_error(std::string(ColumnName(column)) +
                             " must be a number or an array of numbers, not of dtype " +
                             std::string(py::str(array.dtype())));
    return array;
}

py::dict TurbineTable(const py::object& p1_bar, const py::object& t1_C, const py::object& p2_bar,
                      const py::object& efis, const py::object& flow_kg_s,
                      const py::object& power_kW, const std::string& formulation,
                      std::optional<long long> threads)
{
    ParseFormulation(formulation);
    if (threads && (*threads < 1 || *threads > cli::kMaxThreads))
        throw py::value_error("threads must be a whole number from 1 to " +
                              std::to_string(cli::kMaxThreads));
    if (flow_kg_s.is_none() && power_kW.is_none())
        throw py::type_error("give flow_kg_s, power_kW, or both with NaN where a case does not give one");
    const py::module_ numpy = py::module_::import("numpy");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const py::object given[] = {p1_bar, t1_C, p2_bar, efis,
                                flow_kg_s.is_none() ? py::float_(nan) : flow_kg_s,
                                power_kW.is_none() ? py::float_(nan) : power_kW};
    py::list arrays;
    for (std::size_t column = 0; column < std::size(given); ++column)
        arrays.append(NumberArray(numpy, given[column], column));
    const py::tuple broadcast = numpy.attr("broadcast_arrays")(*arrays);
    const py::object shape = broadcast[0].attr("shape");

    // Flat copies of the inputs, which the result echoes as given.
    TableColumns columns;
    std::vector<py::array_t<double>> inputs;
    for (std::size_t column = 0; column < columns.inputs.size(); ++column) {
        inputs.push_back(numpy.attr("array")(broadcast[column], "dtype"_a = "float64", "order"_a = "C")
                             .attr("reshape")(-1)
                             .cast<py::array_t<double>>());
        columns.inputs[column] = inputs.back().data();
    }
    columns.count = static_cast<std::size_t>(inputs.front().size());
    std::vector<py::array_t<double>> numbers;
    for (double*& column : columns.numbers) {
        numbers.emplace_back(static_cast<py::ssize_t>(columns.count));
        column = numbers.back().mutable_data();
    }
    std::vector<py::array_t<std::int64_t>> regions;
    for (std::int64_t*& column : columns.regions) {
        regions.emplace_back(static_cast<py::ssize_t>(columns.count));
        column = regions.back().mutable_data();
    }
    const py::array errorsColumn =
        numpy.attr("full")(columns.count, "", "dtype"_a = py::module_::import("builtins").attr("object"));

    const unsigned threadCount = threads ? static_cast<unsigned>(*threads) : cli::DefaultThreadCount();
    for (std::size_t first = 0; first < columns.count; first += kCasesBetweenSignalChecks) {
        const std::size_t last = std::min(first + kCasesBetweenSignalChecks, columns.count);
        std::vector<CaseFailure> failures;
        {
            const py::gil_scoped_release release;
            failures = CalculateTable(columns, first, last, threadCount);
        }
        for (const CaseFailure& failure : failures)
            errorsColumn[py::int_(failure.index)] = py::str(failure.message);
        if (PyErr_CheckSignals() != 0)
            throw py::error_already_set();
    }

    // Named as the batch's columns, in its order, each of the inputs' shape.
    static const std::vector<std::string> names = CsvColumns();
    py::dict table;
    std::size_t name = 0, number = 0;
    const auto add = [&](const py::array& column) { table[py::str(names.at(name++))] = column.attr("reshape")(shape); };
    for (const py::array_t<double>& input : inputs)
        add(input);
    for (std::size_t s = 0; s < cli::kTurbineStates.size(); ++s) {
        for (std::size_t q = 0; q < cli::kStateQuantities.size(); ++q)
            add(numbers[number++]);
        add(regions[s]);
    }
    for (std::size_t q = 0; q < cli::kTurbineQuantities.size(); ++q)
        add(numbers[number++]);
    add(errorsColumn);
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
    AddErrorClasses(module);
    AddResultClasses(module);

    module.def("turbine", &Turbine, py::arg(ColumnName(cli::kP1Column)),
               py::arg(ColumnName(cli::kT1Column)), py::arg(ColumnName(cli::kP2Column)),
               py::arg(ColumnName(cli::kEfisColumn)), py::arg(ColumnName(cli::kFlowColumn)) = py::none(),
               py::arg(ColumnName(cli::kPowerColumn)) = py::none(), py::arg("formulation") = "1969",
               R"(The turbine from its inlet (p1_bar, t1_C), outlet pressure p2_bar and
isentropic efficiency efis, with exactly one of the steam flow (kg/s) and the
power (kW). As quorix-cli turbine: an inlet above 190 bar or 1300 °C is
calculated at that limit, the outlet pressure must be below the inlet's.
Returns a TurbineResult; raises a QuorixError subclass with quorix-cli's message.)");

    module.def("state", &State, py::arg(KeyOfSlot(steam::TSteamState::ip).data()), py::kw_only(),
               py::arg(KeyOfSlot(steam::kModeSlots[0].slot).data()) = py::none(),
               py::arg(KeyOfSlot(steam::kModeSlots[1].slot).data()) = py::none(),
               py::arg(KeyOfSlot(steam::kModeSlots[2].slot).data()) = py::none(),
               py::arg(KeyOfSlot(steam::kModeSlots[3].slot).data()) = py::none(),
               py::arg("formulation") = "1969",
               R"(A state of water from its pressure (bar) and exactly one of the
temperature (°C), the enthalpy (kJ/kg), the entropy (kJ/(kg K)) or the quality,
as quorix-cli state. Returns a State; raises a QuorixError subclass with
quorix-cli's message.)");

    module.def("turbine_table", &TurbineTable, py::arg(ColumnName(cli::kP1Column)),
               py::arg(ColumnName(cli::kT1Column)), py::arg(ColumnName(cli::kP2Column)),
               py::arg(ColumnName(cli::kEfisColumn)), py::arg(ColumnName(cli::kFlowColumn)) = py::none(),
               py::arg(ColumnName(cli::kPowerColumn)) = py::none(), py::arg("formulation") = "1969",
               py::arg("threads") = py::none(),
               R"(Many turbine cases at once, as quorix-cli batch calculates them, bit for bit.

The inputs are numbers or arrays of numbers, broadcast together. Give the flow
(kg/s), the power (kW), or both, each case with exactly one of them not NaN: a
NaN stands for a blank field of the batch. threads: how many to use, 1 to 256;
None for one per processor. The interpreter's lock is released while the cases
are calculated.

Returns a dict named as the batch's CSV columns, each an array of the inputs'
broadcast shape: the six inputs as given (float64), each state's figures
(float64) and region (int64), the turbine's figures (float64), and "error"
(object: the message of a failed case, "" otherwise). A failed case has NaN
figures and region 0, as the batch leaves those fields empty.)");
}
