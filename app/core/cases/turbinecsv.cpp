/*
 * Writes turbine cases as CSV. Each line lists the input columns in their units, each state's
 * quantities and regions, the turbine quantities, the performance and electric results, the
 * formulation when the layout includes IF97, and an error cell. TurbineCsvHeader,
 * AppendTurbineCsvRow and AppendFailedCsvRow all derive the same column set from the input
 * columns, PerformanceResultsOf and WithIf97Columns, so every line has the header's field count. A
 * successful row is assembled in a fixed stack buffer sized from the constants here and appended
 * to the output in one call. A failed row writes its inputs, an empty cell for each result and the
 * message.
 */
#include "app/core/cases/turbinecsv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "app/core/cases/csv.h"
#include "app/core/cases/electricfigures.h"
#include "app/core/cases/performancetest.h"
#include "app/core/cases/statefigures.h"
#include "app/core/text/shortestnumber.h"

namespace quorix {

namespace {

constexpr std::string_view kTurbinePrefix = "turbine_";
constexpr std::string_view kErrorColumn = "error";
// Counts each state's quantities plus its region column, then the turbine quantities. The extra
// IF97 region column per state and the formulation column are added separately where IF97 applies.
constexpr std::size_t kResultColumns =
    kTurbineStates.size() * (kStateQuantities.size() + 1) + kTurbineQuantities.size();
// Only the numeric fields; regions and the formulation are budgeted separately in kResultBytes.
constexpr std::size_t kResultNumbers =
    kTurbineStates.size() * kStateQuantities.size() + kTurbineQuantities.size();
constexpr std::size_t kRegionChars = 11;  // any int
// The result fields of a row, each with its comma, then the newline; the
// last number may use the writer's whole room. With IF97, a region more for
// each state, and the formulation's name.
constexpr std::size_t kFormulationChars = 8;
static_assert(std::ranges::all_of(kFormulations, [](const FormulationEntry& e) { return e.name.size() <= kFormulationChars; }));
// Each number takes at most kShortestNumberMaxChars plus a comma. Two region fields are budgeted
// per state even without IF97. The formulation name takes its comma and the newline one byte each.
constexpr std::size_t kResultBytes = kResultNumbers * (kShortestNumberMaxChars + 1) +
                                     2 * kTurbineStates.size() * (kRegionChars + 1) + kFormulationChars + 1 + 1 +
                                     kShortestNumberRoom;

bool WithIf97Columns(Formulation formulation) { return formulation == Formulation::If97; }

// One field per performance result, each at most a shortest number plus its comma.
constexpr std::size_t kPerformanceResultBytes = kPerformanceResults * (kShortestNumberMaxChars + 1);

// The electric results among the electric figures: those that are no inputs.
constexpr std::size_t kFirstElectricResult = 2;
// The performance results are efis followed by the electric quantities from index
// kFirstElectricResult on; this keeps the count and that mapping in step.
static_assert(kPerformanceResults == 1 + kElectricQuantities.size() - kFirstElectricResult);

char* WriteRegionField(char* at, int region)
{
    // The write is bounded to kRegionChars bytes, and the comma goes right after the digits.
    at = std::to_chars(at, at + kRegionChars, region).ptr;
    *at = ',';
    return at + 1;
}

// Input fields of up to this many bytes in all are copied on the stack too.
constexpr std::size_t kInputBytes = 256;

// The texts of the columns, in their order.
template <typename Each>
void ForEachInput(const CaseTexts& texts, const CaseColumnSet& columns, Each each)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (columns[i])
            each(texts[i]);
}

// The input fields with their commas, when none needs quotes and they fit
// in kInputBytes; nullptr otherwise.
char* CopyPlainInputs(char* at, const CaseTexts& texts, const CaseColumnSet& columns)
{
    // Sums each text plus its comma. For example, six texts of 10 characters need 66 bytes and
    // fit; more than kInputBytes, or any text needing quotes, returns nullptr so the caller writes
    // the inputs another way.
    std::size_t bytes = 0;
    bool quoted = false;
    ForEachInput(texts, columns, [&](std::string_view text) {
        bytes += text.size() + 1;
        quoted = quoted || CsvNeedsQuotes(text);
    });
    if (bytes > kInputBytes || quoted)
        return nullptr;
    ForEachInput(texts, columns, [&](std::string_view text) {
        at = std::copy(text.begin(), text.end(), at);
        *at++ = ',';
    });
    return at;
}

char* WriteNumberField(char* at, double value)
{
    at = WriteShortestNumber(at, value);
    *at = ',';
    return at + 1;
}

char* WritePerformanceResults(char* at, const CaseColumnSet& inputs, const TurbineRun& run, const UnitSystem& units)
{
    // Visits the same indices, in the same order, as TurbineCsvHeader adds the result keys, so
    // each value lands under its own column.
    const PerformanceResultSet results = PerformanceResultsOf(inputs);
    for (std::size_t k = 0; k < kPerformanceResults; ++k) {
        if (!results[k])
            continue;
        const double value = PerformanceResult(k, run, units);
        if (!std::isnan(value))
            at = WriteNumberField(at, value);
        else
            *at++ = ',';  // no rate without power: an empty cell
    }
    return at;
}

void AppendInputs(std::string& out, const CaseTexts& texts, const CaseColumnSet& columns)
{
    ForEachInput(texts, columns, [&](std::string_view text) {
        AppendCsvField(out, text);
        out += ',';
    });
}

}  // namespace

