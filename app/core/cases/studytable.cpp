/*
 * Builds the study table for a batch of cases: which columns it shows, their captions, and each
 * cell as the field shows it, as a readable number or at full precision, plus a tab-separated copy
 * of chosen rows. A field column's cell of a calculated case is the text a press of it writes. A
 * failed case shows only its stored input texts. The file also runs one row of input texts into a
 * StudyCase, builds the input rows and values of a sweep, and converts failed rows' texts between
 * unit systems.
 */
#include "studytable.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/caserow.h"
#include "app/core/cases/comparison.h"
#include "app/core/text/readablenumber.h"
#include "app/core/text/refusal.h"
#include "app/core/text/shortestnumber.h"

namespace quorix {

namespace {

// The field whose text a column shows; the others are not fields.
std::optional<Field> FieldOfColumn(StudyColumn column)
{
    // Formulation, Given and Error have no field and give nullopt.
    switch (column) {
    case StudyColumn::InletPressure: return Field::EP1;
    case StudyColumn::InletTemperature: return Field::ET1;
    case StudyColumn::OutletPressure: return Field::EP2;
    case StudyColumn::Efficiency: return Field::Eefis;
    case StudyColumn::OutletTemperature: return Field::ET2;
    case StudyColumn::OutletQuality: return Field::Etit2;
    case StudyColumn::SpecificWork: return Field::EWesp;
    case StudyColumn::Flow: return Field::Emvap;
    case StudyColumn::Power: return Field::EW;
    case StudyColumn::Irreversibility: return Field::EIrr;
    case StudyColumn::SecondLawEfficiency: return Field::Eef2L;
    default: return std::nullopt;
    }
}

// Twelve columns; StudyColumns puts Formulation before them when formulations are mixed, and Error
// after them when a case failed.
constexpr StudyColumn kAlwaysShown[] = {
    StudyColumn::InletPressure,   StudyColumn::InletTemperature, StudyColumn::OutletPressure,
    StudyColumn::Efficiency,      StudyColumn::Given,            StudyColumn::OutletTemperature,
    StudyColumn::OutletQuality,   StudyColumn::SpecificWork,     StudyColumn::Flow,
    StudyColumn::Power,           StudyColumn::Irreversibility,  StudyColumn::SecondLawEfficiency,
};

// One of StudyTexts.
std::string StudyText(const StudyCase& study, Field field, char decimalSeparator, const UnitSystem& units)
{
    // A calculated case shows exactly the text a press of it writes into the field.
    if (study.outcome)
        return PressText(*study.outcome, field, decimalSeparator, units);
    // A failed case has text only in the input fields, taken from its stored inputs by the field's
    // place in kInputFields. Result fields stay blank.
    const auto* input = std::ranges::find(kInputFields, field);
    if (!study.failure || input == std::end(kInputFields))
        return {};
    return LocalText(study.failure->inputs[static_cast<std::size_t>(input - std::begin(kInputFields))],
                     decimalSeparator);
}

}  // namespace

std::vector<StudyColumn> StudyColumns(std::span<const StudyCase> cases)
{
    std::vector<StudyColumn> columns;
    // On an empty span any_of never calls the lambda, so cases.front() is not reached.
    const bool mixed = std::ranges::any_of(cases, [&](const StudyCase& c) {
        return c.formulation != cases.front().formulation;
    });
    if (mixed)
        columns.push_back(StudyColumn::Formulation);
    columns.insert(columns.end(), std::begin(kAlwaysShown), std::end(kAlwaysShown));
    if (std::ranges::any_of(cases, [](const StudyCase& c) { return !c.outcome; }))
        columns.push_back(StudyColumn::Error);
    return columns;
}

std::string StudyHeader(StudyColumn column, const UnitSystem& units)
{
    if (const std::optional<Field> field = FieldOfColumn(column)) {
        // Without the spaces that some captions keep for their place on the panels.
        std::string caption = FieldCaption(WindowFieldOf(*field), units);
        // A caption made only of spaces gives npos here, and erase then empties it.
        caption.erase(0, caption.find_first_not_of(' '));
        return caption;
    }
    switch (column) {
    case StudyColumn::Formulation: return std::string(Text(TextId::Formulation));
    case StudyColumn::Given: return std::string(Text(TextId::StudyGiven));
    // The Error column is the only one left to reach the default.
    default: return std::string(Text(TextId::StudyError));
    }
}

std::array<std::string, kFieldCount> StudyTexts(const StudyCase& study, char decimalSeparator,
                                                const UnitSystem& units)
{
    std::array<std::string, kFieldCount> texts;
    // The index is cast to Field, so the array follows the Field order.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = StudyText(study, static_cast<Field>(i), decimalSeparator, units);
    return texts;
}

std::string StudyCell(const StudyCase& study, StudyColumn column, char decimalSeparator, const UnitSystem& units)
{
    if (const std::optional<Field> field = FieldOfColumn(column)) {
        // The field's text without the blanks that right-align it in its box,
        // which a spreadsheet would keep.
        const std::string text = StudyText(study, *field, decimalSeparator, units);
        // For example "  12.5 " becomes "12.5", and an all-blank text becomes empty.
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos)
            return {};
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
    switch (column) {
    case StudyColumn::Formulation: return std::string(FormulationTitle(study.formulation));
    case StudyColumn::Given:
        if (!study.outcome)
            return {};
        // A failed case has no reading of which was given, so its cell is blank.
        return std::string(Text(study.outcome->inputs.powerGiven ? TextId::Power : TextId::SteamFlow));
    // The Error column shows study.error, which is empty for a calculated case.
    default: return study.error;
    }
}

namespace {

// The figure that a calculated case's field column shows, in the units.
std::optional<double> StudyFigure(const StudyCase& study, StudyColumn column, const UnitSystem& units)
{
    const std::optional<Field> field = FieldOfColumn(column);
    if (!study.outcome || !field)
        return std::nullopt;
    // ShownValue gets the T1 and efficiency as the case read them, alongside the result.
    const ReadInputs read{study.outcome->inputs.T1, study.outcome->inputs.efis};
    return ShownValue(WindowFieldOf(*field), study.outcome->result, read, units);
}

}  // namespace

std::string StudyReadableCell(const StudyCase& study, StudyColumn column, char decimalSeparator,
                              const UnitSystem& units)
{
    const std::optional<double> figure = StudyFigure(study, column, units);
    // Columns without a figure, and failed cases, fall back to the plain cell.
    if (!figure)
        return StudyCell(study, column, decimalSeparator, units);
    // The number is formatted according to the kind of its field's quantity.
    return ReadableNumber(*figure, KindOf(WindowFieldOf(*FieldOfColumn(column)).quantity), decimalSeparator);
}

std::string StudyFullCell(const StudyCase& study, StudyColumn column, char decimalSeparator,
                          const UnitSystem& units)
{
    const std::optional<double> figure = StudyFigure(study, column, units);
    if (!figure)
        return StudyCell(study, column, decimalSeparator, units);
    // Full precision: the shortest text that reads back to the same double, in the local
    // separator.
    return LocalText(ShortestNumber(*figure), decimalSeparator);
}

StudyCase PressStudyCase(const StudyInputTexts& inputs, Formulation formulation, char decimalSeparator,
                         const UnitSystem& units, std::string_view formulationCell, const CaseColumnSet& columns)
{
    StudyCase study;
    // Set first so that a failure before RowFormulation still records the formulation the case was
    // run with.
    study.formulation = formulation;
    try {
        StudyInputTexts localTexts;
        CaseTexts texts;
        for (std::size_t i = 0; i < inputs.size(); ++i)
            texts[i] = localTexts[i] = LocalText(inputs[i], decimalSeparator);
        // The row's own formulation cell can override the chosen formulation.
        study.formulation = RowFormulation(formulationCell, formulation);
        study.outcome = RunCaseTexts(texts, study.formulation, CaseUnitsOf(units), decimalSeparator, units, columns);
    } catch (const std::exception& e) {
        // A failure that cannot be classified is rethrown rather than turned into a row.
        const std::optional<CaseFailure> failure = ClassifyFailure(e, units, WindowWording(decimalSeparator));
        if (!failure)
            throw;
        study.error = failure->message;
        // quorix-cli batch writes a study's failed row back as the file holds it.
        study.failure = std::make_shared<const StudyFailure>(StudyFailure{
            inputs, ClassifyFailure(e, units)->message, std::string(FailedRowFormulation(e, study.formulation)),
            columns});
    }
    return study;
}

SweepHeld GivenOf(const TurbineInputs& inputs, const UnitSystem& units)
{
    // The held figure is converted into the chosen units, and the field says whether it is the
    // power or the flow.
    if (inputs.powerGiven)
        return {Field::EW, units.FromBase(Quantity::Power, inputs.W)};
    return {Field::Emvap, units.FromBase(Quantity::MassFlow, inputs.mvap)};
}

std::vector<StudyInputTexts> SweepInputTexts(const StudyInputTexts& fieldTexts, char decimalSeparator, Field swept,
                                             std::span<const double> values, const std::optional<SweepHeld>& held)
{
    // A study row's texts: without the blanks around them, with a point.
    const auto pointText = [&](const std::string& text) {
        constexpr std::string_view kBlanks = " \t\n\v\f\r";
        const std::size_t first = text.find_first_not_of(kBlanks);
        std::string trimmed =
            first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
        std::replace(trimmed.begin(), trimmed.end(), decimalSeparator, '.');
        return trimmed;
    };
    StudyInputTexts base;
    for (std::size_t i = 0; i < base.size(); ++i)
        base[i] = pointText(fieldTexts[i]);
    // Sweeping the power means the power is given. For a flow or power sweep, a held value decides
    // instead; without one, the power field's text decides, and a power field reading "0" means
    // the flow is given.
    bool powerGiven = swept == Field::EW;
    if (HoldsFlowOrPower(swept)) {
        powerGiven = held ? held->field == Field::EW : !PowerAskedFor(fieldTexts[kPowerColumn]);
        if (held)
            base[powerGiven ? kPowerColumn : kFlowColumn] = ShortestNumber(held->value);
    }
    // Only one of flow and power keeps a text, as the batch reads it.
    base[powerGiven ? kFlowColumn : kPowerColumn].clear();
    // The swept field's position among the input columns.
    const auto sweptInput = static_cast<std::size_t>(std::ranges::find(kInputFields, swept) - std::begin(kInputFields));
    // Every row starts as a copy of the base, and only the swept column differs.
    std::vector<StudyInputTexts> rows(values.size(), base);
    for (std::size_t i = 0; i < values.size(); ++i)
        rows[i][sweptInput] = ShortestNumber(values[i]);
    return rows;
}

StudyInputTexts InputTextsIn(StudyInputTexts texts, const CaseUnits& from, const CaseUnits& to)
{
    // Each text is converted according to its column's index.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = InputTextIn(texts[i], i, from, to);
    return texts;
}

StudyCase StudyCaseInUnits(StudyCase study, const UnitSystem& from, const UnitSystem& to)
{
    // Only a failed case holds stored texts; a calculated case is written from its result in
    // whatever units are in force.
    if (from == to || !study.failure)
        return study;
    StudyFailure failure = *study.failure;
    failure.inputs = InputTextsIn(failure.inputs, CaseUnitsOf(from), CaseUnitsOf(to));
    // The shared failure is const, so the converted texts go into a new one and the old one is
    // left unchanged.
    study.failure = std::make_shared<const StudyFailure>(std::move(failure));
    return study;
}

std::vector<double> SweepValues(double from, double to, int count, SweepSpacing spacing)
{
    // Counts from 2 to kMaxSweepCases are accepted; anything else is refused with that limit in
    // the message.
    if (count < 2 || count > kMaxSweepCases)
        throw Refusal(FillText(Text(TextId::SweepCountRange), {std::to_string(kMaxSweepCases)}));
    const bool logarithmic = spacing == SweepSpacing::Logarithmic;
    // Written so that a NaN end is refused too.
    if (logarithmic && !(from > 0.0 && to > 0.0))
        throw Refusal(std::string(Text(TextId::SweepLogBounds)));
    std::vector<double> values;
    const int last = count - 1;
    if (logarithmic) {
        // The exponent's steps, not a repeated ratio, so that no error builds up.
        const double first = std::log(from), span = std::log(to) - first;
        values.push_back(from);
        for (int i = 1; i < last; ++i)
            values.push_back(std::exp(first + span * i / last));
    } else {
        // For example, 0 to 10 with count 5 gives 0, 2.5, 5 and 7.5 before the end.
        for (int i = 0; i < last; ++i)
            values.push_back(from + (to - from) * i / last);
    }
    // The end is pushed exactly as given, so the last value equals `to` with no rounding.
    values.push_back(to);
    return values;
}

std::string StudyCopyText(std::span<const StudyCase> cases, std::span<const std::size_t> rows,
                          char decimalSeparator, const UnitSystem& units)
{
    // The copy uses the same columns as the table.
    const std::vector<StudyColumn> columns = StudyColumns(cases);
    const auto appendLine = [&](std::string& out, auto cell) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            out.append(i == 0 ? "" : "\t").append(cell(columns[i]));
        out += '\n';
    };
    std::string text;
    appendLine(text, [&](StudyColumn column) { return StudyHeader(column, units); });
    // The header line comes first; each entry of rows is an index into cases.
    for (const std::size_t row : rows)
        appendLine(text, [&](StudyColumn column) { return StudyCell(cases[row], column, decimalSeparator, units); });
    return text;
}

}  // namespace quorix
