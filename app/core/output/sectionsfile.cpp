/*
 * Reads and writes the JSON file that describes a turbine of several sections: its formulation,
 * inlet state, flow or power, electric efficiencies, feedwater and a list of sections, each with
 * outlet pressure, efficiency, extraction, reheat and Baumann factor. Reading parses the text with
 * RepeatedKeys, which refuses a key given twice in one object. It then walks the objects with
 * ObjectReader, which refuses unknown keys, takes each figure's unit from its key's suffix and
 * converts it to the base units over the given atmosphere. Every refusal throws SectionsFileError
 * with the section's number, 0 outside the list. Writing builds the same shape from
 * ExpansionInputs in the chosen units, in the forms the reader accepts.
 */
#include "app/core/output/sectionsfile.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "app/core/calc/formulation.h"
#include "app/core/output/wholefile.h"

namespace quorix {

namespace {

using Json = nlohmann::ordered_json;

// A key of the file: a figure's stem, its unit after it ("p" + "_bar"), or
// with Quantity::Ratio a name of its own ("efis").
struct Field {
    // The key itself for a Ratio field, otherwise the start of a key that a unit's suffix
    // completes.
    std::string_view stem;
    Quantity quantity;
};

// Members that hold text, an object or a list use Quantity::Ratio only so that their key is the
// bare stem, which is what Member looks up.
constexpr Field kFormulationField{"formulation", Quantity::Ratio};
constexpr Field kInletField{"inlet", Quantity::Ratio};
constexpr Field kSectionsField{"sections", Quantity::Ratio};
constexpr Field kFlowField{"flow", Quantity::MassFlow};
constexpr Field kPowerField{"power", Quantity::Power};
constexpr Field kElectricPowerField{"electric_power", Quantity::Power};
constexpr Field kEtaMechanicalField{"eta_mechanical", Quantity::Ratio};
constexpr Field kEtaGeneratorField{"eta_generator", Quantity::Ratio};
constexpr Field kFeedwaterField{"feedwater", Quantity::Ratio};
constexpr Field kPressureField{"p", Quantity::Pressure};
constexpr Field kTemperatureField{"t", Quantity::Temperature};
constexpr Field kEnthalpyField{"h", Quantity::SpecificEnergy};
constexpr Field kQualityField{"x", Quantity::Ratio};
constexpr Field kEfisField{"efis", Quantity::Ratio};
constexpr Field kExtractionField{"extraction", Quantity::MassFlow};
constexpr Field kExtractionFractionField{"extraction_fraction", Quantity::Ratio};
constexpr Field kReheatField{"reheat", Quantity::Ratio};
constexpr Field kDropPercentField{"pressure_drop_pct", Quantity::Ratio};
constexpr Field kDropField{"pressure_drop", Quantity::Pressure};
constexpr Field kBaumannField{"baumann_alpha", Quantity::Ratio};

// The keys allowed at the top; the ObjectReader for the top refuses any other, so a new top member
// must be added here as well as read below.
constexpr Field kTopFields[] = {kFormulationField,   kInletField,         kFlowField,          kPowerField,
                                kElectricPowerField, kEtaMechanicalField, kEtaGeneratorField,  kFeedwaterField,
                                kSectionsField};
constexpr Field kInletFields[] = {kPressureField, kTemperatureField, kEnthalpyField, kQualityField};
constexpr Field kFeedwaterFields[] = {kPressureField, kTemperatureField, kEnthalpyField};
// Inside a section "p" is the pressure at the section's outlet (p2), not the inlet's.
constexpr Field kSectionFields[] = {kPressureField,  kEfisField,   kExtractionField, kExtractionFractionField,
                                    kReheatField,    kBaumannField};
constexpr Field kReheatFields[] = {kTemperatureField, kDropPercentField, kDropField};

// The field's key in a unit ("p_psia"); a name of its own as it is.
std::string KeyIn(const Field& field, Unit unit)
{
    std::string key(field.stem);
    // Only a non-Ratio field takes a suffix: pressure in bar gives "p_bar", while efis stays
    // "efis".
    if (field.quantity != Quantity::Ratio)
        key.append("_").append(UnitOf(unit).key);
    return key;
}

// The key in a default-constructed UnitSystem, used only to name a field in messages when the file
// gives no key of its own for it.
std::string DefaultKey(const Field& field) { return KeyIn(field, UnitSystem{}[field.quantity]); }

// Nothing when the key is not this field's; a Ratio field must match its stem exactly, and any
// other field is matched by UnitOfKey, which also yields the unit.
std::optional<Unit> UnitOfField(std::string_view key, const Field& field)
{
    if (field.quantity == Quantity::Ratio)
        return key == field.stem ? std::optional(Unit::None) : std::nullopt;
    return UnitOfKey(key, field.stem, field.quantity);
}

std::string Quoted(std::string_view key) { return std::string("\"").append(key).append("\""); }

// "\"t_C\", \"h_kJ_kg\", \"x\"".
std::string QuotedList(std::span<const std::string> keys)
{
    // The separator is added only once text is non-empty, so one key gives "\"x\"" and an empty
    // span an empty string.
    std::string text;
    for (const std::string& key : keys)
        text.append(text.empty() ? "" : ", ").append(Quoted(key));
    return text;
}

// One object of the file: its keys checked against its fields, its figures
// read in the base units. `path` leads each key that a message names
// ("reheat."); section is the section's number, 0 outside "sections".
class ObjectReader {
public:
    // The object is held by reference, so the parsed document must outlive the reader and any
    // reader made by Inner. Unknown keys are refused here, before any figure is read.
    ObjectReader(const Json& object, std::string path, std::size_t section, std::span<const Field> fields,
                 double atmosphere)
        : object_(object), path_(std::move(path)), section_(section), atmosphere_(atmosphere)
    {
        for (const auto& item : object_.items()) {
            const std::string& key = item.key();
            // A key is known when it matches some field in any unit, so "t_C" and "t_F" both pass
            // against kTemperatureField.
            if (std::ranges::none_of(fields, [&](const Field& field) { return UnitOfField(key, field).has_value(); }))
                Fail(TextId::SectionsUnknownKey, {Named(key)});
        }
    }

