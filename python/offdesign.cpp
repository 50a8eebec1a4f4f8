/*
 * Exposes the part-load calculation to Python. offdesign computes one operating point and
 * offdesign_table computes a range of loads, both starting from a design that is either an
 * ExpansionResult or a sections file that gets recalculated. Each entry point resolves the units
 * first, then the design run through DesignOf, then the shared options through OptionsOf, and only
 * then runs the core inside WithFailuresTranslated. OffDesignResult derives from ExpansionResult,
 * so Python sees the expansion's figures alongside the operating point's. The table comes back as
 * unit-keyed numpy columns, plus an error column and the Willans line taken from the JSON report.
 */
#include "offdesign.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/cases/casefailure.h"
#include "app/core/expansion/offdesign.h"
#include "app/core/output/formats.h"
#include "app/core/output/sectionsfile.h"
#include "arguments.h"
#include "errors.h"
#include "expansion.h"
#include "fpcontrol.h"
#include "results.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace quorix::python {

namespace {

// An operating point, and the figures that the expansion's result lacks.
struct OffDesignResult : ExpansionResult {
    // OffDesign fills this and then copies point.run into the inherited run, so the base class's
    // properties show the part-load expansion rather than the design's.
    OffDesignRun point;  // its run is ExpansionResult's
};

// The design: quorix.expansion's result, or a sections file's path, calculated.
ExpansionRun DesignOf(const py::object& design, const UnitSystem& units)
{
    // An ExpansionResult's run is used as it stands. Any other object is handed to pathlib.Path,
    // so a str or a path-like both work. Reading the file happens outside WithFailuresTranslated,
    // so a read error reaches Python as it is raised.
    if (py::isinstance<ExpansionResult>(design))
        return design.cast<const ExpansionResult&>().run;
    const std::string text = py::module_::import("pathlib").attr("Path")(design).attr("read_text")().cast<std::string>();
    // Parsing and expanding the sections file run inside the translation, so core failures become
    // the module's errors, worded in the given units.
    return WithFailuresTranslated(units, [&] {
        const DefaultFloatingPointControl control;
        return RunExpansion(ReadSectionsFile(text, units.atmosphere).inputs, units);
    });
}

// The options that a point and a table share: the governing, the last
// pressure, the characteristics and the extractions given.
OffDesignInputs OptionsOf(const ExpansionRun& design, const std::string& governing, const py::object& p2,
                          const py::object& characteristic, const py::object& extractions)
{
    OffDesignInputs inputs;
    // An unknown governing name raises ValueError before any calculation is attempted.
    const std::optional<Governing> named = GoverningNamed(governing);
    if (!named)
        throw py::value_error("governing is 'throttle' or 'sliding', not '" + governing + "'");
    inputs.governing = *named;
    // With p2 as None, lastPressure keeps its default and the core takes the last pressure from
    // the design.
    if (!p2.is_none())
        inputs.lastPressure = p2.cast<double>();
    const std::size_t count = design.sections.size();
    // Keys are section numbers from 1. With a three-section design, key 3 maps to index 2, while 0
    // or 4 raises ValueError.
    const auto section = [count](const py::handle& key) {
        const std::size_t number = key.cast<std::size_t>();
        if (number < 1 || number > count)
            throw py::value_error("no section " + std::to_string(number) + " in the design's " + std::to_string(count));
        return number - 1;
    };
    // A dict sizes the characteristics to one per section, and sections it does not name keep a
    // default-constructed Characteristic. A single characteristic becomes a one-element vector,
    // and None leaves the vector empty.
    if (py::isinstance<py::dict>(characteristic)) {
        inputs.characteristics.resize(count);
        for (const auto& [key, value] : characteristic.cast<py::dict>())
            inputs.characteristics[section(key)] = value.cast<Characteristic>();
    } else if (!characteristic.is_none()) {
        inputs.characteristics = {characteristic.cast<Characteristic>()};
    }
    if (!extractions.is_none()) {
        // Sections not named in the dict keep the resized vector's default element.
        inputs.extractions.resize(count);
        for (const auto& [key, value] : extractions.cast<py::dict>())
            inputs.extractions[section(key)] = value.cast<double>();
    }
    return inputs;
}

OffDesignResult OffDesign(const py::object& design, const py::object& flow, const py::object& load,
                          const py::object& power, const py::object& electricPower, const std::string& governing,
                          const py::object& p2, const py::object& characteristic, const py::object& extractions,
                          const py::object& unitsArgument, const py::object& unitArgument,
                          const py::object& atmosphereArgument)
{
    const UnitSystem units = UnitsArguments(unitsArgument.ptr(), unitArgument.ptr(), atmosphereArgument.ptr());
    const ExpansionRun designRun = DesignOf(design, units);
    OffDesignInputs inputs = OptionsOf(designRun, governing, p2, characteristic, extractions);
    // These are the four alternative targets. Each one that is not None sets given and value and
    // bumps count. With flow_kg_s and load both given, count reaches 2 and the call raises
    // TypeError; with none given, count stays 0 and it raises too.
    const std::pair<const py::object&, OffDesignGiven> given[] = {{flow, OffDesignGiven::Flow},
                                                                   {load, OffDesignGiven::Load},
                                                                   {power, OffDesignGiven::Power},
                                                                   {electricPower, OffDesignGiven::ElectricPower}};
    int count = 0;
    for (const auto& [value, kind] : given) {
        if (value.is_none())
            continue;
        ++count;
        inputs.given = kind;
        inputs.value = value.cast<double>();
    }
    if (count != 1)
        throw py::type_error("give exactly one of flow_kg_s, load, power_kW and electric_power_kW");
    // The units are stored on the result so that as_dict and the error messages later use the
    // call's units.
    return WithFailuresTranslated(units, [&] {
        const DefaultFloatingPointControl control;
        OffDesignResult result;
        result.point = RunOffDesign(designRun, inputs, units);
        result.run = result.point.run;
        result.units = units;
        return result;
    });
}

// The point is written as the command's JSON report and parsed back, so the dict has the same keys
// and numbers the command prints.
py::dict OffDesignDict(const OffDesignResult& result)
{
    std::ostringstream report;
    WriteOffDesignReport(report, OutputFormat::Json, result.point, result.units);
    return JsonDict(report);
}

// Each load is an inlet flow over the design's. RunLoadRange returns one LoadPoint per load, each
// carrying either a run or a captured failure.
py::dict OffDesignTable(const py::object& design, const std::vector<double>& loads, const std::string& governing,
                        const py::object& p2, const py::object& characteristic, const py::object& extractions,
                        const py::object& unitsArgument, const py::object& unitArgument,
                        const py::object& atmosphereArgument)
{
    const UnitSystem units = UnitsArguments(unitsArgument.ptr(), unitArgument.ptr(), atmosphereArgument.ptr());
    const ExpansionRun designRun = DesignOf(design, units);
    const OffDesignInputs inputs = OptionsOf(designRun, governing, p2, characteristic, extractions);
    const LoadTable table = WithFailuresTranslated(units, [&] {
        const DefaultFloatingPointControl control;
        return RunLoadRange(designRun, inputs, loads, units);
    });
    const py::module_ numpy = py::module_::import("numpy");
    const std::size_t count = table.points.size();
    py::dict columns;
    // Each column becomes a float64 array with one entry per load. For a point with a run, the
    // value is converted to the call's units. For a failed point, the first column (the load)
    // still holds the requested load and every other column holds NaN. So a failed load of 0.3
    // gives a row of 0.3 followed by NaNs.
    for (const LoadColumn& column : kLoadColumns) {
        py::array_t<double> values(static_cast<py::ssize_t>(count));
        double* out = values.mutable_data();
        for (std::size_t i = 0; i < count; ++i) {
            const LoadPoint& point = table.points[i];
            out[i] = point.run ? units.FromBase(column.quantity, column.value(*point.run))
                     : column.key == kLoadColumns[0].key ? point.load
                                                         : std::numeric_limits<double>::quiet_NaN();
        }
        // The column's name carries the unit chosen for its quantity, so it matches the command's
        // csv header in these units.
        columns[py::str(UnitKey(column.key, units[column.quantity]))] = values;
    }
    // This is an object array of empty strings. Each stored failure is rethrown only to obtain its
    // message in batch wording, and that message lands at the failed load's index.
    py::array errors = numpy.attr("full")(count, "", "dtype"_a = py::module_::import("builtins").attr("object"));
    for (std::size_t i = 0; i < count; ++i) {
        if (!table.points[i].failure)
            continue;
        try {
            std::rethrow_exception(table.points[i].failure);
        } catch (const std::exception& e) {
            errors[py::int_(i)] = AnyFailureMessage(e, units, kBatchWording);
        }
    }
    columns["error"] = errors;
    // The line as the command's json has it, its keys in the units.
    std::ostringstream report;
    // The Willans fit comes from the same JSON writer the command uses, so its values and its null
    // (which becomes None) match the command's output.
    WriteLoadTable(report, OutputFormat::Json, table, inputs.governing, designRun.inputs.formulation, units);
    const py::dict json = JsonDict(report);
    columns["willans"] = json["willans"];
    return columns;
}

// This shared option text is appended to both functions' docstrings.
constexpr const char* kOptionsDoc = R"(governing is 'throttle' (the
inlet valve throttles at constant enthalpy from the design inlet pressure;
more than the design flow is refused) or 'sliding' (the inlet pressure
follows, at the design temperature, a wet one at its quality); p2_bar the last pressure instead of
the design's; characteristic the part-load efficiency, [(flow ratio,
efficiency ratio), ...] for every section or {section: [...], ...} (from 1),
linear between its points and refused outside them; extractions_kg_s
{section: kg/s} instead of the design fractions. units, unit and p_atm are
those of the results and messages, as quorix-cli's --units, --unit and
--p-atm.)";

