// quorix-cli with --formulation: IF97 on each command, both formulations
// side by side, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "cliprocess.h"

namespace {

// The base turbine: 80 bar and 480 °C expanded to 0.07 bar at 0.85 efficiency with 1 kg/s. With
// appends each case's options.
const Args kCase = {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.07", "--efis", "0.85", "--flow", "1"};
// Each batch row gives either the flow or the power, leaving the other cell empty.
const std::string kBatchHeader = "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW";

// The number after "key": at or after `from` in a json text.
double JsonNumber(const std::string& json, const std::string& key, std::size_t from = 0)
{
    const std::size_t at = json.find("\"" + key + "\":", from);
    EXPECT_NE(at, std::string::npos) << key;
    // The number starts right after the quote, the key, the quote and the colon.
    const char* start = json.c_str() + at + key.size() + 3;
    double value = 0.0;
    // from_chars ignores the locale. If no number follows, value stays 0.0.
    std::from_chars(start, json.c_str() + json.size(), value);
    return value;
}

// Each command and output format must show IF97's marks when IF97 is chosen. The 1969 output must
// not change when 1969 is named.
TEST(CliFormulation, If97OnEachCommand)
{
    // In json and csv, the program's own region number and name stand beside a separate
    // if97_region. The two numbers can differ: the inlet here is region 4 by the program's
    // numbering and 2 in IF97's.
    struct Case {
        const char* name;
        Args args;
        std::vector<std::string> parts;  // of the standard output
    } cases[] = {
        {"turbine json", With(kCase, {"--formulation", "if97", "--format", "json"}),
         {"\"specific_work_kJ_kg\":1089.2124", "\"h_kJ_kg\":3349.5266", "\"s_kJ_kgK\":6.66105",
          "\"region\":4,\"region_name\":\"Acima da temperatura crítica\",\"if97_region\":2}",
          "\"region\":2,\"region_name\":\"Mistura úmida\",\"if97_region\":4}", ",\"formulation\":\"IF97\"}\n"}},
        {"turbine text", With(kCase, {"--formulation", "IF97"}),
         {"Ref: po=1.01325 bar, To=298.15 K\nFormulação: IF97\n\n", "  Região IF97                               2\n",
          "  Trabalho Específico (kJ/kg)     1.0892E+003\n"}},
        {"turbine csv", With(kCase, {"--formulation", "if97", "--format", "csv"}),
         {",inlet_region,inlet_if97_region,outlet_isentropic_p_bar,", ",outlet_region,outlet_if97_region,",
          ",turbine_second_law_efficiency,formulation,error\n", ",2,4,1089.2124", ",IF97,\n"}},
        {"turbine fields: the window's twenty", With(kCase, {"--formulation", "if97", "--format", "fields"}),
         {"EWesp=    1.0892E+003\n"}},
        {"state beyond the 1969 range", {"state", "--p", "500", "--t", "1500", "--formulation", "if97", "--format", "json"},
         {"\"t_C\":1500,", "\"region\":4,", "\"if97_region\":5,\"formulation\":\"IF97\"}\n"}},
        {"state csv", {"state", "--p", "1", "--x", "0.5", "--formulation", "if97", "--format", "csv"},
         {"x,region,if97_region,formulation\n", ",0.5,2,4,IF97\n"}},
        {"state fields", {"state", "--p", "1", "--t", "20", "--formulation", "if97", "--format", "fields"},
         {"region=1\nif97_region=1\n"}},
        {"no quality above the critical pressure", {"state", "--p", "300", "--t", "400", "--formulation", "if97",
                                                    "--format", "json"},
         {"\"x\":null,", "\"if97_region\":3"}},
        {"1969 named", With(kCase, {"--formulation", "1969", "--format", "json"}), {",\"formulation\":\"1969\"}\n"}},
        {"1969 states are named too", {"state", "--p", "1", "--t", "20", "--format", "json"},
         {"\"region_name\":\"Líquido comprimido\",\"formulation\":\"1969\"}\n"}},
    };
    // SCOPED_TRACE labels every failure inside the loop with the case's name, since one loop runs
    // all cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliOutcome run = RunCli(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // Each expected part only has to appear somewhere in the standard output.
        for (const std::string& part : c.parts)
            EXPECT_NE(run.out.find(part), std::string::npos) << part << "\nin\n" << run.out;
    }
    // The 1969 formulation's outputs without the option, but for json's added key.
    for (const char* format : {"text", "csv", "fields"}) {
        // Naming 1969 explicitly must produce byte for byte the same text, csv and fields as
        // giving no option. Only json adds its formulation key, which is why json is left out.
        const CliOutcome plain = RunCli(With(kCase, {"--format", format}));
        const CliOutcome named = RunCli(With(kCase, {"--format", format, "--formulation=1969"}));
        EXPECT_EQ(plain.out, named.out) << format;
        // No IF97 column or mark may leak into the 1969 output.
        EXPECT_EQ(plain.out.find("if97"), std::string::npos) << format;
    }
}

// Asking for both formulations gives one json object keyed by each, plus a difference object, and
// a single text table with a difference column.
TEST(CliFormulation, BothFormulationsSideBySide)
{
    const CliOutcome json = RunCli(With(kCase, {"--formulation", "1969,if97", "--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    // rfind at position 0 is a starts-with test: the 1969 result comes first.
    ASSERT_EQ(json.out.rfind("{\"1969\":{\"inlet\":{", 0), 0u) << json.out;
    const std::size_t if97 = json.out.find(",\"IF97\":{\"inlet\":{");
    const std::size_t difference = json.out.find(",\"difference\":{\"outlet\":{\"t_C\":");
    ASSERT_NE(if97, std::string::npos);
    ASSERT_NE(difference, std::string::npos);
    EXPECT_LT(if97, difference);
    // The object closes both the difference and the outer braces.
    EXPECT_EQ(json.out.substr(json.out.size() - 3), "}}\n");
    // Each difference is the IF97 figure less the 1969 one; the flow was given.
    for (const char* key : {"specific_work_kJ_kg", "power_kW", "irreversibility_kW", "second_law_efficiency"}) {
        // Without an offset the first match is inside the 1969 object; from `if97` it is inside
        // the IF97 one.
        const double a = JsonNumber(json.out, key), b = JsonNumber(json.out, key, if97);
        // The check is exact equality, so the printed difference must be the same double as the
        // IF97 figure less the 1969 one, both read from the printed text.
        EXPECT_EQ(JsonNumber(json.out, key, difference), b - a) << key;
        EXPECT_NE(b - a, 0.0) << key;
    }
    // Both formulations used the given 1 kg/s, so the flow's difference is exactly 0.
    EXPECT_EQ(JsonNumber(json.out, "flow_kg_s", difference), 0.0);
    // The difference's outlet figures are taken from each formulation's outlet object. A plain
    // search for "t_C" would first find an inlet's.
    const std::size_t outlet1969 = json.out.find("\"outlet\":{");
    const std::size_t outletIf97 = json.out.find("\"outlet\":{", if97);
    for (const char* key : {"t_C", "x"})
        EXPECT_EQ(JsonNumber(json.out, key, difference),
                  JsonNumber(json.out, key, outletIf97) - JsonNumber(json.out, key, outlet1969))
            << key;

    // Text: one table, either order of the names.
    const CliOutcome text = RunCli(With(kCase, {"--formulation", "IF97,1969"}));
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* line :
         {"\n  Formulação                             1969           IF97      Diferença\n",
          "\n  Trabalho Específico (kJ/kg)     1.0887E+003    1.0892E+003    5.5929E-001\n",
          "\n  Pressão (bar)                   8.0000E+001    8.0000E+001\n",
          "\n  Região IF97                                              2\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\nin\n" << text.out;
}

// Bad options exit 2 and end with the usage hint. Failures of the calculation exit 1 without it.
TEST(CliFormulation, RefusalsAndFailures)
{
    const std::string usage = " (see quorix-cli --help)\n";
    // The IF97 validity message goes on to give the state's values, so only its beginning is
    // compared.
    const std::string validity = "quorix-cli: Estado fora da validade da IAPWS-IF97: p = 0.000611 MPa, s = ";
    struct Case {
        const char* name;
        Args args;
        int status;
        std::string err;  // the beginning of the standard error
    } cases[] = {
        {"an unknown name", With(kCase, {"--formulation", "if98"}), 2,
         "quorix-cli: unknown formulation 'if98' (1969 or if97)" + usage},
        {"a name twice", With(kCase, {"--formulation", "if97,IF97"}), 2,
         "quorix-cli: formulation IF97 given twice" + usage},
        {"an empty name", With(kCase, {"--formulation", "1969,"}), 2,
         "quorix-cli: unknown formulation '' (1969 or if97)" + usage},
        {"csv shows one", With(kCase, {"--formulation", "1969,if97", "--format", "csv"}), 2,
         "quorix-cli: the csv format shows one formulation (compare them in text or json)" + usage},
        {"fields show one", With(kCase, {"--formulation", "1969,if97", "--format", "fields"}), 2,
         "quorix-cli: the fields format shows one formulation (compare them in text or json)" + usage},
        {"the report shows one", With(kCase, {"--formulation", "1969,if97", "--format", "report"}), 2,
         "quorix-cli: the report format shows one formulation (compare them in text or json)" + usage},
        {"a title without a report", With(kCase, {"--title", "T"}), 2,
         "quorix-cli: --title is the report's (--report FILE.pdf or --format report)" + usage},
        {"a plot draws one", With(kCase, {"--formulation", "1969,if97", "--plot", "x.svg"}), 2,
         "quorix-cli: --plot draws one formulation (--formulation 1969 or if97)" + usage},
        {"a state has one", {"state", "--p", "1", "--t", "20", "--formulation", "1969,if97"}, 2,
         "quorix-cli: state takes one formulation (--formulation 1969 or if97)" + usage},
        {"a batch has one", {"batch", "--formulation", "if97,1969"}, 2,
         "quorix-cli: batch takes one formulation (--formulation 1969 or if97)" + usage},
        {"zero work with the power given",
         {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.07", "--efis", "0", "--power", "100", "--formulation",
          "if97"},
         1, "quorix-cli: Floating point division by zero\n"},
        {"zero power", {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.07", "--efis", "1", "--power", "0",
                        "--formulation", "if97"},
         1, "quorix-cli: Invalid floating point operation\n"},
        {"the admitted pressures are the 1969 ones",
         {"turbine", "--p1", "80", "--t1", "480", "--p2", "0", "--efis", "1", "--flow", "1", "--formulation", "if97"},
         1, "quorix-cli: Pressão fora da faixa válida: 0.006109 a 190 bar\n"},
        {"an admitted pressure below IF97's",
         {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.00611", "--efis", "1", "--flow", "1", "--formulation",
          "if97"},
         1, validity},
        {"either failure fails the pair",
         {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.00611", "--efis", "1", "--flow", "1", "--formulation",
          "1969,if97"},
         1, validity},
        {"a state outside IF97", {"state", "--p", "1", "--t", "2100", "--formulation", "if97"}, 1,
         "quorix-cli: Estado fora da validade da IAPWS-IF97: p = 0.1 MPa, T = 2373.15 K; admitidos "},
        {"no 1969 temperature limit with IF97, but its own quality range",
         {"state", "--p", "1", "--x", "1.5", "--formulation", "if97"}, 1,
         "quorix-cli: Título fora da faixa de 0 a 1: p = 0.1 MPa, x = 1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliOutcome run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        // Only the start of standard error must match; the case's text is a prefix.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        // The first newline must be the last character, so the message is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// More cases than one chunk holds, some failing: the same rows for any
// thread count, each with IF97's columns; a failed row names its formulation.
TEST(CliFormulation, If97BatchIsTheSameForAnyThreadCount)
{
    constexpr int kCases = 5000;
    const std::string input = kBatchHeader + "\n" + BatchRows(kCases);
    // The same input is run with one and with two threads; the outputs must be identical.
    const CliOutcome one = RunCli({"batch", "--threads", "1", "--formulation", "if97"}, input);
    const CliOutcome two = RunCli({"batch", "--threads", "2", "--formulation", "if97"}, input);
    // Some generated rows fail, so a batch with any failed row exits 1 while still writing all
    // rows.
    ASSERT_EQ(one.status, 1) << one.err;
    EXPECT_EQ(two.status, 1);
    // EXPECT_TRUE on the comparison keeps a mismatch from printing both five-thousand-row outputs.
    EXPECT_TRUE(one.out == two.out);

    const std::vector<std::string> lines = Split(one.out, '\n');
    // One output line per case plus the header.
    ASSERT_EQ(lines.size(), kCases + 1u);
    const std::vector<std::string> header = Split(lines[0], ',');
    // IF97's batch has 43 columns. The formulation is second to last and the error is last.
    ASSERT_EQ(header.size(), 43u);
    EXPECT_EQ(header[header.size() - 2], "formulation");
    EXPECT_EQ(header[15], "inlet_if97_region");
    const std::vector<std::string> ok = Split(lines[1], ',');
    EXPECT_EQ(ok[15], "2");
    EXPECT_EQ(ok[header.size() - 2], "IF97");
    // A successful row ends with a comma, meaning an empty error field.
    EXPECT_EQ(lines[1].back(), ',');  // an empty error
    // The ninth case gives a power of 1000 with an efficiency of 0 and fails. Its six input fields
    // are followed by 35 empty result fields, then IF97 and the error: 6 + 35 + 2 = 43.
    EXPECT_EQ(lines[10], "19,363,0.140000,0,,1000," + std::string(35, ',') + "IF97,Floating point division by zero");
}

// The named column of a batch output's row (Split drops an empty last field).
std::string Column(const std::string& output, std::size_t line, const std::string& name)
{
    const std::vector<std::string> lines = Split(output, '\n');
    const std::vector<std::string> header = Split(lines.at(0), ',');
    // `at` equals header.size() when the name is absent.
    const auto at = static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    const std::vector<std::string> row = Split(lines.at(line), ',');
    // An absent column returns a marker that equals no expected value, not even the empty string.
    if (at == header.size())
        return "<no " + name + ">";
    // A row shorter than the header has lost its empty trailing fields, which read as empty.
    return at < row.size() ? row[at] : "";
}

// A formulation column chooses each row's formulation, --formulation an empty
// cell's; any other name fails the row with a message naming it.
TEST(CliFormulation, BatchRowsKeepTheirFormulation)
{
    // Reference powers for the same row under 1969 and under IF97. They are taken from batches
    // without a formulation column.
    const std::string power1969 = Column(RunCli({"batch"}, kBatchHeader + "\n80,480,0.07,0.85,1,\n").out, 1,
                                         "turbine_power_kW");
    const std::string powerIf97 = Column(
        RunCli({"batch", "--formulation", "if97"}, kBatchHeader + "\n80,480,0.07,0.85,1,\n").out, 1, "turbine_power_kW");
    // The two powers must differ, or the checks below could not tell which formulation computed a
    // row.
    ASSERT_NE(power1969, powerIf97);
    struct Case {
        const char* cell;  // as the row's formulation field holds it
        Args options;
        std::string formulation;  // the row's; a row failed on its cell, the cell as given
        std::string error;
    } cases[] = {
        {"1969", {}, "1969", ""},
        {"IF97", {}, "IF97", ""},
        {"if97", {}, "IF97", ""},
        {"\" IF97 \"", {}, "IF97", ""},
        {"1969", {"--formulation", "if97"}, "1969", ""},
        {"", {}, "1969", ""},
        {"", {"--formulation", "if97"}, "IF97", ""},
        {"IF-97", {}, "IF-97", "formulação desconhecida 'IF-97' (1969 ou IF97)"},
        {"iapws", {"--formulation", "if97"}, "iapws", "formulação desconhecida 'iapws' (1969 ou IF97)"},
        {"NaN", {}, "NaN", "formulação desconhecida 'NaN' (1969 ou IF97)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // The row leaves the power empty and adds the cell under a formulation column. The cell is
        // trimmed and matched without regard to case, as " IF97 " and "if97" show.
        const CliOutcome run = RunCli(With({"batch"}, c.options),
                                      kBatchHeader + ",formulation\n80,480,0.07,0.85,1,," + c.cell + "\n");
        // A row with an unknown formulation makes the batch exit 1. The row's formulation column
        // echoes the cell as given.
        EXPECT_EQ(run.status, c.error.empty() ? 0 : 1) << run.err;
        EXPECT_EQ(Column(run.out, 1, "formulation"), c.formulation);
        EXPECT_EQ(Column(run.out, 1, "error"), c.error);
        // A failed row has no power. A good row's power must equal the reference of the
        // formulation it names.
        EXPECT_EQ(Column(run.out, 1, "turbine_power_kW"),
                  !c.error.empty() ? "" : c.formulation == "IF97" ? powerIf97 : power1969);
        // A 1969 row in IF97's columns leaves its IF97 regions empty.
        EXPECT_EQ(Column(run.out, 1, "inlet_if97_region"), c.formulation == "IF97" && c.error.empty() ? "2" : "");
    }
    // With --lang en the row's error is in English and names the formulation as given.
    const CliOutcome english = RunCli({"batch", "--lang", "en"}, kBatchHeader + ",formulation\n80,480,0.07,0.85,1,,If-97\n");
    EXPECT_EQ(Column(english.out, 1, "error"), "unknown formulation 'If-97' (1969 or IF97)");
}

// IF97's output read back without the option is calculated with IF97 again, and
// a study of both formulations is the same output again.
TEST(CliFormulation, BatchReadsItsOwnOutputBack)
{
    // Three rows: one by flow, one by power, and one whose outlet pressure of 90 bar is above the
    // 80 bar inlet.
    const std::string input = kBatchHeader + "\n80,480,0.07,0.85,1,\n19,363,0.14,0.8,,1000\n80,480,90,0.85,1,\n";
    const CliOutcome if97 = RunCli({"batch", "--formulation", "if97"}, input);
    // IF97's output carries a formulation column naming IF97. Reading it back with no option
    // therefore computes IF97 again and reproduces the output, failures included.
    const CliOutcome again = RunCli({"batch"}, if97.out);
    EXPECT_EQ(again.status, if97.status);
    EXPECT_EQ(again.out, if97.out);
    for (std::size_t line = 1; line <= 3; ++line)
        EXPECT_EQ(Column(again.out, line, "turbine_power_kW"), Column(if97.out, line, "turbine_power_kW"));

    // Each row keeps its own formulation, so one batch can compare both.
    const std::string mixed = kBatchHeader + ",formulation\n80,480,0.07,0.85,1,,IF97\n80,480,0.07,0.85,1,,1969\n";
    const CliOutcome study = RunCli({"batch"}, mixed);
    ASSERT_EQ(study.status, 0) << study.err;
    // The study's output read back as input gives the same output again.
    EXPECT_EQ(RunCli({"batch"}, study.out).out, study.out);
    // The IF97 row and the 1969 row must report different powers.
    EXPECT_NE(Column(study.out, 1, "turbine_power_kW"), Column(study.out, 2, "turbine_power_kW"));
}

// The help must list both forms of the option: the pair for turbine, the single name for the other
// commands.
TEST(CliFormulation, HelpDescribesTheOption)
{
    const CliOutcome run = RunCli({"--help"});
    for (const char* part : {"[--formulation 1969|if97|1969,if97]", "[--formulation 1969|if97]", "if97_region", "IAPWS-IF97"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
}

}  // namespace