    // An object inside this one, its gauge pressures over the same atmosphere.
    ObjectReader Inner(const Json& object, std::string path, std::size_t section, std::span<const Field> fields) const
    {
        return ObjectReader(object, std::move(path), section, fields, atmosphere_);
    }

    // The section number goes with the error so that Message can place it in the text; 0 leaves
    // the message as it is.
    [[noreturn]] void Fail(TextId message, std::vector<std::string> arguments) const
    {
        throw SectionsFileError(section_, message, std::move(arguments));
    }

    // Prefixes the reader's path, so "t_C" in a reheat object is named "reheat.t_C"; in a section
    // the path is empty and the number comes from section_.
    std::string Named(std::string_view key) const { return path_ + std::string(key); }

    // The field's key that the object holds, and its unit; refused when it holds two.
    std::optional<std::pair<std::string, Unit>> Find(const Field& field) const
    {
        std::optional<std::pair<std::string, Unit>> found;
        for (const auto& [key, value] : object_.items()) {
            const std::optional<Unit> unit = UnitOfField(key, field);
            if (!unit)
                continue;
            if (found) {
                const std::string both[] = {Named(found->first), Named(key)};
                Fail(TextId::SectionsKeysTogether, {QuotedList(both)});
            }
            found.emplace(key, *unit);
        }
        return found;
    }

    // The figure in the base units, nothing when the field is absent.
    std::optional<double> Number(const Field& field) const
    {
        const auto found = Find(field);
        if (!found)
            return std::nullopt;
        const Json& value = object_.at(found->first);
        if (!value.is_number())
            Fail(TextId::SectionsNotNumber, {Named(found->first)});
        return ToBaseUnit(found->second, value.get<double>(), atmosphere_);
    }

    // A missing figure is named by its key in the default units, since the file gave no key to
    // quote.
    double RequiredNumber(const Field& field) const
    {
        const std::optional<double> value = Number(field);
        if (!value)
            Fail(TextId::SectionsMissingKey, {Named(DefaultKey(field))});
        return *value;
    }

    // A difference of the field's figures, in the base units (a unit's zero apart).
    std::optional<double> Difference(const Field& field) const
    {
        const auto found = Find(field);
        if (!found)
            return std::nullopt;
        return *Number(field) - ToBaseUnit(found->second, 0.0, atmosphere_);
    }

    // Looks up the bare stem and checks its type with the given Json predicate, such as is_object
    // or is_string; the pointer points into the document and is null when the key is absent.
    const Json* Member(const Field& field, bool (Json::*is)() const noexcept, TextId wrongType) const
    {
        const auto found = object_.find(std::string(field.stem));
        if (found == object_.end())
            return nullptr;
        if (!((*found).*is)())
            Fail(wrongType, {Named(field.stem)});
        return &*found;
    }

