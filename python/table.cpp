/*
 * Binds turbine_table(). It binds the six positional columns and any keyword columns, broadcasts
 * them with numpy to one shape and flattens them to float64, keeping converted copies of columns
 * not in base units. It then lays out the output arrays in the order of the batch CSV header and
 * stores raw pointers into them, and into the inputs, in TableColumns for CalculateTable. Cases
 * run in blocks with the interpreter's lock released. Between blocks, diagnostics go to
 * sys.stderr, failure messages go into the error column, and Ctrl+C is checked. Every pointer
 * refers to storage owned by TurbineTable's locals, which outlive each CalculateTable call.
 */
#include "table.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/cases/caseworkers.h"
#include "app/core/cases/turbinecsv.h"
#include "arguments.h"
#include "stderrlines.h"
#include "turbinetable.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace quorix::python {

namespace {

// Parameters are named as the batch's columns.
const char* ColumnName(std::size_t column) { return kCaseColumnNames[column].data(); }

// Cases calculated between two looks for Ctrl+C, without the interpreter's lock.
constexpr std::size_t kCasesBetweenSignalChecks = 1 << 16;

// How an output column is filled. Input echoes a flat input array. Number and Performance are
// float64 written for each case by the workers. Region and If97Region are int64. Formulation and
// Error are object arrays set in Python.
enum class ColumnKind { Input, Number, Region, If97Region, Performance, Formulation, Error };

struct TableColumn {
    std::string name;
    ColumnKind kind;
    // The index is a CaseColumn for Input, a running number for Number, a state for the region
    // kinds, and a performance result for Performance.
    std::size_t index;  // among the inputs, the numbers, or the states
};

// The batch's output columns, from its header, and what each holds; the
// order of the kinds is that of the row writer's tables.
std::vector<TableColumn> TableLayout(Formulation formulation, const UnitSystem& units, const CaseColumnSet& inputs)
{
    std::vector<std::string> names;
    const std::string header = TurbineCsvHeader(formulation, CaseUnitsOf(units), units, inputs);
    // Each name ends at a comma or a newline.
    std::size_t start = 0;
    for (std::size_t end; (end = header.find_first_of(",\n", start)) != std::string::npos;
         start = end + 1)
        names.push_back(header.substr(start, end - start));

    std::vector<TableColumn> layout;
    // add takes the header name at the next position, so the kinds must be added in the header's
    // order; names.at throws if the layout runs past the header.
    const auto add = [&](ColumnKind kind, std::size_t index) {
        layout.push_back({names.at(layout.size()), kind, index});
    };
    // The optional IF97 region and formulation columns are detected by the suffix of the next
    // header name.
    const auto nextIs = [&](std::string_view key) {
        return layout.size() < names.size() && names[layout.size()].ends_with(key);
    };
    for (std::size_t column = 0; column < kCaseColumnNames.size(); ++column)
        if (inputs[column])
            add(ColumnKind::Input, column);
    // Numbers run through every state's quantities and then the turbine's, in the order
    // WriteResults fills them. State 1's first quantity is number kStateQuantities.size(), because
    // regions are not counted.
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
    const PerformanceResultSet performance = PerformanceResultsOf(inputs);
    for (std::size_t k = 0; k < kPerformanceResults; ++k)
        if (performance[k])
            add(ColumnKind::Performance, k);
    if (nextIs(kFormulationKey))
        add(ColumnKind::Formulation, 0);
    add(ColumnKind::Error, 0);
    // A header column that no kind claimed leaves the sizes unequal, and this is reported as a
    // logic error.
    if (layout.size() != names.size())
        throw std::logic_error("the batch has columns that turbine_table does not know");
    return layout;
}

// Numbers only: an integer or a float, or an array of them (not of bools).
py::array NumberArray(const py::module_& numpy, const py::object& value, std::string_view name)
{
    // asarray turns a scalar into a 0-d array. Signed, unsigned and float kinds pass; bool ('b'),
    // complex and object dtypes raise TypeError.
    const py::array array = numpy.attr("asarray")(value);
    const char kind = array.dtype().kind();
    if (kind != 'i' && kind != 'u' && kind != 'f')
        throw py::type_error(std::string(name) +
                             " must be a number or an array of numbers, not of dtype " +
                             std::string(py::str(array.dtype())));
    return array;
}

// threads=: None for the default, else an int (not a bool) in range.
unsigned ThreadCount(const py::object& threads)
{
    // bool is a subclass of int in Python, hence the separate PyBool_Check.
    if (threads.is_none())
        return DefaultThreadCount();
    if (!PyLong_Check(threads.ptr()) || PyBool_Check(threads.ptr()))
        throw py::type_error(std::string("threads must be an int or None, not ") + Py_TYPE(threads.ptr())->tp_name);
    int overflow = 0;
    // overflow is set for integers beyond long long. 0, negative values and anything above
    // kMaxThreads raise ValueError; threads=4 gives 4.
    const long long count = PyLong_AsLongLongAndOverflow(threads.ptr(), &overflow);
    if (overflow != 0 || count < 1 || count > kMaxThreads)
        throw py::value_error("threads must be a whole number from 1 to " + std::to_string(kMaxThreads));
    return static_cast<unsigned>(count);
}

py::dict TurbineTable(const py::object& p1_bar, const py::object& t1_C, const py::object& p2_bar,
                      const py::object& efis, const py::object& flow_kg_s,
                      const py::object& power_kW, const std::string& formulation,
                      const py::object& threads, const py::object& unitsArgument,
                      const py::object& unitArgument, const py::object& atmosphereArgument,
                      const py::kwargs& keywords)
{
    TableColumns columns;
    columns.units = UnitsArguments(unitsArgument.ptr(), unitArgument.ptr(), atmosphereArgument.ptr());
    const CaseUnits units = CaseUnitsOf(columns.units);
    InputBinder given("turbine_table", kCaseInputs, columns.units);
    const py::object bound[] = {p1_bar, t1_C, p2_bar, efis, flow_kg_s, power_kW};
    for (std::size_t column = 0; column < std::size(bound); ++column)
        given.BindAt(column, bound[column].is_none() ? nullptr : bound[column].ptr());
    for (const auto& [name, value] : keywords)
        given.Bind(name.ptr(), value.ptr());
    // The optional columns given by keyword: with h1 or x1 each case gives
    // exactly one of t1, h1 and x1 (NaN for none); with the electric
    // columns or the readings a case may have its efficiency solved for.
    for (std::size_t column = kClassicColumnCount; column < kCaseColumnNames.size(); ++column)
        columns.given[column] = given[column] != nullptr;
    // Whether the turbine inputs are required depends on whether any performance column is given.
    given.RequireTurbineInputs(!HasPerformanceColumns(columns.given));
    columns.formulation = ParseFormulation(formulation);
    const unsigned threadCount = ThreadCount(threads);
    // Without performance columns, at least one of the flow and the power must be passed, even as
    // an array that is all NaN.
    if (given[kFlowColumn] == nullptr && given[kPowerColumn] == nullptr && !HasPerformanceColumns(columns.given))
        throw py::type_error("give " + std::string(given.Name(kFlowColumn)) + ", " +
                             std::string(given.Name(kPowerColumn)) +
                             ", or both with NaN where a case does not give one");
    const py::module_ numpy = py::module_::import("numpy");
    // A column marked given but not bound becomes NaN, which broadcasts to every case as a blank
    // field.
    const py::object notGiven = py::float_(std::numeric_limits<double>::quiet_NaN());
    // The columns of the table: the six, and the others given.
    std::vector<std::size_t> held;
    py::list arrays;
    for (std::size_t column = 0; column < kCaseColumnNames.size(); ++column) {
        if (!columns.given[column])
            continue;
        const py::object value =
            given[column] != nullptr ? py::reinterpret_borrow<py::object>(given[column]) : notGiven;
        arrays.append(NumberArray(numpy, value, given.Name(column)));
        held.push_back(column);
    }
    // broadcast_arrays raises if the shapes cannot be broadcast together. Every result is reshaped
    // to the first array's shape, which is the common shape.
    const py::tuple broadcast = numpy.attr("broadcast_arrays")(*arrays);
    const py::object shape = broadcast[0].attr("shape");

    // Flat copies of the inputs, which the table also echoes as given.
    std::array<py::array_t<double>, kCaseColumnNames.size()> inputs;
    std::vector<std::vector<double>> inWindowUnits(columns.inputs.size());  // of the converted columns
    for (std::size_t k = 0; k < held.size(); ++k) {
        const std::size_t column = held[k];
        py::array_t<double>& input = inputs[column];
        // np.array with order C copies the column into a contiguous float64 array, and reshape(-1)
        // flattens it. Integer inputs become floats, and inputs[column] keeps the data alive.
        input = numpy.attr("array")(broadcast[k], "dtype"_a = "float64", "order"_a = "C")
                    .attr("reshape")(-1)
                    .cast<py::array_t<double>>();
        columns.inputs[column] = input.data();
        // A column in its base unit is read in place. Any other column is converted into a copy in
        // inWindowUnits and the pointer is redirected, while inputs keeps the values as given for
        // the echo.
        if (IsBaseUnit(units[column]))
            continue;
        std::vector<double>& converted = inWindowUnits[column];
        converted.assign(input.data(), input.data() + input.size());
        for (double& value : converted)
            value = units.ToBase(column, value);
        columns.inputs[column] = converted.data();
    }
    // After broadcasting, every held column has the same number of cases.
    columns.count = static_cast<std::size_t>(inputs[kP1Column].size());
    const auto count = static_cast<py::ssize_t>(columns.count);
    const py::object object = py::module_::import("builtins").attr("object");

    const std::vector<TableColumn> layout = TableLayout(columns.formulation, columns.units, columns.given);
    std::vector<py::array> results;  // one for each column of the layout
    for (const TableColumn& column : layout) {
        switch (column.kind) {
        case ColumnKind::Input: results.push_back(inputs[column.index]); break;
        case ColumnKind::Number:
        case ColumnKind::Performance: {
            // The array starts uninitialised. Each case overwrites its slot through WriteResults
            // or WriteFailed.
            py::array_t<double> numbers(count);
            (column.kind == ColumnKind::Number ? columns.numbers.data() : columns.performance.data())[column.index] =
                numbers.mutable_data();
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
            // Filled in Python with the formulation's name, with no pointer for the workers.
            results.push_back(
                numpy.attr("full")(count, FormulationName(columns.formulation), "dtype"_a = object));
            break;
        case ColumnKind::Error:
            // The default "" means success; failures overwrite their slot after each block.
            results.push_back(numpy.attr("full")(count, "", "dtype"_a = object));
            break;
        }
    }
    // TableLayout always adds the Error column last.
    py::array& errors = results.back();

    // 200000 cases run as [0,65536), [65536,131072), [131072,196608) and [196608,200000), with a
    // signal check after each.
    for (std::size_t first = 0; first < columns.count; first += kCasesBetweenSignalChecks) {
        const std::size_t last = std::min(first + kCasesBetweenSignalChecks, columns.count);
        TableOutcome outcome;
        {
            // Only CalculateTable runs without the lock; it touches raw buffers only, and every
            // Python object is used after the lock is reacquired.
            const py::gil_scoped_release release;
            outcome = CalculateTable(columns, first, last, threadCount);
        }
        for (const std::string& line : outcome.diagnostics)
            WriteToPythonStderr(line);
        for (const FailedCase& failure : outcome.failures)
            errors[py::int_(failure.index)] = py::str(failure.message);
        // PyErr_CheckSignals runs Python's signal handlers; a KeyboardInterrupt propagates and the
        // remaining blocks are abandoned.
        if (PyErr_CheckSignals() != 0)
            throw py::error_already_set();
    }

    py::dict table;
    // A scalar-only call gives shape (), so each result becomes a 0-d array.
    for (std::size_t k = 0; k < layout.size(); ++k)
        table[py::str(layout[k].name)] = results[k].attr("reshape")(shape);
    return table;
}

}  // namespace

// The six inputs are positional-only. formulation and threads may be given by position or by
// keyword, and units, unit and p_atm only by keyword.
void AddTableFunction(py::module_& module)
{
    // The inputs are positional for pybind11, so that they can be named in
    // the units by keyword (p1_psia), in **kwargs.
    module.def("turbine_table", &TurbineTable, py::arg(ColumnName(kP1Column)) = py::none(),
               py::arg(ColumnName(kT1Column)) = py::none(), py::arg(ColumnName(kP2Column)) = py::none(),
               py::arg(ColumnName(kEfisColumn)) = py::none(), py::arg(ColumnName(kFlowColumn)) = py::none(),
               py::arg(ColumnName(kPowerColumn)) = py::none(), py::pos_only(),
               py::arg(kFormulationParameter) = std::string(kDefaultFormulation), py::arg("threads") = py::none(),
               py::kw_only(), py::arg(kUnitsParameter) = py::none(), py::arg(kUnitParameter) = py::none(),
               py::arg(kAtmosphereParameter) = py::none(),
               R"(Many turbine cases at once, as quorix-cli batch calculates them, bit for bit.

The inputs are numbers or arrays of numbers, broadcast together. Give the flow
(kg/s), the power (kW), or both with NaN where a case does not give one (a
blank field of the batch): each case needs exactly one. threads: 1 to 256, or
None for one per processor. The interpreter's lock is released while the cases
are calculated.

The inlet's enthalpy h1_kJ_kg or quality x1 may be given by keyword, as the
batch's optional columns: each case then gives exactly one of t1_C, h1_kJ_kg
and x1 (NaN for the others; t1_C may be left out).

So may the batch's other optional columns: eta_mechanical, eta_generator,
electric_power_kW (instead of power_kW), feedwater_p_bar with feedwater_t_C or
feedwater_h_kJ_kg, which add the columns turbine_electric_power_kW,
turbine_steam_rate_kg_kWh, turbine_heat_rate_kJ_kWh and
turbine_feedwater_h_kJ_kg; and a performance test's outlet reading t2_C,
h2_kJ_kg or x2. With any of them the table adds turbine_efis, and a case with a
reading (efis NaN or left out; at most one of the flow and the power, per kg/s
without either), or with the flow and a power and no efis, has its efficiency
solved for, as quorix-cli turbine --t2 (or --flow with --power) does.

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
results and messages are in them; p_atm is --p-atm, the atmosphere of gauge
pressures.)");
}

}  // namespace quorix::python
