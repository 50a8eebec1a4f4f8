#include "turbinecsv.h"

#include <charconv>
#include <cstddef>

#include "statefigures.h"
#include "steam/shortestnumber.h"

namespace quorix::cli {

namespace {

constexpr std::string_view kTurbinePrefix = "turbine_";
constexpr std::string_view kErrorColumn = "error";
constexpr std::size_t kResultColumns =
    kTurbineStates.size() * (kStateQuantities.size() + 1) + kTurbineQuantities.size();
constexpr std::size_t kResultNumbers =
    kTurbineStates.size() * kStateQuantities.size() + kTurbineQuantities.size();
constexpr std::size_t kRegionChars = 11;  // any int
// The result fields of a row, each with its comma, then the newline; the
// last number may use the writer's whole room.
constexpr std::size_t kResultBytes = kResultNumbers * (steam::kShortestNumberMaxChars + 1) +
                                     kTurbineStates.size() * (kRegionChars + 1) + 1 +
                                     steam::kShortestNumberRoom;

// Input fields of up to this many bytes in all are copied on the stack too.
constexpr std::size_t kInputBytes = 256;

bool NeedsQuotes(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

bool NeedsQuotes(std::string_view field)
{
    for (const char c : field)
        if (NeedsQuotes(c))
            return true;
    return false;
}

// The input fields with their commas, when none needs quotes and they fit
// in kInputBytes; nullptr otherwise.
char* CopyPlainInputs(char* at, const CaseTexts& texts)
{
    std::size_t bytes = 0;
    for (const std::string_view text : texts)
        bytes += text.size() + 1;
    if (bytes > kInputBytes)
        return nullptr;
    for (const std::string_view text : texts) {
        for (const char c : text) {
            if (NeedsQuotes(c))
                return nullptr;
            *at++ = c;
        }
        *at++ = ',';
    }
    return at;
}

char* WriteNumberField(char* at, double value)
{
    at = steam::WriteShortestNumber(at, value);
    *at = ',';
    return at + 1;
}

void AppendInputs(std::string& out, const CaseTexts& texts)
{
    for (const std::string_view text : texts) {
        AppendCsvField(out, text);
        out += ',';
    }
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field)
{
    if (!NeedsQuotes(field)) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

std::string TurbineCsvHeader()
{
    std::string header;
    for (const std::string_view name : kCaseColumnNames)
        header.append(name).append(",");
    for (const TurbineState& state : kTurbineStates) {
        for (const StateQuantity& quantity : kStateQuantities)
            header.append(state.key).append("_").append(quantity.key).append(",");
        header.append(state.key).append("_").append(kRegionKey).append(",");
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        header.append(kTurbinePrefix).append(quantity.key).append(",");
    header.append(kErrorColumn).append("\n");
    return header;
}

// The row goes through a buffer on the stack and into `out` at once.
void AppendTurbineCsvRow(std::string& out, const CaseTexts& texts, const TurbineRun& run)
{
    char row[kInputBytes + kResultBytes];
    char* at = CopyPlainInputs(row, texts);
    if (at == nullptr) {
        AppendInputs(out, texts);
        at = row;
    }
    for (const TurbineState& state : kTurbineStates) {
        const StateFigures figures = TurbineStateFigures(run.result, state);
        for (const StateQuantity& quantity : kStateQuantities)
            at = WriteNumberField(at, figures.*quantity.member);
        at = std::to_chars(at, at + kRegionChars, figures.region).ptr;
        *at++ = ',';
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities)
        at = WriteNumberField(at, run.result.*quantity.member);
    *at++ = '\n';  // an empty error
    out.append(row, at);
}

void AppendFailedCsvRow(std::string& out, const CaseTexts& texts, std::string_view message)
{
    AppendInputs(out, texts);
    out.append(kResultColumns, ',');
    AppendCsvField(out, message);
    out += '\n';
}

}  // namespace quorix::cli