    const Json* Object(const Field& field) const { return Member(field, &Json::is_object, TextId::SectionsNotObject); }

    // The one of these fields that the object holds; refused with none or two.
    std::size_t OneOf(std::initializer_list<Field> fields) const
    {
        std::vector<std::string> given, names;
        std::size_t which = 0;
        for (const Field& field : fields) {
            names.push_back(Named(DefaultKey(field)));
            if (const auto found = Find(field)) {
                which = names.size() - 1;
                given.push_back(Named(found->first));
            }
        }
        if (given.size() > 1)
            Fail(TextId::SectionsKeysTogether, {QuotedList(given)});
        if (given.empty())
            Fail(TextId::SectionsOneOf, {QuotedList(names)});
        return which;
    }

    // Whether more than one of these fields is there (refused) or none.
    bool AtMostOne(std::initializer_list<Field> fields) const
    {
        std::vector<std::string> given;
        for (const Field& field : fields)
            if (const auto found = Find(field))
                given.push_back(Named(found->first));
        if (given.size() > 1)
            Fail(TextId::SectionsKeysTogether, {QuotedList(given)});
        return !given.empty();
    }

private:
    const Json& object_;
    std::string path_;
    std::size_t section_;
    double atmosphere_;  // bar, that gauge pressures are over

};

// A missing inlet is named by the bare stem "inlet", since Member found no key to quote.
void ReadInlet(const ObjectReader& top, const Json* inlet, ExpansionInputs& inputs)
{
    if (inlet == nullptr)
        top.Fail(TextId::SectionsMissingKey, {std::string(kInletField.stem)});
    const ObjectReader reader = top.Inner(*inlet, "inlet.", 0, kInletFields);
    inputs.p1 = reader.RequiredNumber(kPressureField);
    // Each case reads the field OneOf just reported, so the dereference relies on that field being
    // present.
    switch (reader.OneOf({kTemperatureField, kEnthalpyField, kQualityField})) {
    case 0:
        inputs.inlet = InletGiven::Temperature;
        inputs.T1 = *reader.Number(kTemperatureField);
        break;
    case 1:
        inputs.inlet = InletGiven::Enthalpy;
        inputs.h1 = *reader.Number(kEnthalpyField);
        break;
    default:
        inputs.inlet = InletGiven::Quality;
        inputs.x1 = *reader.Number(kQualityField);
        break;
    }
}

// Electric power sets both powerGiven and electricPowerGiven, and W holds it in either case; flow
// leaves powerGiven as ExpansionInputs has it.
void ReadFlowOrPower(const ObjectReader& top, ExpansionInputs& inputs)
{
    switch (top.OneOf({kFlowField, kPowerField, kElectricPowerField})) {
    case 0: inputs.mvap = *top.Number(kFlowField); break;
    case 1:
        inputs.powerGiven = true;
        inputs.W = *top.Number(kPowerField);
        break;
    default:
        inputs.powerGiven = true;
        inputs.electric.electricPowerGiven = true;
        inputs.W = *top.Number(kElectricPowerField);
        break;
    }
}

// Must run after ReadFlowOrPower, since perElectricPower also depends on electricPowerGiven set
// there. An absent efficiency counts as 1.0 but only a given one turns perElectricPower on.
void ReadElectric(const ObjectReader& top, ExpansionInputs& inputs)
{
    ElectricInputs& electric = inputs.electric;
    const std::optional<double> etaMechanical = top.Number(kEtaMechanicalField);
    const std::optional<double> etaGenerator = top.Number(kEtaGeneratorField);
    electric.etaMechanical = etaMechanical.value_or(1.0);
    electric.etaGenerator = etaGenerator.value_or(1.0);
    electric.perElectricPower = etaMechanical || etaGenerator || electric.electricPowerGiven;
    const Json* feedwater = top.Object(kFeedwaterField);
    // Without a feedwater object the feedwater source keeps its value from ExpansionInputs.
    if (feedwater == nullptr)
        return;
    const ObjectReader reader = top.Inner(*feedwater, "feedwater.", 0, kFeedwaterFields);
    // Either h alone or p with t: OneOf refuses h with p, and AtMostOne then refuses h with t; in
    // the second form both p and t are required.
    if (reader.OneOf({kEnthalpyField, kPressureField}) == 0) {
        reader.AtMostOne({kEnthalpyField, kTemperatureField});  // h alone
        electric.feedwater.source = FeedwaterSource::Enthalpy;
        electric.feedwater.h = *reader.Number(kEnthalpyField);
        return;
    }
    electric.feedwater.source = FeedwaterSource::PressureTemperature;
    electric.feedwater.p = reader.RequiredNumber(kPressureField);
    electric.feedwater.T = reader.RequiredNumber(kTemperatureField);
}

// number counts from 1, matching the position shown in messages; a non-object element is named as
// "sections[number]".
SectionInputs ReadSection(const ObjectReader& top, const Json& object, std::size_t number)
{
    if (!object.is_object())
        throw SectionsFileError(number, TextId::SectionsNotObject, {std::string(kSectionsField.stem) + "[" +
                                                                    std::to_string(number) + "]"});
    const ObjectReader reader = top.Inner(object, "", number, kSectionFields);
    SectionInputs section;
    section.p2 = reader.RequiredNumber(kPressureField);
    section.efis = reader.RequiredNumber(kEfisField);
    // Extraction is optional but refuses a flow together with a fraction; with neither,
    // section.extraction keeps its default.
    if (reader.AtMostOne({kExtractionField, kExtractionFractionField})) {
        if (const auto flow = reader.Number(kExtractionField))
            section.extraction = {ExtractionGiven::Flow, *flow};
        else
            section.extraction = {ExtractionGiven::Fraction, *reader.Number(kExtractionFractionField)};
    }
    if (const Json* reheat = reader.Object(kReheatField)) {
        const ObjectReader inner = reader.Inner(*reheat, "reheat.", number, kReheatFields);
        Reheat given;
        given.T = inner.RequiredNumber(kTemperatureField);
        // With no drop given, drop and dropGiven keep Reheat's defaults; with a percentage, only
        // drop is set and dropGiven stays at its default.
        if (inner.AtMostOne({kDropPercentField, kDropField})) {
            if (const auto drop = inner.Difference(kDropField)) {
                given.dropGiven = PressureDropGiven::Pressure;
                given.drop = *drop;
            } else {
                given.drop = *inner.Number(kDropPercentField);
            }
        }
        section.reheat = given;
    }
    section.baumannAlpha = reader.Number(kBaumannField);
    return section;
}

// The parser keeps the last of two equal keys of an object; a file with
// them is refused as it is read, the key named as ObjectReader names it:
// after its object's key inside the section ("reheat.t_C"), or after the
// top's ("inlet.p_bar").
class RepeatedKeys {
public:
    // Always returns true, so every parsed value is kept; it only throws.
    bool operator()(int, Json::parse_event_t event, const Json& parsed)
    {
        switch (event) {
        case Json::parse_event_t::object_start: Enter(true); break;
        case Json::parse_event_t::array_start: Enter(false); break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end: open_.pop_back(); break;
        case Json::parse_event_t::key: Key(parsed.get<std::string>()); break;
        // A scalar inside a list counts as one of its elements; a nested object or list is counted
        // by Enter instead.
        case Json::parse_event_t::value: CountElement(); break;
        }
        return true;
    }

private:
    struct Opened {
        bool object;
        std::set<std::string, std::less<>> keys;
        // When an object or list opens, this is the key it sits under, which Key uses to build the
        // dotted name.
        std::string key;  // the last read, which names what follows it
        std::size_t elements = 0;  // of an array
    };