// The functions' docstrings, which pybind11 keeps a pointer to.
const std::string& OffDesignDoc()
{
    static const std::string doc = std::string(R"(A designed turbine at part load, as quorix-cli offdesign: design is an
ExpansionResult (quorix.expansion's) or a sections file's path, calculated;
each section passes its flow by the cone law with the design's constant.
Exactly one of flow_kg_s, load (the inlet flow over the design's), power_kW
(the shaft's) and electric_power_kW. )") + kOptionsDoc +
                                   R"( Returns an OffDesignResult; raises a QuorixError subclass with
quorix-cli's message.)";
    return doc;
}

const std::string& OffDesignTableDoc()
{
    static const std::string doc = std::string(R"(The designed turbine over the loads (inlet flows over the design's), as
quorix-cli offdesign --range: a dict of numpy arrays named as its csv
columns (load, flow_kg_s, power_kW, electric_power_kW, steam_rate_kg_kWh,
heat_rate_kJ_kWh, p_valve_out_bar, exhaust_moisture, throttle_loss_kW:
float64, NaN where a load failed; "error": the message, "" where it ran)
and "willans": {"slope_kJ_kg", "no_load_flow_kg_s"}, the Willans line
fitted to the power against the flow, or None with fewer than two points
run. )") + kOptionsDoc;
    return doc;
}

}  // namespace

// The class is registered with ExpansionResult as its base, and every property reads the operating
// point. py::kw_only makes every argument after design keyword-only. A default of None means the
// option was not given.
void AddOffDesignFunctions(py::module_& module)
{
    py::class_<OffDesignResult, ExpansionResult> result(
        module, "OffDesignResult",
        "A designed turbine at part load, as quorix-cli offdesign --format json gives it: the expansion's "
        "figures (the first section's inlet after the valve) and the operating point's.");
    result.def_property_readonly(
        "load", [](const OffDesignResult& r) { return r.point.load; }, "The inlet flow over the design's.");
    result.def_property_readonly(
        "governing", [](const OffDesignResult& r) { return std::string(GoverningName(r.point.governing)); },
        "'throttle' or 'sliding'.");
    result.def_property_readonly(
        "valve_p_in_bar", [](const OffDesignResult& r) { return r.point.valveInlet; },
        "The pressure before the inlet valve, bar.");
    result.def_property_readonly(
        "valve_p_out_bar", [](const OffDesignResult& r) { return r.point.valveOutlet; },
        "The pressure after the inlet valve (the first section's inlet), bar.");
    result.def_property_readonly(
        "throttle_loss_kW", [](const OffDesignResult& r) { return r.point.throttleLoss; },
        "The exergy that the valve destroys, kW.");
    result.def_property_readonly(
        "expansions", [](const OffDesignResult& r) { return r.point.expansions; },
        "The whole expansions calculated to find the point.");
    result.def("as_dict", &OffDesignDict,
               "The result as quorix-cli offdesign --format json writes it, as a nested dict, in the call's units.");
    // pybind11 binds these py::arg entries to OffDesign's parameters by position, so their order
    // must match the function's parameter list.
    module.def("offdesign", &OffDesign, py::arg("design"), py::kw_only(), py::arg("flow_kg_s") = py::none(),
               py::arg("load") = py::none(), py::arg("power_kW") = py::none(),
               py::arg("electric_power_kW") = py::none(), py::arg("governing") = "throttle",
               py::arg("p2_bar") = py::none(), py::arg("characteristic") = py::none(),
               py::arg("extractions_kg_s") = py::none(), py::arg(kUnitsParameter) = py::none(),
               py::arg(kUnitParameter) = py::none(), py::arg(kAtmosphereParameter) = py::none(),
               OffDesignDoc().c_str());
    // loads has no default, so offdesign_table requires it as a keyword.
    module.def("offdesign_table", &OffDesignTable, py::arg("design"), py::kw_only(), py::arg("loads"),
               py::arg("governing") = "throttle", py::arg("p2_bar") = py::none(),
               py::arg("characteristic") = py::none(), py::arg("extractions_kg_s") = py::none(),
               py::arg(kUnitsParameter) = py::none(), py::arg(kUnitParameter) = py::none(),
               py::arg(kAtmosphereParameter) = py::none(), OffDesignTableDoc().c_str());
}

}  // namespace quorix::python
