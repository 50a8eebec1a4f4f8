// The one CSV reader and writer: RFC 4180 quoting, a byte-order mark, CRLF
// or LF, empty lines, malformed quotes marked on their record, headers
// naming a column twice refused; what the writer writes reads back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/core/cases/csv.h"
#include "app/core/cases/turbinecase.h"

namespace quorix {
namespace {

using Fields = std::vector<std::string>;

// Each fault string lines up with the record at the same index.
struct Read {
    std::vector<Fields> records;
    std::vector<std::string> faults;  // each record's message, empty without one
};

// Reads until Read returns false. It copies each record's views into owned strings, so the results
// outlive the record object that is read into again.
Read ReadAll(const std::string& text)
{
    std::istringstream in(text);
    CsvReader reader(in);
    CsvRecord record;
    Read read;
    while (reader.Read(record)) {
        const std::vector<std::string_view> fields = record.Fields();
        read.records.emplace_back(fields.begin(), fields.end());
        // An empty message means the record had no fault, which RecordsAndFields expects of every
        // record.
        read.faults.push_back(CsvFaultMessage(record));
    }
    return read;
}

TEST(CsvReader, RecordsAndFields)
{
    // Among the rules checked here: a final CR adds no empty record, and a byte-order mark is
    // skipped only at the start. Quotes start quoting only at a field's first character. Blanks,
    // CRs and NULs inside plain fields are kept as text.
    const struct {
        const char* name;
        std::string text;
        std::vector<Fields> records;
    } cases[] = {
        {"nothing", "", {}},
        {"one field, no final line break", "80", {{"80"}}},
        {"empty cells", ",a,,\n", {{"", "a", "", ""}}},
        {"LF and CRLF", "a,b\r\nc,d\ne,f\r\n", {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
        {"a CR ending the input", "a,b\r", {{"a", "b"}}},
        {"empty lines skipped", "\n\r\na\n\n\nb\n", {{"a"}, {"b"}}},
        {"byte-order mark", "\xEF\xBB\xBFp1_bar,t1_C\n", {{"p1_bar", "t1_C"}}},
        {"a mark later is text", "a\n\xEF\xBB\xBF" "b\n", {{"a"}, {"\xEF\xBB\xBF" "b"}}},
        {"quoted number", "\"80\",480\n", {{"80", "480"}}},
        {"quoted empty", "\"\",\"\"\n", {{"", ""}}},
        {"embedded comma", "\"a, b\",c\n", {{"a, b", "c"}}},
        {"doubled quotes", "\"say \"\"80\"\"\",\"\"\"\"\n", {{"say \"80\"", "\""}}},
        {"embedded LF", "\"one\ntwo\",x\ny\n", {{"one\ntwo", "x"}, {"y"}}},
        {"embedded CRLF kept", "\"one\r\ntwo\"\r\ny\r\n", {{"one\r\ntwo"}, {"y"}}},
        {"embedded empty line", "\"one\n\ntwo\"\n", {{"one\n\ntwo"}}},
        {"a quote inside a plain field is text", "8\"0,a\"\n", {{"8\"0", "a\""}}},
        {"blanks kept", " 80 , \"a\"\n", {{" 80 ", " \"a\""}}},
        {"a CR inside a plain field is text", "a\rb,c\n", {{"a\rb", "c"}}},
        {"NUL kept", std::string("a\0b,c\n", 6), {{std::string("a\0b", 3), "c"}}},
    };
    // Every well-formed input must read with no fault on any record.
    for (const auto& c : cases) {
        const Read read = ReadAll(c.text);
        EXPECT_EQ(read.records, c.records) << c.name;
        for (const std::string& fault : read.faults)
            EXPECT_EQ(fault, "") << c.name;
    }
}

// A malformed record is read to its end and marked; those after it read as
// they would.
TEST(CsvReader, MalformedQuotes)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<Fields> records;
        std::vector<std::string> faults;
    } cases[] = {
        {"text after the closing quote", "a\n\"80\"x,1\nb\n", {{"a"}, {"80x", "1"}, {"b"}},
         {"", "texto depois das aspas que fecham um campo, na linha 2", ""}},
        {"named where it is", "\"a\nb\"c\n", {{"a\nbc"}},
         {"texto depois das aspas que fecham um campo, na linha 2"}},
        {"unclosed at the end", "a\nb,\"80\n", {{"a"}, {"b", "80\n"}},
         {"", "as aspas abertas na linha 2 não se fecham"}},
        {"unclosed runs to the end", "1,\"2\n3,4\r\n5", {{"1", "2\n3,4\r\n5"}},
         {"as aspas abertas na linha 1 não se fecham"}},
        {"unclosed after a doubled quote", "\"a\"\"", {{"a\""}}, {"as aspas abertas na linha 1 não se fecham"}},
    };
    for (const auto& c : cases) {
        const Read read = ReadAll(c.text);
        EXPECT_EQ(read.records, c.records) << c.name;
        EXPECT_EQ(read.faults, c.faults) << c.name;
    }
}

// A record read into the same object again holds only its own fields.
TEST(CsvReader, ARecordReusedHoldsItsOwnFields)
{
    // The first record has a fault and three fields, and the second has two fields and none.
    std::istringstream in("\"x\"y,long field,c\n1,2\n");
    CsvReader reader(in);
    CsvRecord record;
    ASSERT_TRUE(reader.Read(record));
    EXPECT_EQ(record.Fault(), CsvFault::TextAfterQuote);
    ASSERT_TRUE(reader.Read(record));
    // The fault is reset on each Read, not kept from the record before.
    EXPECT_EQ(record.Fault(), CsvFault::None);
    EXPECT_EQ(record.Fields(), (std::vector<std::string_view>{"1", "2"}));
    // After the last record, Read returns false.
    EXPECT_FALSE(reader.Read(record));
}

// Only fields holding a comma, quote, CR or LF are quoted, with each quote doubled. Blanks,
// non-ASCII text and empty fields are written as they are.
TEST(CsvWriter, QuotesWhatNeedsThemAndReadsBack)
{
    const struct {
        std::string field;
        std::string written;
    } cases[] = {
        {"", ""},
        {"80", "80"},
        {" 8 0 ", " 8 0 "},
        {"1,000", "\"1,000\""},
        {"8\"0", "\"8\"\"0\""},
        {"\"", "\"\"\"\""},
        {"a\nb", "\"a\nb\""},
        {"a\r\nb", "\"a\r\nb\""},
        {"a\rb", "\"a\rb\""},
        {"Título: 2", "Título: 2"},
        {"0,5 ou 1,5", "\"0,5 ou 1,5\""},
    };
    std::string text;
    Fields fields;
    for (const auto& c : cases) {
        std::string written;
        AppendCsvField(written, c.field);
        EXPECT_EQ(written, c.written) << c.field;
        // All written fields joined into one record, the last comma turned into a line break, must
        // read back as the original fields.
        text += written + ',';
        fields.push_back(c.field);
    }
    text.back() = '\n';
    const Read read = ReadAll(text);
    EXPECT_EQ(read.records, std::vector<Fields>{fields});
}

// A header check either takes the names or throws CsvError naming a repeated column.
TEST(CsvHeader, ColumnsNamedTwiceAreRefused)
{
    const struct {
        std::vector<std::string_view> names;
        std::string refusal;  // empty when the header is taken
    } cases[] = {
        {{"a", "b", "c"}, ""},
        {{"a", "", "b", ""}, ""},  // unnamed columns
        {{"a", "b", "a"}, "a coluna a aparece duas vezes"},
        {{"x", "b", "b", "x"}, "a coluna b aparece duas vezes"},
    };
    for (const auto& c : cases) {
        std::string refusal;
        try {
            CheckCsvHeader(c.names);
        } catch (const CsvError& e) {
            refusal = e.what();
        }
        EXPECT_EQ(refusal, c.refusal);
    }
}

// CaseHeaderOf maps input columns found in any order and unit to positions. In every accepted case
// power_kW is at index 5, and fields counts every name, ignored columns included.
TEST(CaseHeader, InputColumnsOnceEachInAnyUnitAndOrder)
{
    using Names = std::vector<std::string_view>;
    const Names inputs = {"p1_bar", "t1_C", "p2_bar", "efis", "flow_kg_s", "power_kW"};
    const auto with = [&](Names more) {
        Names names = inputs;
        names.insert(names.end(), more.begin(), more.end());
        return names;
    };
    const struct {
        const char* name;
        Names names;
        std::string refusal;
        bool missing = false;
    } cases[] = {
        {"the inputs", inputs, ""},
        {"others ignored", with({"note", "error"}), ""},
        {"an input twice", with({"p1_bar"}), "a coluna p1_bar aparece duas vezes"},
        {"an input in two units", with({"p2_psia"}), "as colunas p2_bar e p2_psia são o mesmo dado de entrada"},
        {"another column twice", with({"note", "note"}), "a coluna note aparece duas vezes"},
        {"an input missing", {"p1_bar", "t1_C", "p2_bar", "efis", "flow_kg_s"}, "falta a coluna power_kW", true},
        {"numbers are no header", {"80", "480", "0.07", "1", "1", ""}, "falta a coluna p1_bar", true},
        {"nothing", {}, "falta a coluna p1_bar", true},
    };
    for (const auto& c : cases) {
        std::string refusal;
        bool missing = false;
        try {
            const CaseHeader header = CaseHeaderOf(c.names);
            EXPECT_EQ(header.fields, c.names.size()) << c.name;
            EXPECT_EQ(header.positions[kPowerColumn], 5u) << c.name;
        } catch (const MissingInputError& e) {
            refusal = e.what();
            missing = true;
        } catch (const CsvError& e) {
            refusal = e.what();
        }
        EXPECT_EQ(refusal, c.refusal) << c.name;
        EXPECT_EQ(missing, c.missing) << c.name;
    }
}

}  // namespace
}  // namespace quorix