    void CountElement()
    {
        if (!open_.empty() && !open_.back().object)
            ++open_.back().elements;
    }

    // Counting before pushing makes a nested object an element of its list, so the first section
    // sets the list's count to 1 as it opens, matching ReadSection's numbering.
    void Enter(bool object)
    {
        CountElement();
        open_.push_back({object, {}, {}, 0});
    }

    // Inside a section: the top's "sections", its list, the section.
    bool InSection() const
    {
        // While inside the list, the top's last key is still "sections", so depth 3 or more with a
        // list at depth 1 means the innermost levels belong to a section.
        return open_.size() >= 3 && open_[0].object && open_[0].key == kSectionsField.stem && !open_[1].object;
    }

    void Key(std::string key)
    {
        Opened& object = open_.back();
        if (!object.keys.insert(key).second) {
            const bool inSection = InSection();
            std::string named;
            // Inside a section the naming starts below the section's own object's parent, so a key
            // repeated in a section's reheat gives "reheat.t_C" with the list's element count as
            // section number; outside, {"inlet": {"p_bar": 1, "p_bar": 2}} gives "inlet.p_bar" and
            // section 0.
            for (std::size_t k = inSection ? 2 : 0; k + 1 < open_.size(); ++k)
                if (open_[k].object)
                    named.append(open_[k].key).append(".");
            throw SectionsFileError(inSection ? open_[1].elements : 0, TextId::SectionsKeyTwice, {named + key});
        }
        object.key = std::move(key);
    }

