/*
 * Runs a turbine of several sections from Python by writing the call's arguments as the text of a
 * sections file, so that the same reader checks them and its messages name the same keys and
 * sections. SectionsText builds that text as JSON and uses InletKey to place each keyword in the
 * inlet or at the file's top. Expansion reads the text and runs the expansion under the default
 * floating-point control. It keeps the run together with the call's units. ExpansionResult's
 * attributes come from the kWholeFigures table, and as_dict() writes the JSON report and turns it
 * into a dict.
 */
#include "expansion.h"

#include <sstream>
#include <string>
#include <string_view>

#include "app/core/expansion/expansion.h"
#include "app/core/output/formats.h"
#include "app/core/output/sectionsfile.h"
#include "arguments.h"
#include "errors.h"
#include "fpcontrol.h"
#include "results.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace quorix::python {

namespace {

// The inlet's keys as Python names them ("p1_psia", "x1") and as the file does ("p_psia", "x").
constexpr std::string_view kInletStems[] = {"p1", "t1", "h1", "x1"};

// The file's inlet key of an argument's name, empty for a key of the file's top.
std::string InletKey(std::string_view name)
{
    // A name matches a stem exactly or as the stem followed by an underscore and a unit: "p1_psia"
    // gives "p" + "_psia" = "p_psia" and "x1" gives "x", while "p10" and "flow_kg_s" match no
    // stem.
    for (const std::string_view stem : kInletStems)
        if (name == stem || (name.starts_with(stem) && name.substr(stem.size()).starts_with('_')))
            return std::string(stem.substr(0, 1)).append(name.substr(stem.size()));
    // The empty key tells SectionsText to put the argument at the file's top.
    return {};
}

// The arguments as a sections file's text: its reader checks them, and its
// messages name the keys and the sections.
std::string SectionsText(const py::object& p1, const py::object& t1, const py::object& sections,
                         const py::object& formulation, const py::kwargs& keywords)
{
    py::dict inlet, top;
    // An argument left as None is left out of the text, so the reader sees the key as absent
    // rather than as null.
    if (!formulation.is_none())
        top["formulation"] = formulation;
    // The positional inlet arguments are always taken in bar and °C, whatever the units.
    if (!p1.is_none())
        inlet["p_bar"] = p1;
    if (!t1.is_none())
        inlet["t_C"] = t1;
    // Every other keyword goes to the inlet or to the top: h1_kJ_kg becomes inlet["h_kJ_kg"], and
    // flow_kg_s stays at the top under its own name.
    for (const auto& [key, value] : keywords) {
        const std::string name = py::str(key);
        const std::string inletKey = InletKey(name);
        if (inletKey.empty())
            top[key] = value;
        else
            inlet[inletKey.c_str()] = value;
    }
    // The inlet object is always written, even when it is empty.
    top["inlet"] = inlet;
    if (!sections.is_none())
        top["sections"] = sections;
    // Because allow_nan is false, json.dumps raises ValueError for a NaN or an infinite number, so
    // such a value fails here as a Python error and never reaches the reader as non-standard JSON.
    return py::module_::import("json").attr("dumps")(top, "allow_nan"_a = false).cast<std::string>();
}

ExpansionResult Expansion(const py::object& p1, const py::object& t1, const py::object& sections,
                          const py::object& formulation, const py::object& unitsArgument,
                          const py::object& unitArgument, const py::object& atmosphereArgument,
                          const py::kwargs& keywords)
{
    // The units are read first, so that the translated failures below are worded in them.
    const UnitSystem units = UnitsArguments(unitsArgument.ptr(), unitArgument.ptr(), atmosphereArgument.ptr());
    // SectionsText runs outside the translation, so its errors reach Python as they are raised.
    const std::string text = SectionsText(p1, t1, sections, formulation, keywords);
    return WithFailuresTranslated(units, [&] {
        const ExpansionInputs inputs = ReadSectionsFile(text, units.atmosphere).inputs;
        // The control is constructed after the reading, so it covers only RunExpansion, and the
        // saved word comes back when the lambda returns.
        const DefaultFloatingPointControl control;
        // The units are kept with the run because as_dict() and the sections property write the
        // run in them.
        return ExpansionResult{RunExpansion(inputs, units), units};
    });
}

py::dict ExpansionDict(const ExpansionResult& expansion)
{
    // The report is written as JSON in the call's units and converted to a dict, so as_dict() has
    // the same keys and numbers as the command's JSON output.
    std::ostringstream report;
    WriteExpansionReport(report, OutputFormat::Json, expansion.run, expansion.units);
    return JsonDict(report);
}

// The whole's figures as attributes, in the units their names carry.
struct WholeFigure {
    const char* name;
    // Reads one figure from the run in the units its name carries, whatever the call's units are.
    double (*value)(const ExpansionRun& run);
    const char* doc;
};

// Each entry becomes a read-only attribute of ExpansionResult; the inlet flow is taken from the
// first section's result.
constexpr WholeFigure kWholeFigures[] = {
    {"flow_kg_s", [](const ExpansionRun& r) { return r.sections.front().run.result.mvap; }, "The inlet flow, kg/s."},
    {"power_kW", [](const ExpansionRun& r) { return r.W; }, "The shaft power, kW."},
    {"electric_power_kW", [](const ExpansionRun& r) { return r.electric.electricPower; }, "The electric power, kW."},
    {"steam_rate_kg_kWh", [](const ExpansionRun& r) { return r.electric.steamRate; }, "The steam rate, kg/kWh; NaN without power."},
    {"heat_rate_kJ_kWh", [](const ExpansionRun& r) { return r.electric.heatRate; },
     "The heat rate (the boiler's and the reheaters' heat), kJ/kWh; NaN without power."},
    {"reheat_kW", [](const ExpansionRun& r) { return r.reheat; }, "The reheaters' heat, kW."},
    {"irreversibility_kW", [](const ExpansionRun& r) { return r.Irr; }, "The sections' irreversibility, kW."},
    {"exergy_efficiency", [](const ExpansionRun& r) { return r.exergyEfficiency; },
     "The work over the exergy the steam gave up."},
    {"overall_efficiency", [](const ExpansionRun& r) { return r.overallEfficiency; },
     "The work over that of the isentropic expansion with the same flows; NaN with a reheat."},
    {"exhaust_moisture", [](const ExpansionRun& r) { return r.exhaustMoisture; }, "1 - x at the exhaust, 0 when dry."},
};

}  // namespace

