// quorix-cli as a user runs it: every command, format and error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cliprocess.h"

namespace {

// 80 bar and 480 °C expanded to 0.07 bar, isentropic, at 1 kg/s: the case most tests here extend
// with With.
const Args kReference = {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.07", "--efis", "1",
                         "--flow", "1"};
// The batch's six input columns; the unused one of flow_kg_s and power_kW is left empty.
const std::string kBatchHeader = "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW";
// Each output row, header included, has this many cells, and the last one is the error.
constexpr std::size_t kOutputColumns = 39;

// std::getline drops each newline, so a final "\n" adds no empty line. A "\r" before it stays in
// the line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The columns of an output row; the last one (error) may hold commas.
std::vector<std::string> Columns(const std::string& row)
{
    std::vector<std::string> columns;
    std::size_t start = 0;
    while (columns.size() + 1 < kOutputColumns) {
        const std::size_t comma = row.find(',', start);
        if (comma == std::string::npos)
            break;
        columns.push_back(row.substr(start, comma - start));
        start = comma + 1;
    }
    columns.push_back(row.substr(start));
    return columns;
}

std::size_t ColumnIndex(const std::string& header, const std::string& name)
{
    const std::vector<std::string> names = Columns(header);
    // Returns names.size() when the name is missing; the error index is checked against
    // kOutputColumns - 1 for that reason.
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Maps each "NAME=value" line to its value, splitting at the first '='; a repeated name keeps its
// last value.
std::map<std::string, std::string> Fields(const std::string& text)
{
    std::map<std::string, std::string> fields;
    for (const std::string& line : Lines(text)) {
        const std::size_t equals = line.find('=');
        fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

TEST(CliTurbine, ReferenceCaseWritesTheWindowsTwentyFields)
{
    const CliOutcome run = RunCli(With(kReference, {"--format", "fields"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const char* const names[] = {"EP1",  "ET1",  "Eh1",   "Es1",   "Ev1",  "Eex1",  "Etit1",
                                 "EP2",  "ET2",  "Eh2",   "Es2",   "Ev2",  "Eex2",  "Etit2",
                                 "Eefis", "Eef2L", "EWesp", "Emvap", "EW",   "EIrr"};
    const std::vector<std::string> lines = Lines(run.out);
    // Exactly twenty lines, in the order of names.
    ASSERT_EQ(lines.size(), std::size(names));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(0, lines[i].find('=')), names[i]);
        // Every value is 15 characters wide: "    8.0000E+001" is four blanks and eleven
        // characters.
        EXPECT_EQ(lines[i].size() - lines[i].find('=') - 1, 15u) << lines[i];
    }

    auto fields = Fields(run.out);
    EXPECT_EQ(fields["EP1"], "    8.0000E+001");
    EXPECT_EQ(fields["ET1"], "    4.8000E+002");
    EXPECT_EQ(fields["EP2"], "    7.0000E-002");
    EXPECT_EQ(fields["Eefis"], "    1.0000E+000");
    EXPECT_EQ(fields["Emvap"], "    1.0000E+000");
    // With 1 kg/s, the work and the specific work print the same.
    EXPECT_EQ(fields["EWesp"], fields["EW"]);
    // An isentropic expansion (efis 1) has a second-law efficiency of 1.
    EXPECT_EQ(fields["Eef2L"], "    1.0000E+000");
    EXPECT_EQ(fields["EWesp"].substr(0, 8), "    1.28") << fields["EWesp"];
    EXPECT_EQ(fields["Etit2"].substr(0, 8), "    7.90") << fields["Etit2"];
}

TEST(CliTurbine, InletAboveTheWindowsLimitsIsCalculatedAtTheLimits)
{
    const CliOutcome run = RunCli({"turbine", "--p1", "250", "--t1", "1500", "--p2", "0.07", "--efis",
                                   "1", "--flow", "1", "--format", "fields"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto fields = Fields(run.out);
    // 250 bar and 1500 °C are given, and the case is calculated and reported at 190 bar and 1300
    // °C.
    EXPECT_EQ(fields["EP1"], "    1.9000E+002");
    EXPECT_EQ(fields["ET1"], "    1.3000E+003");
}

TEST(CliTurbine, NegativeValuesAsNextArgumentOrAfterEquals)
{
    // The format is given in the joined form too, so both forms are used in the same command.
    const Args base = {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.07", "--format=fields"};
    // A negative efficiency is refused since efficiencies outside 0 to 1 are; a negative flow still parses.
    const CliOutcome separate = RunCli(With(base, {"--efis", "0.5", "--flow", "-2"}));
    const CliOutcome joined = RunCli(With(base, {"--efis=0.5", "--flow=-2"}));
    ASSERT_EQ(separate.status, 0) << separate.err;
    EXPECT_EQ(separate.out, joined.out);
    auto fields = Fields(separate.out);
    EXPECT_EQ(fields["Eefis"], "    5.0000E-001");
    EXPECT_EQ(fields["Emvap"], "   -2.0000E+000");
}

TEST(CliTurbine, TextIsATableWithThePortugueseLabels)
{
    // No --format, so the text table comes out.
    const CliOutcome run = RunCli(kReference);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* label :
         {"Estado 1 (Entrada)", "Estado 2s (Saída Isentrópica)", "Estado 2 (Saída)", "Entalpia (kJ/kg)",
          "Acima da temperatura crítica", "Mistura úmida", "Potência (kW)", "Eficiência de 2ª Lei",
          "Ref: po=1.01325 bar, To=298.15 K", "    8.0000E+001"})
        EXPECT_NE(run.out.find(label), std::string::npos) << label;
}

TEST(CliTurbine, JsonIsOneObjectWithTheResultKeys)
{
    const CliOutcome run = RunCli(With(kReference, {"--format", "json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Lines(run.out).size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the inlet object.
    EXPECT_EQ(run.out.rfind("{\"inlet\":{\"p_bar\":", 0), 0u) << run.out;
    for (const char* key :
         {"\"outlet_isentropic\":{", "\"outlet\":{", "\"t_C\":480,", "\"v_m3_kg\":", "\"u_kJ_kg\":",
          "\"h_kJ_kg\":", "\"s_kJ_kgK\":", "\"ex_kJ_kg\":", "\"x\":",
          "\"region\":4,\"region_name\":\"Acima da temperatura crítica\"",
          "\"region\":2,\"region_name\":\"Mistura úmida\"", "\"flow_kg_s\":1,",
          "\"irreversibility_kW\":", "\"second_law_efficiency\":"})
        EXPECT_NE(run.out.find(key), std::string::npos) << key;
    EXPECT_EQ(run.out.back(), '\n');
    EXPECT_EQ(run.out[run.out.size() - 2], '}');

    // With 1 kg/s the power is the specific work, to the last bit.
    const auto number = [&](const std::string& key) {
        const std::size_t start = run.out.find("\"" + key + "\":") + key.size() + 3;
        return run.out.substr(start, run.out.find_first_of(",}", start) - start);
    };
    EXPECT_EQ(number("power_kW"), number("specific_work_kJ_kg"));
}

TEST(CliTurbine, CsvIsTheBatchHeaderAndRow)
{
    const CliOutcome single = RunCli(With(kReference, {"--format", "csv"}));
    // The same case as one batch row, with power_kW empty, read from the standard input.
    const CliOutcome batch = RunCli({"batch"}, kBatchHeader + "\n80,480,0.07,1,1,\n");
    ASSERT_EQ(single.status, 0) << single.err;
    ASSERT_EQ(batch.status, 0) << batch.err;
    // A single case in CSV is byte for byte the batch's output for the same inputs.
    EXPECT_EQ(single.out, batch.out);
    const std::vector<std::string> lines = Lines(single.out);
    ASSERT_EQ(lines.size(), 2u);
    // The header repeats the batch's input columns, then the results, starting with inlet_p_bar.
    EXPECT_EQ(lines[0].rfind(kBatchHeader + ",inlet_p_bar,", 0), 0u);
    EXPECT_EQ(Columns(lines[0]).size(), kOutputColumns);
    EXPECT_EQ(Columns(lines[1]).size(), kOutputColumns);
    // A calculated case leaves its error cell empty.
    EXPECT_EQ(Columns(lines[1]).back(), "");
}

struct StateCase {
    Args args;
    // The two JSON cases below share their arguments and pin different parts of the one output.
    // Without --formulation, that output names 1969.
    std::string expected;  // a part of the standard output
};

class CliState : public testing::TestWithParam<StateCase> {};

TEST_P(CliState, ShowsTheStateAndItsRegion)
{
    const CliOutcome run = RunCli(GetParam().args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(GetParam().expected), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CliState,
    testing::Values(
        StateCase{{"state", "--p", "80", "--t", "480"}, "4  Acima da temperatura crítica"},
        StateCase{{"state", "--p", "1.01325", "--x", "0.5", "--format", "fields"},
                  "x=    5.0000E-001\nregion=2\n"},
        StateCase{{"state", "--p", "10", "--s", "7", "--format", "json"},
                  "{\"p_bar\":10.0"},
        StateCase{{"state", "--p", "10", "--s", "7", "--format", "json"},
                  "\"region\":3,\"region_name\":\"Vapor superaquecido\",\"formulation\":\"1969\"}\n"},
        StateCase{{"state", "--p=1", "--h=100", "--format=csv"},
                  "p_bar,t_C,v_m3_kg,u_kJ_kg,h_kJ_kg,s_kJ_kgK,ex_kJ_kg,x,region\n"},
        StateCase{{"state", "--p", "1", "--h", "100", "--format", "csv"}, ",1\n"}));

// A failed calculation writes the solver's own line and then the prefixed failure to the standard
// error, and nothing to the standard output.
TEST(CliState, DiagnosticsGoToTheStandardError)
{
    // The solver reaches its iteration limit far above the vapour's enthalpies:
    // its line, then the failure, since the state it stopped at is no result.
    const CliOutcome run = RunCli({"state", "--p", "100", "--h", "10000", "--format", "fields"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO\nquorix-cli: O cálculo não convergiu\n");
}

// A state outside the admitted temperatures, given or found, is refused with
// the range; the limits themselves, and a saturated state at the lowest
// admitted pressure (a little below the triple point), are states.
TEST(CliState, TemperaturesOutsideTheAdmittedRangeAreRefused)
{
    const std::string refused = "quorix-cli: Temperatura fora da faixa válida: 0.01 a 1300 °C\n";
    struct Case {
        Args args;
        bool admitted;
    } cases[] = {
        {{"--p", "1", "--t", "5000"}, false},
        {{"--p", "1", "--t", "1e5"}, false},
        {{"--p", "1", "--t", "-200"}, false},
        {{"--p", "1", "--t", "0"}, false},
        {{"--p", "1", "--t", "0.01"}, true},
        {{"--p", "1", "--t", "1300"}, true},
        {{"--p", "190", "--h", "5384"}, false},   // 1306 °C
        {{"--p", "190", "--h", "5360"}, true},    // 1296 °C
        {{"--p", "1", "--h", "-100"}, false},     // -25 °C
        {{"--p", "1", "--s", "-0.5"}, false},     // -34 °C
        {{"--p", "0.01", "--s", "0"}, false},     // 0.0065 °C, liquid
        {{"--p", "0.00611", "--x", "0"}, true},   // 0.0031 °C, saturated
        {{"--p", "0.00611", "--h", "1000"}, true},  // the same saturation temperature
    };
    // Each case runs as "state" with its options and CSV, so an admitted state is a header and one
    // row, which is 2 lines.
    for (const Case& c : cases) {
        Args args = {"state"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--format", "csv"});
        const CliOutcome run = RunCli(args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        if (c.admitted) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(Lines(run.out).size(), 2u);
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, refused);
            EXPECT_EQ(run.out, "");
        }
    }    EXPECT_NE(RunCli({"--help"}).out.find("A temperature outside 0.01 to 1300 °C"), std::string::npos);
}

// A failed command: its arguments, the exit status, and the expected message.
struct ErrorCase {
    Args args;
    int status;
    std::string message;  // the whole line for a failed calculation, a part for a usage error
};

class CliError : public testing::TestWithParam<ErrorCase> {};

TEST_P(CliError, OneLineOnTheStandardErrorAndNothingOnTheOutput)
{
    const ErrorCase& c = GetParam();
    const CliOutcome run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    // Exactly one line on the standard error; the assert stops the case there, before the message
    // is compared.
    ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
    if (c.status == 1)
        EXPECT_EQ(run.err, "quorix-cli: " + c.message + "\n");
    else
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

// A turbine command with the inlet at 480 °C; flowOrPower is the option name, either --flow or
// --power, and value is its text.
Args Turbine(std::string p1, std::string p2, std::string efis, std::string flowOrPower,
             std::string value)
{
    return {"turbine", "--p1", p1, "--t1", "480", "--p2", p2, "--efis", efis, flowOrPower, value};
}

// Status 1 is a calculation that fails on its input. These pin the messages for a malformed number
// (a decimal comma and blanks included), an empty value, a number out of the double's range, a
// zero isentropic efficiency or a zero power, and a pressure outside 0.006109 to 190 bar. A
// quality above 1 is pinned too.
INSTANTIATE_TEST_SUITE_P(
    Calculation, CliError,
    testing::Values(
        ErrorCase{Turbine("abc", "0.07", "1", "--flow", "1"), 1,
                  "'abc' is not a valid floating point value"},
        ErrorCase{Turbine("80", " 0,07 ", "1", "--flow", "1"), 1,
                  "' 0,07 ' is not a valid floating point value"},
        ErrorCase{Turbine("80", "0.07", "1", "--flow", ""), 1,
                  "'' is not a valid floating point value"},
        ErrorCase{Turbine("1e400", "0.07", "1", "--flow", "1"), 1, "Floating point overflow"},
        ErrorCase{Turbine("1e5000", "0.07", "1", "--flow", "1"), 1,
                  "'1e5000' is not a valid floating point value"},
        ErrorCase{Turbine("80", "0.07", "0", "--power", "100"), 1,
                  "Floating point division by zero"},
        ErrorCase{Turbine("80", "0.07", "1", "--power", "0.0"), 1,
                  "Invalid floating point operation"},
        ErrorCase{Turbine("80", "0", "1", "--flow", "1"), 1,
                  "Pressão fora da faixa válida: 0.006109 a 190 bar"},
        ErrorCase{Turbine("80", "200", "1", "--flow", "1"), 1,
                  "Pressão fora da faixa válida: 0.006109 a 190 bar"},
        ErrorCase{{"state", "--p", "10", "--x", "1.5"}, 1, "Título fora da faixa de 0 a 1: 1.5"},
        ErrorCase{{"state", "--p", "-1", "--t", "20"}, 1,
                  "Pressão fora da faixa válida: 0.006109 a 190 bar"}));

// Status 2 is a command line that cannot be run; only a part of its message is checked.
INSTANTIATE_TEST_SUITE_P(
    Usage, CliError,
    testing::Values(
        ErrorCase{{}, 2, "missing command"},
        ErrorCase{{"turbin"}, 2, "unknown command 'turbin'"},
        ErrorCase{{"turbine", "--p1", "80", "--t1", "480", "--p2", "0.07", "--efis", "1"}, 2,
                  "exactly one of --flow and --power"},
        ErrorCase{With(kReference, {"--power", "100"}), 2, "exactly one of --flow and --power"},
        ErrorCase{With(kReference, {"--p1", "90"}), 2, "--p1 given twice"},
        ErrorCase{With(kReference, {"--speed", "3"}), 2, "unknown option --speed"},
        ErrorCase{With(kReference, {"-v"}), 2, "unknown option -v"},
        ErrorCase{With(kReference, {"--format"}), 2, "--format needs a value"},
        ErrorCase{With(kReference, {"--format", "xml"}), 2, "unknown format 'xml'"},
        ErrorCase{{"turbine", "--t1", "480", "--p2", "0.07", "--efis", "1", "--flow", "1"}, 2,
                  "missing option --p1"},
        ErrorCase{{"state", "--p", "10", "--t", "20", "--h", "100"}, 2,
                  "exactly one of --t, --h, --s and --x"},
        ErrorCase{{"state", "--t", "20"}, 2, "missing option --p"},
        ErrorCase{{"batch", "--threads", "0"}, 2, "--threads"},
        ErrorCase{{"batch", "--threads", "2x"}, 2, "--threads"},
        ErrorCase{{"batch", "/nonexistent/cases.csv"}, 2, "cannot open the batch input /nonexistent/cases.csv"},
        ErrorCase{{"batch", "a.csv", "b.csv"}, 2, "at most one input file"}));

// Faults at the edges of the command line: a failed output, an option
// without its value, an unreadable input, and input echoed in messages.
struct EdgeCase {
    const char* name;
    Args args;
    std::string input;
    int status;
    std::string err;       // the whole standard error
    std::string outStart;  // the standard output begins with it; "" for an empty output
    std::string outputPath = "";  // instead of a file to read back
    long maxInputRead = -1;       // bytes of the input read at most; -1: any
};

// The batch header followed by the same row, cases times.
std::string BatchOf(int cases, const std::string& row)
{
    std::string input = kBatchHeader + "\n";
    for (int n = 0; n < cases; ++n)
        input += row + "\n";
    return input;
}

TEST(CliEdges, EachFaultIsReportedAsItIs)
{
    // The hint ends every usage error (status 2) but no calculation or output failure (status 1).
    const std::string usage = " (see quorix-cli --help)\n";
    const std::string longWord(100, 'y');
    // A 100-character word is quoted as its first 40 characters and an ellipsis.
    const std::string shown = std::string(40, 'y') + "…";
    // 50,000 rows to write to /dev/full: the batch must stop after the first failed write, having
    // read at most a quarter of its input.
    const std::string manyCases = BatchOf(50'000, "80,480,0.07,0.85,1,");
    const EdgeCase cases[] = {
        {"a plot that cannot be written keeps the results",
         With(kReference, {"--format", "fields", "--plot", "/nonexistent-folder/plot.svg"}), "", 1,
         "quorix-cli: cannot write the plot /nonexistent-folder/plot.svg: No such file or directory\n", "EP1=    8.0000E+001\n"},
        {"an option followed by an option lacks its value",
         {"turbine", "--p1", "--t1", "480", "--p2", "0.07", "--efis", "1", "--flow", "1"}, "", 2,
         "quorix-cli: option --p1 needs a value" + usage, ""},
        {"-h as a value is a malformed number", Turbine("-h", "0.07", "1", "--flow", "1"), "", 1,
         "quorix-cli: '-h' is not a valid floating point value\n", ""},
        {"-h as a format is an unknown format", With(kReference, {"--format", "-h"}), "", 2,
         "quorix-cli: unknown format '-h' (text, json, csv or fields)" + usage, ""},
        {"--help after an option is still the help", {"turbine", "--p1", "--help"}, "", 0, "",
         "quorix-cli: steady-state"},
        {"a directory as the batch input", {"batch", "/"}, "", 2,
         "quorix-cli: cannot read the batch input /: Is a directory" + usage, ""},
        {"a missing batch input names the reason", {"batch", "/nonexistent-folder/cases.csv"}, "", 2,
         "quorix-cli: cannot open the batch input /nonexistent-folder/cases.csv: No such file or directory" +
             usage,
         ""},
        {"a failed write stops the batch", {"batch", "--threads", "2"}, manyCases, 1,
         "quorix-cli: cannot write the standard output\n", "", "/dev/full",
         static_cast<long>(manyCases.size() / 4)},
        {"a long command is quoted in forty characters", {longWord}, "", 2,
         "quorix-cli: unknown command '" + shown + "'" + usage, ""},
        {"a long option likewise", With(kReference, {"--" + longWord, "1"}), "", 2,
         "quorix-cli: unknown option --" + shown + usage, ""},
        {"a long number likewise", Turbine(longWord, "0.07", "1", "--flow", "1"), "", 1,
         "quorix-cli: '" + shown + "' is not a valid floating point value\n", ""},
        {"control characters are escaped", With(kReference, {"a\tb\x1b"}), "", 2,
         "quorix-cli: unexpected argument 'a\\tb\\x1b'" + usage, ""},
        {"a line break in a format", With(kReference, {"--format", "x\ny"}), "", 2,
         "quorix-cli: unknown format 'x\\ny' (text, json, csv or fields)" + usage, ""},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument, when it is not empty, sends the standard output to that path.
        const CliOutcome run = RunCli(c.args, c.input, c.outputPath);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        // An empty outStart requires an empty output.
        if (c.outStart.empty()) {
            EXPECT_EQ(run.out, "");
        } else {
            EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart);
        }
        // Only cases that set maxInputRead check how many input bytes the program read.
        if (c.maxInputRead >= 0) {
            EXPECT_LE(run.inputRead, c.maxInputRead) << "of " << c.input.size();
        }
    }
}

// A batch field of a megabyte with a NUL inside: its row echoes it as given,
// the error cell quotes forty characters of it.
TEST(CliEdges, ErrorCellQuotesAnExcerptOfAHugeField)
{
    // The length argument keeps the NUL in the string; built from "1\0" without it, the string
    // would end at the NUL.
    const std::string field = std::string("1\0", 2) + std::string(1'000'000, 'x');
    const CliOutcome run = RunCli({"batch"}, kBatchHeader + "\n80,480," + field + ",1,1,\n");
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> columns = Columns(lines[1]);
    ASSERT_EQ(columns.size(), kOutputColumns);
    // Column 2, p2_bar, echoes the megabyte field unchanged, NUL included.
    EXPECT_EQ(columns[2], field);
    // Forty characters are quoted: "1", the NUL, written as \x00, and 38 x's, then the ellipsis.
    EXPECT_EQ(columns.back(), "'1\\x00" + std::string(38, 'x') + "…' is not a valid floating point value");
}

// An outlet pressure at or above the inlet's, as calculated (after the
// inlet's limit), is no turbine: the turbine command and each batch case
// refuse it with the window's message.
TEST(CliTurbine, OutletNotBelowTheInletIsRefused)
{
    const std::string message = "A pressão de saída deve ser menor que a de entrada";
    struct Case {
        std::string p1, p2;
        bool refused;
    } cases[] = {
        {"80", "80", true},       {"80", "80.0", true}, {"80", "120", true},
        {"250", "190", true},     // the inlet is calculated at 190 bar
        {"250", "189.9", false},  {"80", "79.99", false},
    };
    // The same cases are gathered into one batch, so that each row can be checked against the
    // single command.
    std::string batch = kBatchHeader + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p1 + " -> " + c.p2);
        const CliOutcome run = RunCli(Turbine(c.p1, c.p2, "1", "--flow", "1"));
        EXPECT_EQ(run.status, c.refused ? 1 : 0) << run.err;
        EXPECT_EQ(run.err, c.refused ? "quorix-cli: " + message + "\n" : "");
        batch += c.p1 + ",480," + c.p2 + ",1,1,\n";
    }
    const CliOutcome run = RunCli({"batch"}, batch);
    // Some cases are refused, so the batch exits 1 but still writes a row for every case.
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Columns(lines[i + 1]).back(), cases[i].refused ? message : "") << lines[i + 1];
}

TEST(CliHelp, DescribesEveryCommandAndOption)
{
    // Help is printed for --help, for --help after a command, and for -h.
    for (const Args& args : {Args{"--help"}, Args{"turbine", "--help"}, Args{"-h"}}) {
        const CliOutcome run = RunCli(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        for (const char* word : {"turbine", "state", "batch", "--p1", "--t1", "--p2", "--efis",
                                 "--flow", "--power", "--format", "--p ", "--t ", "--h ", "--s ",
                                 "--x ", "--threads", "text", "json", "csv", "fields", "Exit status"})
            EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

// The project's version, alone; beside a command it is no option of it.
TEST(CliVersion, PrintsTheProjectsVersionAlone)
{
    const CliOutcome run = RunCli({"--version"});
    EXPECT_EQ(run.status, 0);
    // QUORIX_PROJECT_VERSION must be a string-literal macro, so that it joins the literals around
    // it.
    EXPECT_EQ(run.out, "quorix-cli " QUORIX_PROJECT_VERSION "\n");
    EXPECT_EQ(run.err, "");
    // After a command, --version is an unknown option of that command: status 2.
    EXPECT_EQ(RunCli({"state", "--version"}).status, 2);
}

TEST(CliBatch, EveryCaseGetsItsRowInInputOrderAndFailuresDoNotStopIt)
{
    // A CRLF header, a blank line that yields no row, a division by zero, a bad number, both flow
    // and power, and a short row. Then a quoted field and blanks around each number; the blank
    // line is why there are 9 output lines for 10 input lines.
    const std::string input = kBatchHeader + "\r\n"
                              "80,480,0.07,1,1,\r\n"
                              "\n"
                              "80,480,0.07,0.85,,1000\n"
                              "80,480,0.07,0,,100\n"
                              "80,480,abc,1,1,\n"
                              "80,480,0.07,1,1,1000\n"
                              "80,480\n"
                              "80,480,\"0.07\",1,1,\n"
                              " 80 , 480 , 0.07 , 1 , 1 ,  \n";
    const CliOutcome run = RunCli({"batch", "--threads", "2"}, input);
    // Failed cases set status 1 but write only their error cell; the standard error stays empty.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 9u) << run.out;
    const std::size_t flow = ColumnIndex(lines[0], "turbine_flow_kg_s");
    const std::size_t error = ColumnIndex(lines[0], "error");
    ASSERT_EQ(error, kOutputColumns - 1);

    const char* const errors[] = {
        "",
        "",
        "Floating point division by zero",
        "'abc' is not a valid floating point value",
        "preencha exatamente um de flow_kg_s e power_kW",
        "expected 6 fields and found 2",
        "",  // a quoted field is its text, as CSV has it
        "",
    };
    for (std::size_t i = 0; i < std::size(errors); ++i) {
        const std::vector<std::string> columns = Columns(lines[i + 1]);
        ASSERT_EQ(columns.size(), kOutputColumns) << lines[i + 1];
        EXPECT_EQ(columns[error], errors[i]) << lines[i + 1];
        // A case has a flow exactly when its error cell is empty.
        EXPECT_EQ(columns[flow].empty(), errors[i][0] != '\0') << lines[i + 1];
    }
    // The row echoes the inputs, with the "\r" gone and power_kW empty, and then the results:
    // "80,480,0.07,1,1,," is 17 characters.
    EXPECT_EQ(lines[1].substr(0, 17), "80,480,0.07,1,1,,");
    // 1000 kW at efis 0.85 needs a flow starting 0.918 kg/s.
    EXPECT_EQ(Columns(lines[2])[flow].substr(0, 5), "0.918");
    // Blanks around the numbers are accepted, as the window accepts them.
    EXPECT_EQ(Columns(lines[8])[flow], Columns(lines[1])[flow]);
}

TEST(CliBatch, AllCasesCalculatedExitsZeroFromStandardInputOrFile)
{
    const std::string input = kBatchHeader + "\n80,480,0.07,1,1,\n80,480,0.07,0.85,,1000\n";
    // "-" names the standard input.
    const CliOutcome fromStdin = RunCli({"batch", "-"}, input);
    const std::string path = testing::TempDir() + "quorix-cli-batch-cases.csv";
    { std::ofstream(path) << input; }
    const CliOutcome fromFile = RunCli({"batch", path});
    // Removed before the checks, so that a failed check does not leave the file behind.
    std::remove(path.c_str());
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    EXPECT_EQ(Lines(fromStdin.out).size(), 3u);
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromStdin.out);
}

// A saved study is the batch's own output: read back, it is written again
// byte for byte, failed cases with their messages too.
TEST(CliBatchStudy, OwnOutputReadsBackByteForByte)
{
    // Of the four cases, the third (outlet above the inlet) and the fourth (efis "x") fail. The
    // second is calculated at the inlet limits.
    const std::string input = kBatchHeader + "\n80,480,0.07,0.85,1,\n250,1400,0.07,0.7,,5000\n"
                                             "80,480,90,1,1,\n80,480,0.07,x,1,\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"batch"}, std::vector<std::string>{"batch", "--formulation", "if97"}}) {
        const CliOutcome first = RunCli(args, input);
        ASSERT_EQ(first.status, 1) << first.err;  // two cases failed
        // The first output is fed back as input: its result and error columns are not inputs, and
        // the second run must write the same bytes and status.
        const CliOutcome again = RunCli(args, first.out);
        EXPECT_EQ(again.status, 1) << again.err;
        EXPECT_EQ(again.out, first.out);
    }
}

TEST(CliBatchStudy, InputColumnsByNameInAnyOrderOthersIgnored)
{
    const CliOutcome plain = RunCli({"batch"}, kBatchHeader + "\n80,480,0.07,0.85,,1000\n");
    // Columns are found by name, so order does not matter. An unknown column, even one with a
    // quoted comma or named error, is ignored.
    const CliOutcome shuffled = RunCli({"batch"}, "note,power_kW,efis,p2_bar,t1_C,p1_bar,flow_kg_s,error\n"
                                                  "\"a, b\",1000,0.85,0.07,480,80,,\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(shuffled.status, 0) << shuffled.err;
    EXPECT_EQ(shuffled.out, plain.out);
    // A row is still as long as its header.
    const CliOutcome shortRow = RunCli({"batch"}, "note," + kBatchHeader + "\n80,480,0.07,0.85,,1000\n");
    EXPECT_NE(shortRow.out.find("expected 7 fields and found 6"), std::string::npos) << shortRow.out;
    // An input column twice is not a header.
    const CliOutcome twice = RunCli({"batch"}, kBatchHeader + ",p1_bar\n");
    EXPECT_EQ(twice.status, 2);
}

// The batch and a saved study read one CSV: a quoted field is its text; a
// header naming a column twice is refused, the message naming the column.
TEST(CliBatchStudy, QuotedFieldsReadColumnsNamedTwiceRefused)
{
    const CliOutcome plain = RunCli({"batch"}, kBatchHeader + "\n80,480,0.07,0.85,1,\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string row = "\n80,480,0.07,0.85,1,\n";
    const struct {
        const char* name;
        std::string input;
        std::string err;  // empty when the batch reads it as the plain one
    } cases[] = {
        {"a quoted number", kBatchHeader + "\n\"80\",480,0.07,0.85,1,\n", ""},
        {"all quoted, CRLF, a byte-order mark",
         "\xEF\xBB\xBF\"p1_bar\",\"t1_C\",\"p2_bar\",\"efis\",\"flow_kg_s\",\"power_kW\"\r\n"
         "\"80\",\"480\",\"0.07\",\"0.85\",\"1\",\"\"\r\n",
         ""},
        {"an input named twice", kBatchHeader + ",p1_bar" + row, "a coluna p1_bar aparece duas vezes"},
        {"an input in two units", kBatchHeader + ",p1_psia" + row,
         "as colunas p1_bar e p1_psia são o mesmo dado de entrada"},
        {"another column named twice", "note," + kBatchHeader + ",note" + row, "a coluna note aparece duas vezes"},
        {"a malformed quote in the header", "\"p1_bar\"x," + kBatchHeader + row,
         "texto depois das aspas que fecham um campo, na linha 1"},
    };
    for (const auto& c : cases) {
        const CliOutcome run = RunCli({"batch"}, c.input);
        if (c.err.empty()) {
            EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
            EXPECT_EQ(run.out, plain.out) << c.name;
        } else {
            EXPECT_EQ(run.status, 2) << c.name;
            EXPECT_EQ(run.err, "quorix-cli: " + c.err + " (see quorix-cli --help)\n") << c.name;
            EXPECT_EQ(run.out, "") << c.name;
        }
    }
}

// A malformed quote fails its case, with the line in the message; the
// batch goes on. An unclosed quote holds the rest of the input.
TEST(CliBatch, AMalformedQuoteFailsItsCase)
{
    const CliOutcome run = RunCli({"batch"}, kBatchHeader + "\n"
                                                            "\"80\"0,480,0.07,0.85,1,\n"
                                                            "80,480,0.07,0.85,1,\n"
                                                            "80,\"480,0.07,0.85,1,\n"
                                                            "80,480,0.07,0.85,1,\n");
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    // The message has a comma, so its cell is written quoted.
    EXPECT_EQ(Columns(lines[1]).back(), "\"texto depois das aspas que fecham um campo, na linha 2\"");
    EXPECT_EQ(Columns(lines[1])[0], "800");
    EXPECT_EQ(Columns(lines[2]).back(), "");
    EXPECT_EQ(lines[3], "80,\"480,0.07,0.85,1,");
    // After the echoed field's last line come the closing quote and the empty cells, with the
    // message in the last one.
    EXPECT_EQ(lines[5], "\",,,," + std::string(kOutputColumns - 6, ',') + "as aspas abertas na linha 4 não se fecham");
}

TEST(CliBatch, InputWithoutItsHeaderIsAUsageError)
{
    // Empty input, a row with no header, and a header lacking power_kW are all usage errors that
    // show the expected header.
    for (const std::string& input : {std::string(), std::string("80,480,0.07,1,1,\n"),
                                     std::string("p1_bar,t1_C,p2_bar,efis,flow_kg_s\n")}) {
        const CliOutcome run = RunCli({"batch"}, input);
        EXPECT_EQ(run.status, 2) << input;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(kBatchHeader), std::string::npos) << run.err;
    }
}

// More cases than one chunk holds, a fifth of them failing: the output is
// the same whatever the number of threads.
TEST(CliBatch, OutputIsTheSameForAnyThreadCount)
{
    constexpr int kCases = 5000;
    const std::string input = kBatchHeader + "\n" + BatchRows(kCases);
    const CliOutcome one = RunCli({"batch", "--threads", "1"}, input);
    ASSERT_EQ(one.status, 1) << one.err;
    ASSERT_EQ(Lines(one.out).size(), kCases + 1u);
    for (const char* threads : {"2", "3", "8"}) {
        const CliOutcome many = RunCli({"batch", "--threads", threads}, input);
        EXPECT_EQ(many.status, one.status) << threads;
        // Comparing with == prints only the thread count on failure, not two outputs of 5001
        // lines.
        EXPECT_TRUE(many.out == one.out) << threads << " threads differ from one";
    }
}

}  // namespace
