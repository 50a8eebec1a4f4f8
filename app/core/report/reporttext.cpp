/*
 * Writes a Report as plain text: the title underlined, the notes, the heading's labels and values,
 * then each table of the states, the turbine and the rest, and the cases table when ShowsCases
 * holds. AppendRows aligns every table's cells in columns by the characters they take on a
 * terminal, and a cell of several lines spreads its row over as many text lines. AppendBars draws
 * a table's shares as rows of '#'. Each helper appends to the one string that ReportText returns.
 */
#include "reporttext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace quorix {

namespace {

constexpr std::size_t kColumnGap = 2;
constexpr std::size_t kBarWidth = 40;  // characters for a share of 1
constexpr char kBar = '#';
constexpr char kUnderline = '=';

// Characters on the terminal: UTF-8's continuation bytes take no column.
std::size_t Columns(std::string_view text)
{
    // Counts every byte that is not of the form 10xxxxxx, so "é", two bytes, takes one column.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // When no '\n' is left, substr with npos takes the rest; an empty text gives one empty
        // line, and a trailing '\n' gives a last empty line.
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

void Pad(std::string& out, std::size_t count) { out.append(count, ' '); }

// Labels left, figures right, each column as wide as its widest line.
void AppendRows(std::string& out, const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : rows) {
        // Rows may differ in length; the widths grow to the longest row, new columns starting at
        // 0.
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t i = 0; i < row.size(); ++i)
            for (const std::string_view line : Lines(row[i]))
                widths[i] = std::max(widths[i], Columns(line));
    }
    for (const std::vector<std::string>& row : rows) {
        // A row is as tall as its tallest cell; the shorter cells give empty text on the extra
        // lines.
        std::size_t height = 1;
        for (const std::string& cell : row)
            height = std::max(height, Lines(cell).size());
        for (std::size_t k = 0; k < height; ++k) {
            std::string line;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const std::vector<std::string_view> cellLines = Lines(row[i]);
                const std::string_view text = k < cellLines.size() ? cellLines[k] : std::string_view{};
                // Cannot wrap below zero, since each width is the widest line of its column.
                const std::size_t room = widths[i] - Columns(text);
                if (i == 0) {
                    line.append(text);
                    Pad(line, room);
                } else {
                    // Padding goes before a figure, so figures end flush right: in a column 5
                    // wide, "12" follows 2 + 3 spaces.
                    Pad(line, kColumnGap + room);
                    line.append(text);
                }
            }
            // Drops the spaces the first column's padding leaves; a line of spaces only becomes
            // empty, as npos + 1 is 0.
            line.erase(line.find_last_not_of(' ') + 1);
            out.append(line).append("\n");
        }
    }
}

void AppendBars(std::string& out, const std::vector<ReportBar>& bars)
{
    std::size_t labelWidth = 0;
    for (const ReportBar& bar : bars)
        labelWidth = std::max(labelWidth, Columns(bar.label));
    for (const ReportBar& bar : bars) {
        // A share is clamped to 0 to 1 and rounded: 0.237 × 40 = 9.48 gives 9 characters.
        const auto length = static_cast<std::size_t>(std::lround(std::clamp(bar.share, 0.0, 1.0) * kBarWidth));
        out.append(bar.label);
        Pad(out, labelWidth - Columns(bar.label) + kColumnGap);
        out.append(length, kBar);
        // Pads what the bar leaves of its 40 characters, so every bar's text starts in the same
        // column.
        Pad(out, kBarWidth - length + kColumnGap);
        out.append(bar.text).append("\n");
    }
}

void AppendTable(std::string& out, const ReportTable& table)
{
    out.append("\n").append(table.title).append("\n");
    AppendRows(out, table.rows);
    if (!table.bars.empty()) {
        out.append("\n");
        AppendBars(out, table.bars);
    }
}

}  // namespace

std::string ReportText(const Report& report)
{
    std::string out = report.title + "\n";
    // As many '=' as the title takes columns, not bytes.
    out.append(Columns(report.title), kUnderline).append("\n");
    if (!report.notes.empty())
        out.append(report.notes).append("\n");
    out.append("\n");
    // The heading's values read from the left, as a sentence would.
    std::size_t labelWidth = 0;
    for (const ReportLine& line : report.heading)
        labelWidth = std::max(labelWidth, Columns(line.label));
    for (const ReportLine& line : report.heading) {
        out.append(line.label).append(":");
        // Values start one column past the widest label's colon: beside "Units", "Date:" gets 2
        // spaces.
        Pad(out, labelWidth - Columns(line.label) + 1);
        out.append(line.value).append("\n");
    }
    for (const std::vector<ReportTable>* tables : {&report.states, &report.turbine, &report.more})
        for (const ReportTable& table : *tables)
            AppendTable(out, table);
    if (ShowsCases(report)) {
        out.append("\n").append(report.casesTitle).append("\n");
        AppendRows(out, report.cases);
    }
    return out;
}

}  // namespace quorix