    std::vector<Opened> open_;
};

// The parser's reason without its exception's name ("[json.exception.parse_error.101] ").
std::string ParserReason(const std::exception& e)
{
    std::string_view reason = e.what();
    if (reason.starts_with('[')) {
        const std::size_t end = reason.find("] ");
        if (end != std::string_view::npos)
            reason.remove_prefix(end + 2);
    }
    return std::string(reason);
}

// ---- writing ----

// A figure in the units; a pressure in a gauge unit's absolute counterpart.
Unit FileUnit(Quantity quantity, const UnitSystem& units) { return AbsoluteUnit(units[quantity]); }

// The value is taken in base units and written in the file unit, whose suffix goes into the key,
// so a gauge window unit is written as its absolute counterpart.
void Put(Json& object, const Field& field, double windowValue, const UnitSystem& units)
{
    const Unit unit = FileUnit(field.quantity, units);
    object[KeyIn(field, unit)] = FromBaseUnit(unit, windowValue, units.atmosphere);
}

Json InletJson(const ExpansionInputs& inputs, const UnitSystem& units)
{
    Json inlet = Json::object();
    Put(inlet, kPressureField, inputs.p1, units);
    // Exactly one of t, h or x is written, as ReadInlet requires exactly one.
    switch (inputs.inlet) {
    case InletGiven::Temperature: Put(inlet, kTemperatureField, inputs.T1, units); break;
    case InletGiven::Enthalpy: Put(inlet, kEnthalpyField, inputs.h1, units); break;
    case InletGiven::Quality: Put(inlet, kQualityField, inputs.x1, units); break;
    }
    return inlet;
}

Json SectionJson(const SectionInputs& section, const UnitSystem& units)
{
    Json object = Json::object();
    Put(object, kPressureField, section.p2, units);
    Put(object, kEfisField, section.efis, units);
    // Writes nothing for extraction when it is given neither as a flow nor as a fraction.
    if (section.extraction.given == ExtractionGiven::Flow)
        Put(object, kExtractionField, section.extraction.value, units);
    else if (section.extraction.given == ExtractionGiven::Fraction)
        Put(object, kExtractionFractionField, section.extraction.value, units);
    if (section.reheat) {
        Json reheat = Json::object();
        Put(reheat, kTemperatureField, section.reheat->T, units);
        if (section.reheat->dropGiven == PressureDropGiven::Percent) {
            Put(reheat, kDropPercentField, section.reheat->drop, units);
        } else {
            const Unit unit = FileUnit(Quantity::Pressure, units);
            // The inverse of ObjectReader::Difference: subtracting the converted zero leaves a
            // pure difference, so reading the key back gives the same drop.
            reheat[KeyIn(kDropField, unit)] =
                FromBaseUnit(unit, section.reheat->drop, units.atmosphere) - FromBaseUnit(unit, 0.0, units.atmosphere);
        }
        object[std::string(kReheatField.stem)] = std::move(reheat);
    }
    if (section.baumannAlpha)
        Put(object, kBaumannField, *section.baumannAlpha, units);
    return object;
}

}  // namespace

// Parse errors and a document that is not an object both give SectionsNotJson with section 0. The
// reading order matters: ReadElectric needs what ReadFlowOrPower set. An empty "sections" list
// passes here and yields no sections.
SectionsFile ReadSectionsFile(std::string_view text, double atmosphere)
{
    Json document;
    try {
        RepeatedKeys repeated;
        document = Json::parse(text, [&](int depth, Json::parse_event_t event, Json& parsed) {
            return repeated(depth, event, parsed);
        });
    } catch (const Json::exception& e) {
        throw SectionsFileError(0, TextId::SectionsNotJson, {ParserReason(e)});
    }
    if (!document.is_object())
        throw SectionsFileError(0, TextId::SectionsNotJson, {"{...}"});
    const ObjectReader top(document, "", 0, kTopFields, atmosphere);
    SectionsFile file;
    ExpansionInputs& inputs = file.inputs;
    // The formulation is optional but must be text naming a known formulation; formulationNamed
    // records that the file gave it, since otherwise inputs.formulation keeps its default.
    if (const Json* formulation =
            top.Member(kFormulationField, &Json::is_string, TextId::SectionsNotText)) {
        const std::string name = formulation->get<std::string>();
        const std::optional<Formulation> named = FormulationNamed(name);
        if (!named)
            top.Fail(TextId::UnknownFormulation, {name});
        inputs.formulation = *named;
        file.formulationNamed = true;
    }
    ReadInlet(top, top.Object(kInletField), inputs);
    ReadFlowOrPower(top, inputs);
    ReadElectric(top, inputs);
    const Json* sections = top.Member(kSectionsField, &Json::is_array, TextId::SectionsNotList);
    if (sections == nullptr)
        top.Fail(TextId::SectionsMissingKey, {std::string(kSectionsField.stem)});
    for (const Json& section : *sections)
        inputs.sections.push_back(ReadSection(top, section, inputs.sections.size() + 1));
    return file;
}

std::string SectionsFileText(const ExpansionInputs& inputs, const UnitSystem& units)
{
    Json document = Json::object();
    // The formulation is always written, so a saved file names it. ordered_json keeps keys in the
    // order they are set here.
    document[std::string(kFormulationField.stem)] = std::string(FormulationName(inputs.formulation));
    document[std::string(kInletField.stem)] = InletJson(inputs, units);
    if (!inputs.powerGiven)
        Put(document, kFlowField, inputs.mvap, units);
    else
        Put(document, inputs.electric.electricPowerGiven ? kElectricPowerField : kPowerField, inputs.W, units);
    const ElectricInputs& electric = inputs.electric;
    // When the efficiencies alone asked for the electric figures, both are written even at 1.0,
    // since the reader turns perElectricPower on only if one of them, or electric_power, is
    // present. With electric power given, the reader sets perElectricPower from electric_power, so
    // only values other than 1.0 are written.
    if (electric.perElectricPower && !electric.electricPowerGiven) {
        Put(document, kEtaMechanicalField, electric.etaMechanical, units);
        Put(document, kEtaGeneratorField, electric.etaGenerator, units);
    } else {
        if (electric.etaMechanical != 1.0)
            Put(document, kEtaMechanicalField, electric.etaMechanical, units);
        if (electric.etaGenerator != 1.0)
            Put(document, kEtaGeneratorField, electric.etaGenerator, units);
    }
    // Feedwater saturated at the outlet writes no object, which the reader leaves at its default;
    // an enthalpy writes h alone, any other source p and t, the reader's two forms.
    if (electric.feedwater.source != FeedwaterSource::SaturatedAtOutlet) {
        Json feedwater = Json::object();
        if (electric.feedwater.source == FeedwaterSource::Enthalpy) {
            Put(feedwater, kEnthalpyField, electric.feedwater.h, units);
        } else {
            Put(feedwater, kPressureField, electric.feedwater.p, units);
            Put(feedwater, kTemperatureField, electric.feedwater.T, units);
        }
        document[std::string(kFeedwaterField.stem)] = std::move(feedwater);
    }
    Json sections = Json::array();
    for (const SectionInputs& section : inputs.sections)
        sections.push_back(SectionJson(section, units));
    document[std::string(kSectionsField.stem)] = std::move(sections);
    // Indented by two spaces, with a closing newline.
    return document.dump(2) + '\n';
}

void SaveSectionsFile(const std::string& path, const ExpansionInputs& inputs, const UnitSystem& units)
{
    WriteWholeFile(path, SectionsFileText(inputs, units));
}

SectionsFileError::SectionsFileError(std::size_t section, TextId message, std::vector<std::string> arguments)
    : section_(section), text_(message), arguments_(std::move(arguments))
{
    WriteMessage();
}

// The unit system and character are not used here. For section 2, a missing key's message is
// wrapped in the InSection text filled with "2" and that message.
std::string SectionsFileError::Message(const UnitSystem&, char) const
{
    const std::string message = FillText(Text(text_), arguments_);
    if (section_ == 0)
        return message;
    return FillText(Text(TextId::InSection), {std::to_string(section_), message});
}

}  // namespace quorix