PerformanceResultSet PerformanceResultsOf(const CaseColumnSet& inputs)
{
    // Index 0, the solved efis, needs the performance-test columns. All later indices need the
    // electric columns.
    PerformanceResultSet results{};
    results[0] = HasPerformanceColumns(inputs);
    std::fill(results.begin() + 1, results.end(), HasElectricColumns(inputs));
    return results;
}

std::string PerformanceResultKey(std::size_t k, const UnitSystem& units)
{
    if (k == 0)
        return std::string(kEfisKey);
    // Result k from 1 on maps to electric quantity kFirstElectricResult + k - 1; for example, k =
    // 1 takes index 2.
    const ElectricQuantity& quantity = kElectricQuantities[kFirstElectricResult + k - 1];
    return UnitKey(quantity.key, units[quantity.quantity]);
}

double PerformanceResult(std::size_t k, const TurbineRun& run, const UnitSystem& units)
{
    if (k == 0)
        return run.inputs.efis;
    return ElectricValueIn(kElectricQuantities[kFirstElectricResult + k - 1], run, units);
}

// The order here must match AppendTurbineCsvRow field for field. The IF97 region columns and the
// formulation column appear only when the formulation is IF97.
std::string TurbineCsvHeader(Formulation formulation, const CaseUnits& inputUnits, const UnitSystem& units,
                             const CaseColumnSet& inputColumns)
{
    std::string header;
    const auto add = [&](std::string_view name) {
        AppendCsvField(header, name);
        header += ',';
    };
    for (std::size_t column = 0; column < kCaseColumnNames.size(); ++column)
        if (inputColumns[column])
            add(CaseColumnName(column, inputUnits));
    const auto stateKey = [](const TurbineState& state, std::string_view key) {
        return std::string(state.key).append("_").append(key);
    };
    for (const TurbineState& state : kTurbineStates) {
        for (const StateQuantity& quantity : kStateQuantities)
            add(stateKey(state, UnitKey(quantity.key, units[quantity.quantity])));
        add(stateKey(state, kRegionKey));
        if (WithIf97Columns(formulation))
            add(stateKey(state, kIf97RegionKey));
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        add(std::string(kTurbinePrefix).append(UnitKey(quantity.key, units[quantity.quantity])));
    const PerformanceResultSet results = PerformanceResultsOf(inputColumns);
    for (std::size_t k = 0; k < kPerformanceResults; ++k)
        if (results[k])
            add(std::string(kTurbinePrefix).append(PerformanceResultKey(k, units)));
    if (WithIf97Columns(formulation))
        add(kFormulationKey);
    AppendCsvField(header, kErrorColumn);
    header += '\n';
    return header;
}

// The row goes through a buffer on the stack and into `out` at once.
void AppendTurbineCsvRow(std::string& out, const CaseTexts& texts, const TurbineRun& run, const UnitSystem& units,
                         std::optional<Formulation> columns, const CaseColumnSet& inputColumns)
{
    char row[kInputBytes + kResultBytes + kPerformanceResultBytes];
    char* at = CopyPlainInputs(row, texts, inputColumns);
    // When the inputs do not fit or need quotes, they are appended quoted straight to `out`. The
    // buffer then holds only the results, which follow them in the same line.
    if (at == nullptr) {
        AppendInputs(out, texts, inputColumns);
        at = row;
    }
    // `columns` chooses the layout and falls back to the run's own formulation. An IF97 layout
    // with a 1969 run keeps the IF97 columns but leaves the IF97 region cells empty.
    const bool if97 = WithIf97Columns(columns.value_or(run.result.formulation));
    const bool if97Regions = if97 && WithIf97Columns(run.result.formulation);
    // The batch's hot path: the window's units skip the conversion as a whole.
    const bool convert = units != UnitSystem{};
    for (const TurbineState& state : kTurbineStates) {
        StateFigures figures = TurbineStateFigures(run.result, state);
        if (convert)
            figures = InUnits(figures, units);
        for (const StateQuantity& quantity : kStateQuantities)
            at = WriteNumberField(at, figures.*quantity.member);
        at = WriteRegionField(at, figures.region);
        if (if97Regions)
            at = WriteRegionField(at, figures.if97Region);
        else if (if97)
            *at++ = ',';  // a 1969 row among IF97's: no IF97 region
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        at = WriteNumberField(at, convert ? units.FromBase(quantity.quantity, run.result.*quantity.member)
                                          : run.result.*quantity.member);
    at = WritePerformanceResults(at, inputColumns, run, units);
    if (if97) {
        const std::string_view name = FormulationName(run.result.formulation);
        at = std::copy(name.begin(), name.end(), at);
        *at++ = ',';
    }
    *at++ = '\n';  // an empty error
    // The whole row, including the newline and its empty error cell, reaches `out` in one append.
    out.append(row, at);
}

void AppendFailedCsvRow(std::string& out, const CaseTexts& texts, std::string_view message,
                        std::string_view formulation, Formulation columns, const CaseColumnSet& inputColumns)
{
    AppendInputs(out, texts, inputColumns);
    const PerformanceResultSet results = PerformanceResultsOf(inputColumns);
    // These empty cells are only commas, so putting the performance ones before the state ones
    // still gives the header's field count.
    out.append(static_cast<std::size_t>(std::ranges::count(results, true)), ',');
    if (WithIf97Columns(columns)) {
        // The IF97 layout adds one region column per state, then the failed row's formulation
        // cell.
        out.append(kResultColumns + kTurbineStates.size(), ',');
        AppendCsvField(out, formulation);
        out += ',';
    } else {
        out.append(kResultColumns, ',');
    }
    AppendCsvField(out, message);
    out += '\n';
}

}  // namespace quorix
