#include "turbinecsv.h"

#include "statefigures.h"

namespace quorix::cli {

namespace {

constexpr std::string_view kTurbinePrefix = "turbine_";
constexpr std::string_view kErrorColumn = "error";
constexpr std::size_t kRowBytes = 1024;  // room for a row of full-length numbers
constexpr std::size_t kResultColumns =
    kTurbineStates.size() * (kStateQuantities.size() + 1) + kTurbineQuantities.size();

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
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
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

void AppendTurbineCsvRow(std::string& out, const CaseTexts& texts, const TurbineRun& run)
{
    out.reserve(out.size() + kRowBytes);
    AppendInputs(out, texts);
    for (const TurbineState& state : kTurbineStates) {
        const StateFigures figures = TurbineStateFigures(run.result, state);
        for (const StateQuantity& quantity : kStateQuantities) {
            AppendShortestNumber(out, figures.*quantity.member);
            out += ',';
        }
        out.append(std::to_string(figures.region)).append(",");
    }
    for (const TurbineQuantity& quantity : kTurbineQuantities) {
        AppendShortestNumber(out, run.result.*quantity.member);
        out += ',';
    }
    out += '\n';  // an empty error
}

void AppendFailedCsvRow(std::string& out, const CaseTexts& texts, std::string_view message)
{
    AppendInputs(out, texts);
    out.append(kResultColumns, ',');
    AppendCsvField(out, message);
    out += '\n';
}

}  // namespace quorix::cli