void AddExpansionFunction(py::module_& module)
{
    py::class_<ExpansionResult> result(module, "ExpansionResult",
                                       "A turbine of several sections, as quorix-cli expansion --format json "
                                       "gives it.");
    for (const WholeFigure& figure : kWholeFigures) {
        // The function pointer is copied into the getter's capture, so each attribute calls its
        // own figure.
        const auto value = figure.value;
        result.def_property_readonly(
            figure.name, [value](const ExpansionResult& r) { return value(r.run); }, figure.doc);
    }
    // Each access writes the whole report and keeps only its "sections", so every read repeats
    // that work.
    result.def_property_readonly(
        "sections", [](const ExpansionResult& r) { return py::object(ExpansionDict(r)["sections"]); },
        "Each section's states and figures, as as_dict()['sections'], in the call's units.");
    result.def("as_dict", &ExpansionDict,
               "The result as quorix-cli expansion --format json writes it, as a nested dict: the same keys and "
               "numbers, None where it writes null; in the call's units, as with --units.");
    // p1_bar and t1_C may be given by position or by name, and everything after them is
    // keyword-only; any keyword not listed here lands in keywords for SectionsText.
    module.def("expansion", &Expansion, py::arg("p1_bar") = py::none(), py::arg("t1_C") = py::none(), py::kw_only(),
               py::arg("sections") = py::none(), py::arg(kFormulationParameter) = py::none(),
               py::arg(kUnitsParameter) = py::none(), py::arg(kUnitParameter) = py::none(),
               py::arg(kAtmosphereParameter) = py::none(),
               R"(A turbine of several sections, as quorix-cli expansion: the inlet (p1_bar
and t1_C, or by keyword h1_kJ_kg or x1 instead of t1_C), sections=[{...}, ...]
as the sections file's "sections" ({"p_bar": 10, "efis": 0.85,
"extraction_fraction": 0.2}, "extraction_kg_s", "reheat": {"t_C": 500,
"pressure_drop_pct": 0}, "baumann_alpha"), and by keyword as the file's top:
exactly one of flow_kg_s, power_kW and electric_power_kW, eta_mechanical,
eta_generator and feedwater ({"p_bar": ..., "t_C": ...} or {"h_kJ_kg": ...}).
Every key may name another unit as the file's do (p1_psia, t1_F, flow_lb_h,
"p_psia" in a section). formulation '1969' (the default) or 'IF97'. Returns
an ExpansionResult; raises a QuorixError subclass with quorix-cli's message,
which names the key and the section. units and unit are those of as_dict()
and the messages, as quorix-cli's --units and --unit; p_atm is --p-atm, the
atmosphere that gauge pressures ("p_barg") are over.)");
}

}  // namespace quorix::python
