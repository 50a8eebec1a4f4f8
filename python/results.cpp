/*
 * Defines the Python classes State and TurbineResult, and JsonDict, which turns a JSON report
 * written by the core into a dict. Properties read the C++ results directly, while as_dict and
 * solved go through the core's JSON writers so their dicts match the command's output. Each
 * VisitMembers walks every member of a result in one fixed order. That single walk drives pickling
 * (StateWriter and StateReader) as well as equality and hashing (MemberBits), so a member left out
 * of VisitMembers is neither pickled nor compared. AddResultClasses sets the module-level handles
 * that JsonDict and pickling use, so it must run before either of them.
 */
#include "results.h"

#include <pybind11/stl.h>

#include <bit>
#include <climits>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// The region codes and the counts of calculations (a target's, a Baumann
// section's), which the json report writes as integers, in objects and in
// lists of them; its other numbers can be whole too ("p_bar":80) and are
// floats all the same.
void RegionsAsIntegers(const py::dict& dict)
{
    // The function descends into nested dicts and into dicts held in lists. A value under one of
    // the four count or region keys is converted with int(). JsonDict parses every integer as a
    // float, so a region written as 2 arrives as 2.0 and is turned back into 2 here.
    for (const auto& [key, value] : dict) {
        if (py::isinstance<py::dict>(value)) {
            RegionsAsIntegers(py::reinterpret_borrow<py::dict>(value));
        } else if (py::isinstance<py::list>(value)) {
            for (const py::handle item : value)
                if (py::isinstance<py::dict>(item))
                    RegionsAsIntegers(py::reinterpret_borrow<py::dict>(item));
        } else if (py::str(key).equal(py::str(kRegionKey.data())) ||
                   py::str(key).equal(py::str(kIf97RegionKey.data())) ||
                   py::str(key).equal(py::str(kEvaluationsKey.data())) ||
                   py::str(key).equal(py::str(kCalculationsKey.data()))) {
            // Assigning to a key that is already present leaves the dict's size unchanged, which
            // lets the iteration go on.
            dict[key] = py::int_(py::reinterpret_borrow<py::object>(value));
        }
    }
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
    // A result whose efisSolved is set is written as a performance test, with its reading and
    // uncertainty. Any other result is written as a turbine report with its solution. Both use
    // empty CaseTexts.
    if (turbine.run.efisSolved)
        WritePerformanceTestReport(report, OutputFormat::Json, CaseTexts{},
                                   PerformanceTestRun{turbine.run, turbine.reading, turbine.uncertainty}, turbine.units);
    else
        WriteTurbineReport(report, OutputFormat::Json, CaseTexts{}, turbine.run, turbine.units, turbine.solution);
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
    // The separator goes before every member except the first, so text must already end in
    // "Name(". For example, "State(" becomes "State(a=1", and then "State(a=1, b=2".
    if (text.back() != '(')
        text.append(", ");
    text.append(key).append("=").append(value);
}

std::string QuotedName(Formulation formulation)
{
    return "'" + std::string(FormulationName(formulation)) + "'";
}

// The repr prints the members as stored, with no conversion to the result's units, unlike as_dict.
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

// ---- Pickling, copying and comparing ----

// Every member of a result, in one order, for its pickled state (numbers as
// floats; regions, the formulation and units as ints), its comparison and
// its hash. Result is the result, or the result const.
template <class Result>
concept StateOrConst = std::same_as<std::remove_const_t<Result>, StateResult>;
template <class Result>
concept TurbineOrConst = std::same_as<std::remove_const_t<Result>, TurbineResultInUnits>;

// Visits each unit slot in order and then the atmosphere. It works for both const and non-const
// units, so the same walk serves writing and reading.
template <class Units, class Visit>
void VisitUnits(Units& units, Visit& visit)
{
    for (auto& unit : units.units)
        visit(unit);
    visit(units.atmosphere);
}

template <StateOrConst Result, class Visit>
void VisitMembers(Result& state, Visit& visit)
{
    // The order here defines the pickled tuple: the quantities in table order, then the region,
    // formulation, IF97 region and units. Reordering these lines makes earlier pickles unreadable.
    for (const StateQuantity& quantity : kStateQuantities)
        visit(state.figures.*quantity.member);
    visit(state.figures.region);
    visit(state.figures.formulation);
    visit(state.figures.if97Region);
    VisitUnits(state.units, visit);
}

// Whether the optional holds a value, then its members (made when read).
template <class Optional, class Visit, class Members>
void VisitOptional(Optional& value, Visit& visit, Members members)
{
    // When writing, the flag is written and then the members, if any. When reading, visit fills
    // the flag from the tuple, and an empty optional is emplaced before its members are read into
    // it. A pickled empty optional is one False-valued item with nothing after it.
    bool has = value.has_value();
    visit(has);
    if constexpr (!std::is_const_v<Optional>) {
        if (has && !value)
            value.emplace();
    }
    if (has)
        members(*value);
}

