// CSV as RFC 4180 has it, the one reader and writer of the batch's input
// and output and of saved studies: fields separated by commas, records by
// line breaks (LF or CRLF); a field in quotes may hold commas, line breaks
// and quotes (doubled).
#pragma once

#include <cstddef>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/text/refusal.h"

namespace quorix {

// A CSV text that cannot be read as asked: a header naming a column twice,
// a record with a malformed quote. The message in the chosen language.
class CsvError : public Refusal {
public:
    using Refusal::Refusal;
};

// What is wrong with a record's quotes.
enum class CsvFault {
    None,
    TextAfterQuote,  // "80"x: the field goes on, the text taken as it is
    UnclosedQuote,   // the field runs to the end of the input
};

// One record's fields, unquoted. They share one buffer, so that a record
// read into the same object again allocates nothing once it has grown.
class CsvRecord {
public:
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const;
    std::vector<std::string_view> Fields() const;
    CsvFault Fault() const { return fault_; }

private:
    friend class CsvReader;
    friend std::string CsvFaultMessage(const CsvRecord& record);
    std::string text_;               // the fields, a comma after each
    std::vector<std::size_t> ends_;  // of each field in text_
    CsvFault fault_ = CsvFault::None;
    std::size_t faultLine_ = 0;
};

// The message of a record's fault, naming the line where it is; empty
// without one.
std::string CsvFaultMessage(const CsvRecord& record);

// Reads records one at a time: a UTF-8 byte-order mark at the start of the
// input is skipped, and so are empty lines. A quote inside a field that does
// not begin with one is taken as it is. A record with a fault is read to
// its end all the same, so that the records after it read as they would.
class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}

    // false at the end of the input, or when reading it fails (the stream
    // tells which).
    bool Read(CsvRecord& record);

private:
    bool ReadLine();
    void ReadQuoted(CsvRecord& record);

    std::istream& in_;
    std::string line_;
    std::size_t lineNumber_ = 0;
    bool lineBreak_ = false;  // whether line_ ended in one (not in the input's end)
};

// Throws CsvError naming the first column that a header names twice;
// unnamed (empty) columns may be many.
void CheckCsvHeader(std::span<const std::string_view> names);

// A field as CSV writes it: in quotes, its quotes doubled, when it holds a
// comma, a quote or a line break (CR or LF); as it is otherwise.
bool CsvNeedsQuotes(std::string_view field);
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace quorix
