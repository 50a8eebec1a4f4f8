/*
 * Reads comma-separated records line by line into one text buffer per record plus the end offsets
 * of its fields, and writes fields with quoting. CsvReader::Read skips blank lines and takes a
 * line without quotes as it stands. A line containing a quote goes to ReadQuoted, a state machine
 * that may pull further lines when a quoted field holds a line break. Only the first fault is
 * recorded on the record, and CsvFaultMessage reads it back; CheckCsvHeader refuses a repeated
 * column name.
 */
#include "app/core/cases/csv.h"

#include <algorithm>
#include <unordered_set>

#include "app/core/text/inputexcerpt.h"
#include "app/core/text/texts.h"

namespace quorix {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool NeedsQuotes(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

}  // namespace

std::string_view CsvRecord::operator[](std::size_t i) const
{
    // Field i ends at ends_[i], and the next field starts one past it, skipping the comma. For
    // example, "a,bc" with ends {1,4} gives field 1 from 2 to 4, "bc"; i must be below size().
    const std::size_t start = i == 0 ? 0 : ends_[i - 1] + 1;
    return std::string_view(text_).substr(start, ends_[i] - start);
}

std::vector<std::string_view> CsvRecord::Fields() const
{
    std::vector<std::string_view> fields;
    fields.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        fields.push_back((*this)[i]);
    return fields;
}

std::string CsvFaultMessage(const CsvRecord& record)
{
    const std::string line = std::to_string(record.faultLine_);
    switch (record.fault_) {
    // None falls through to an empty message.
    case CsvFault::None: break;
    case CsvFault::TextAfterQuote: return FillText(Text(TextId::CsvTextAfterQuote), {line});
    case CsvFault::UnclosedQuote: return FillText(Text(TextId::CsvUnclosedQuote), {line});
    }
    return {};
}

// A line without its line break, CRLF's CR too.
bool CsvReader::ReadLine()
{
    if (!std::getline(in_, line_))
        return false;
    // getline sets eof only when the last line had no line break after it, so lineBreak_ tells
    // whether a newline followed.
    lineBreak_ = !in_.eof();
    // Only the first line is checked for a UTF-8 byte order mark, which is removed.
    if (lineNumber_++ == 0 && line_.starts_with(kUtf8ByteOrderMark))
        line_.erase(0, kUtf8ByteOrderMark.size());
    return true;
}

bool CsvReader::Read(CsvRecord& record)
{
    record.ends_.clear();
    record.fault_ = CsvFault::None;
    do {
        if (!ReadLine())
            return false;
    } while (line_.empty() || line_ == "\r");
    if (line_.find('"') != std::string::npos) {
        ReadQuoted(record);
        return true;
    }
    // Most records: one line without quotes, which is the record's text as
    // it stands, its commas the fields' ends.
    if (line_.ends_with('\r'))
        line_.pop_back();
    // The swap moves the line into the record without copying; line_ takes the record's old
    // buffer, which the next getline overwrites.
    record.text_.swap(line_);
    const std::string& text = record.text_;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', comma + 1))
        record.ends_.push_back(comma);
    record.ends_.push_back(text.size());
    return true;
}

// A record whose line holds a quote, in the fields' text each with a comma
// after it, as in the unquoted records.
void CsvReader::ReadQuoted(CsvRecord& record)
{
    record.text_.clear();
    enum class State { FieldStart, Plain, Quoted, AfterQuote } state = State::FieldStart;
    std::size_t quoteLine = 0;
    const auto fault = [&](CsvFault kind, std::size_t line) {
        if (record.fault_ == CsvFault::None) {
            record.fault_ = kind;
            record.faultLine_ = line;
        }
    };
    std::string& text = record.text_;
    const auto endField = [&] {
        record.ends_.push_back(text.size());
        text += ',';
    };
    // Runs of plain text are copied whole, up to the next comma or quote.
    const auto copyUpTo = [&](std::string_view line, std::size_t& at, char stop) {
        // find returns npos when the stop character is absent; min clamps it to the line's end, so
        // the rest of the line is copied and false tells the caller to go on to the next line.
        const std::size_t end = std::min(line.find(stop, at), line.size());
        text.append(line.substr(at, end - at));
        at = end;
        return at < line.size();
    };
    for (;;) {
        const bool crlf = line_.ends_with('\r');
        // A CR before the line break is cut from the line being parsed and is put back only inside
        // a quoted field.
        const std::string_view line = std::string_view(line_).substr(0, line_.size() - crlf);
        for (std::size_t at = 0; at < line.size();) {
            switch (state) {
            case State::FieldStart:
                if (line[at] == '"') {
                    state = State::Quoted;
                    // The quote's line is remembered so that an unclosed quote is reported where
                    // it opened, not where the input ended.
                    quoteLine = lineNumber_;
                    ++at;
                    break;
                }
                state = State::Plain;
                [[fallthrough]];
            case State::Plain:
                if (copyUpTo(line, at, ',')) {
                    endField();
                    state = State::FieldStart;
                    ++at;
                }
                break;
            case State::Quoted:
                if (copyUpTo(line, at, '"')) {
                    state = State::AfterQuote;
                    ++at;
                }
                break;
            case State::AfterQuote:
                if (line[at] == '"') {
                    text += '"';  // a doubled quote
                    state = State::Quoted;
                    ++at;
                } else if (line[at] == ',') {
                    endField();
                    state = State::FieldStart;
                    ++at;
                } else {
                    fault(CsvFault::TextAfterQuote, lineNumber_);
                    // The stray character is not consumed here, so Plain copies it with the rest
                    // of the field: "ab"c, gives the field abc.
                    state = State::Plain;  // the text goes on as it is
                }
                break;
            }
        }
        // Only a quote still open at the end of a line carries the record onto the next line.
        if (state != State::Quoted)
            break;
        // A line break inside the quotes is the field's, as written.
        if (crlf)
            text += '\r';
        if (lineBreak_)
            text += '\n';
        // Without a line break, the input ended inside the quotes; a failed ReadLine likewise ends
        // the record as unclosed.
        if (!lineBreak_ || !ReadLine()) {
            fault(CsvFault::UnclosedQuote, quoteLine);
            break;
        }
    }
    // The last field's end is pushed without a trailing comma in the text.
    record.ends_.push_back(text.size());
}

void CheckCsvHeader(std::span<const std::string_view> names)
{
    // Empty names are exempt from the duplicate check, so p1,,,p2 passes while p1,p1 throws.
    std::unordered_set<std::string_view> seen;
    for (const std::string_view name : names)
        if (!name.empty() && !seen.insert(name).second)
            throw CsvError(FillText(Text(TextId::CsvColumnTwice), {InputExcerpt(name)}));
}

bool CsvNeedsQuotes(std::string_view field) { return std::ranges::any_of(field, [](char c) { return NeedsQuotes(c); }); }

void AppendCsvField(std::string& out, std::string_view field)
{
    if (!CsvNeedsQuotes(field)) {
        out += field;
        return;
    }
    out += '"';
    // Each quote inside the field is doubled and the whole field is wrapped in quotes, so a"b
    // becomes "a""b".
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace quorix