template <TurbineOrConst Result, class Visit>
void VisitMembers(Result& turbine, Visit& visit)
{
    auto& inputs = turbine.run.inputs;
    // The pointer lists make one loop work for both a const result and a mutable one.
    for (auto* number : {&inputs.p1, &inputs.T1, &inputs.p2, &inputs.efis, &inputs.mvap, &inputs.W})
        visit(*number);
    visit(inputs.powerGiven);
    visit(inputs.formulation);
    VisitOptional(inputs.electric, visit, [&](auto& e) {
        for (auto* number : {&e.etaMechanical, &e.etaGenerator, &e.feedwater.p, &e.feedwater.T, &e.feedwater.h})
            visit(*number);
        visit(e.electricPowerGiven);
        visit(e.perElectricPower);
        visit(e.feedwater.source);
    });
    auto& result = turbine.run.result;
    // For each of the turbine's states, every number in its array is visited, then its region and
    // then its IF97 region.
    for (const TurbineState& which : kTurbineStates) {
        for (auto& number : result.*which.member)
            visit(number);
        visit(result.*which.region);
        visit(result.*which.if97Region);
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        visit(result.*quantity.member);
    visit(result.formulation);
    VisitOptional(turbine.run.electric, visit, [&](auto& f) {
        for (auto* number : {&f.electricPower, &f.steamRate, &f.heatRate, &f.feedwaterH})
            visit(*number);
    });
    visit(turbine.run.efisSolved);
    visit(turbine.reading);
    VisitOptional(turbine.uncertainty, visit, [&](auto& u) {
        visit(u.standard);
        visit(u.expanded);
        for (auto& contribution : u.contributions)
            visit(contribution);
        for (auto& counted : u.counted)
            visit(counted);
    });
    VisitUnits(turbine.units, visit);
    // How solve() found it.
    VisitOptional(turbine.solution, visit, [&](auto& s) {
        visit(s.variable);
        visit(s.quantity);
        visit(s.value);
        visit(s.evaluations);
    });
}

// Doubles become Python floats. Every other code, bool included since it has no overload of its
// own, becomes a Python int through long long, so True is written as 1.
struct StateWriter {
    py::list items;
    void operator()(double number) { items.append(number); }
    template <class Code>
    void operator()(Code code) { items.append(static_cast<long long>(code)); }
};

// Reads the tuple in the same order the writer produced it. Each overload bounds its code to the
// range its table or enum allows, and anything out of place raises ValueError naming the type.
class StateReader {
public:
    StateReader(const py::tuple& items, const char* type) : items_(items), type_(type) {}

    void operator()(double& number)
    {
        const py::handle item = Next();
        // Only a float passes here, so a state holding 80 where 80.0 was written is refused.
        if (!PyFloat_Check(item.ptr()))
            Invalid();
        number = PyFloat_AS_DOUBLE(item.ptr());
    }
    void operator()(int& code) { code = static_cast<int>(Code(INT_MIN, INT_MAX)); }
    void operator()(bool& code) { code = Code(0, 1) != 0; }
    void operator()(Formulation& code) { code = static_cast<Formulation>(Code(0, kFormulations.size() - 1)); }
    void operator()(Unit& code) { code = static_cast<Unit>(Code(0, kUnits.size() - 1)); }
    void operator()(FeedwaterSource& code)
    {
        code = static_cast<FeedwaterSource>(Code(0, static_cast<long long>(FeedwaterSource::Enthalpy)));
    }
    void operator()(OutletReading& code)
    {
        code = static_cast<OutletReading>(Code(0, static_cast<long long>(OutletReading::FlowAndPower)));
    }
    void operator()(SolveVariable& code) { code = static_cast<SolveVariable>(Code(0, kSolveVariables.size() - 1)); }
    void operator()(TargetQuantity& code)
    {
        code = static_cast<TargetQuantity>(Code(0, kTargetQuantities.size() - 1));
    }

    // Refuses a state with members left over, units of the wrong kinds, or no atmosphere.
    void Finish(const UnitSystem& units) const
    {
        // Every item must have been consumed. Each unit slot k must also hold a unit of quantity
        // k, so swapped units are refused.
        if (next_ != items_.size() || !IsAtmosphere(units.atmosphere))
            Invalid();
        for (std::size_t k = 0; k < units.units.size(); ++k)
            if (UnitOf(units.units[k]).quantity != static_cast<Quantity>(k))
                Invalid();
    }

private:
    py::handle Next()
    {
        if (next_ == items_.size())
            Invalid();
        return items_[next_++];
    }

    long long Code(long long low, long long high)
    {
        const py::handle item = Next();
        // Python bools are ints, so they are rejected explicitly. This rejects True even where the
        // range 0 to 1 would accept it.
        if (!PyLong_Check(item.ptr()) || PyBool_Check(item.ptr()))
            Invalid();
        const long long code = PyLong_AsLongLong(item.ptr());
        // PyLong_AsLongLong reports overflow as -1 with an error set. The error is cleared so that
        // it surfaces as an invalid state instead.
        if (code == -1 && PyErr_Occurred()) {
            PyErr_Clear();
            Invalid();
        }
        if (code < low || code > high)
            Invalid();
        return code;
    }

    [[noreturn]] void Invalid() const { throw py::value_error(std::string("invalid state for ") + type_); }

    // This is a reference to the caller's tuple, so the reader must not outlive the items it
    // reads.
    const py::tuple& items_;
    const char* type_;
    std::size_t next_ = 0;
};

// Each member's bits: numbers compare bit for bit, so that a result equals
// its copy even where a figure is NaN.
struct MemberBits {
    std::vector<std::uint64_t> bits;
    void operator()(double number) { bits.push_back(std::bit_cast<std::uint64_t>(number)); }
    template <class Code>
    void operator()(Code code) { bits.push_back(static_cast<std::uint64_t>(static_cast<long long>(code))); }
};

template <class Result>
std::vector<std::uint64_t> BitsOf(const Result& result)
{
    MemberBits bits;
    VisitMembers(result, bits);
    return std::move(bits.bits);
}

// copyreg.__newobj__, kept as jsonLoads is.
py::handle newObject;

// Pickling (and so copy and multiprocessing), == and hash() for a result
// class: equal results hold the same members bit for bit.
template <class Result>
void AddValueMethods(py::class_<Result>& type, const char* name)
{
    // The reduction that protocol 2 makes, for every protocol: those before
    // it would make the object with object.__new__, which pybind11 refuses
    // by ending the process.
    type.def("__reduce__", [](const py::object& self) {
        // Returns (copyreg.__newobj__, (type,), state). Unpickling calls type.__new__(type) and
        // then __setstate__ with the state.
        return py::make_tuple(newObject, py::make_tuple(py::type::of(self)), self.attr("__getstate__")());
    });
    // The state is the writer's list as a tuple. Restoring starts from a default Result, fills it
    // in visit order and validates it with Finish.
    type.def(py::pickle(
        [](const Result& result) {
            StateWriter writer;
            VisitMembers(result, writer);
            return py::tuple(writer.items);
        },
        [name](const py::tuple& items) {
            Result result;
            StateReader reader(items, name);
            VisitMembers(result, reader);
            reader.Finish(result.units);
            return result;
        }));
    type.def(
        "__eq__", [](const Result& a, const Result& b) { return BitsOf(a) == BitsOf(b); }, py::is_operator());
    // The hash covers the same bits that __eq__ compares, so equal results hash equally.
    type.def("__hash__", [](const Result& result) {
        const std::vector<std::uint64_t> bits = BitsOf(result);
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(bits.data()), bits.size() * sizeof(bits[0])));
    });
}

}  // namespace

