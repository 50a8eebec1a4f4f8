#include "results.h"

#include <pybind11/stl.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "app/core/output/formats.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "arguments.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace quorix::python {

namespace {

// json.loads, kept for the life of the process: a result may outlive the
// module while the interpreter tears it down.
py::handle jsonLoads;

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
    const auto dict = jsonLoads(report.str(), "parse_int"_a = floats).cast<py::dict>();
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

}  // namespace

void AddResultClasses(py::module_& module)
{
    jsonLoads = py::object(py::module_::import("json").attr("loads")).release();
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

}  // namespace quorix::python
