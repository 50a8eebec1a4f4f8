#include "batch.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "arguments.h"
#include "failure.h"
#include "turbinecase.h"
#include "turbinecsv.h"

namespace quorix::cli {

namespace {

constexpr std::size_t kChunkCases = 4096;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct CaseRow {
    std::string text;  // the output row, with its newline
    bool failed = false;
};

std::string InputHeader()
{
    std::string header;
    for (const std::string_view name : kCaseColumnNames)
        header.append(header.empty() ? "" : ",").append(name);
    return header;
}

void DropCarriageReturn(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

void ReadHeader(std::istream& in)
{
    std::string line;
    std::getline(in, line);
    DropCarriageReturn(line);
    if (line.starts_with(kUtf8ByteOrderMark))
        line.erase(0, kUtf8ByteOrderMark.size());
    if (line != InputHeader())
        throw UsageError("batch input must begin with the header line " + InputHeader());
}

// The fields of a row (the first six; the rest are only counted).
struct SplitRow {
    CaseTexts texts{};
    std::size_t count = 0;
};

SplitRow SplitAtCommas(std::string_view line)
{
    SplitRow row;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (row.count < row.texts.size())
            row.texts[row.count] = line.substr(start, comma - start);
        ++row.count;
        if (comma == std::string_view::npos)
            return row;
        start = comma + 1;
    }
}

TurbineRun CalculateCase(const SplitRow& row)
{
    if (row.count != row.texts.size())
        throw CaseError("expected " + std::to_string(row.texts.size()) + " fields and found " +
                        std::to_string(row.count));
    const bool flowGiven = !IsBlank(row.texts[kFlowColumn]);
    const bool powerGiven = !IsBlank(row.texts[kPowerColumn]);
    if (flowGiven == powerGiven)
        throw CaseError("fill exactly one of flow_kg_s and power_kW");
    return RunTurbine(ReadTurbineInputs(row.texts, powerGiven));
}

CaseRow CalculateRow(std::string_view line)
{
    const SplitRow split = SplitAtCommas(line);
    CaseRow row;
    try {
        AppendTurbineCsvRow(row.text, split.texts, CalculateCase(split));
    } catch (...) {
        const auto message = CalculationFailure(std::current_exception());
        if (!message)
            throw;
        row.text.clear();
        AppendFailedCsvRow(row.text, split.texts, *message);
        row.failed = true;
    }
    return row;
}

// Fills lines with up to lines.size() non-empty lines; returns how many.
std::size_t ReadChunk(std::istream& in, std::vector<std::string>& lines)
{
    std::size_t count = 0;
    while (count < lines.size() && std::getline(in, lines[count])) {
        DropCarriageReturn(lines[count]);
        if (!lines[count].empty())
            ++count;
    }
    if (in.bad())
        throw std::runtime_error("cannot read the batch input");
    return count;
}

// Each case depends on its line alone (the property library's working
// state is per thread), so the rows are the same for any thread count.
void CalculateChunk(std::span<const std::string> lines, std::span<CaseRow> rows, unsigned threads)
{
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto work = [&] {
        try {
            for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < lines.size();)
                rows[i] = CalculateRow(lines[i]);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            next.store(lines.size());
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t k = 1; k < threads && k < lines.size(); ++k)
            helpers.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

BatchSummary RunBatch(std::istream& in, std::ostream& out, unsigned threads)
{
    ReadHeader(in);
    out << TurbineCsvHeader();
    std::vector<std::string> lines(kChunkCases);
    std::vector<CaseRow> rows(kChunkCases);
    BatchSummary summary;
    while (const std::size_t count = ReadChunk(in, lines)) {
        CalculateChunk(std::span(lines).first(count), std::span(rows).first(count), threads);
        for (std::size_t i = 0; i < count; ++i) {
            out << rows[i].text;
            summary.failed += rows[i].failed;
        }
        summary.cases += count;
    }
    return summary;
}

unsigned DefaultThreadCount()
{
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 0 ? processors : 1;
}

}  // namespace quorix::cli