// Its shortest texts read back to the same doubles.
py::dict JsonDict(const std::ostringstream& report)
{
    // parse_int set to float makes every JSON integer a Python float, so "p_bar":80 reads as 80.0.
    // RegionsAsIntegers then turns the count and region keys back into ints.
    const py::object floats = py::type::of(py::float_());
    const auto dict = jsonLoads(report.str(), "parse_int"_a = floats).cast<py::dict>();
    RegionsAsIntegers(dict);
    return dict;
}

void AddResultClasses(py::module_& module)
{
    // release() drops ownership of the reference, so the handles are never decremented and stay
    // valid at teardown.
    jsonLoads = py::object(py::module_::import("json").attr("loads")).release();
    newObject = py::object(py::module_::import("copyreg").attr("__newobj__")).release();
    py::class_<StateResult> state(module, "State",
                                   "A state of water in bar, °C, m3/kg, kJ/kg and kJ/(kg K), as "
                                   "quorix-cli state --format json gives it.");
    for (const StateQuantity& quantity : kStateQuantities) {
        // The member pointer is captured by value, giving each property its own quantity.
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
            // With the 1969 formulation there is no IF97 region, so the property returns None.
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
    AddValueMethods(state, "quorix.State");

    py::class_<TurbineResultInUnits> turbine(module, "TurbineResult",
                                   "The turbine's three states and its figures, as quorix-cli "
                                   "turbine --format json gives them.");
    for (std::size_t k = 0; k < kTurbineStates.size(); ++k) {
        const TurbineState& which = kTurbineStates[k];
        turbine.def_property_readonly(
            which.key.data(),
            [k](const TurbineResultInUnits& turbine) {
                // Each access builds a new State from the turbine's figures and units, so as_dict
                // on it uses the turbine's units.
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
    turbine.def_property_readonly(
        "solved",
        [](const py::object& self) -> py::object {
            const auto& turbine = self.cast<const TurbineResultInUnits&>();
            if (!turbine.solution)
                return py::none();
            // The whole report is written and only 'solved' is taken from it, so the value comes
            // out in the call's units.
            return TurbineDict(turbine)["solved"];
        },
        "How solve() found the result, as as_dict()['solved'] ({'variable', 'target', 'value', "
        "'evaluations'}, the value in the call's units); None for a result of turbine().");
    turbine.def("as_dict", &TurbineDict,
                "The result as quorix-cli turbine --format json writes it, as a nested dict: the "
                "same keys and numbers, None where it writes null; in the call's units, as with "
                "--units.");
    turbine.def("__repr__", &TurbineRepr);
    AddValueMethods(turbine, "quorix.TurbineResult");
}

}  // namespace quorix::python
