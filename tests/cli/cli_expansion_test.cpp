// quorix-cli expansion FILE|-: the issue's two turbines as one command each,
// the json keys, csv rows, units, the formulation, --plot, and refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "cliprocess.h"

namespace {

// HP 100 bar / 500 °C to 10 bar, 20 % extracted there, LP to 0.1 bar.
const std::string kExtraction =
    R"({"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10, "sections": [)"
    R"({"p_bar": 10, "efis": 0.85, "extraction_fraction": 0.2}, {"p_bar": 0.1, "efis": 0.8}]})";
// HP to 20 bar, reheat to 500 °C at 20 bar, LP to 0.1 bar.
const std::string kReheat =
    R"({"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10, "sections": [)"
    R"({"p_bar": 20, "efis": 0.88, "reheat": {"t_C": 500, "pressure_drop_pct": 0}}, {"p_bar": 0.1, "efis": 0.85}]})";

// Finds the quoted key with its colon at or after `from`, then skips the key's length plus three
// characters (two quotes and the colon) to parse the number with strtod. For "power_kW" (8
// characters) found at position n, parsing starts at n + 11. A missing key records a nonfatal
// failure and returns 0.
double JsonNumber(const std::string& json, const std::string& key, std::size_t from = 0)
{
    // The leading quote in the pattern keeps "power_kW" from matching inside "electric_power_kW",
    // whose key is preceded by an underscore, not a quote.
    const std::size_t at = json.find("\"" + key + "\":", from);
    EXPECT_NE(at, std::string::npos) << key;
    return at == std::string::npos ? 0.0 : std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The top level's members follow the sections' list.
std::size_t AfterSections(const std::string& json) { return json.find("}],"); }

// Writes the text under gtest's temporary directory and returns the path. The unnamed ofstream is
// destroyed at the end of its statement, so the file is flushed and closed before the command
// reads it.
std::string FileWith(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

// One of the two issue turbines. The name serves both as the temporary file's name and as the
// test's suffix. The figures are what the command's json must report.
struct IssueCase {
    const char* name;
    const std::string* file;
    double power;   // kW, python3-iapws (tools/expansion_reference.py)
    double reheat;  // kW
    double exhaustMoisture;
};

class CliExpansion : public testing::TestWithParam<IssueCase> {};

// Runs a whole multi-section turbine from one file. It checks the whole turbine's totals against
// the reference figures and the key layout of every section.
TEST_P(CliExpansion, TheIssuesTurbineIsOneCommand)
{
    const IssueCase& c = GetParam();
    const CliOutcome run = RunCli({"expansion", FileWith(c.name, *c.file), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The whole turbine's keys repeat names used inside each section, such as power_kW and
    // reheat_kW. Searching from the end of the sections list makes JsonNumber read the totals, not
    // the first section's.
    const std::size_t top = AfterSections(run.out);
    ASSERT_NE(top, std::string::npos) << run.out;
    // The tolerance is 1e-7 of the power. Reheat uses the same power-scaled tolerance because in
    // the extraction case it is 0, where a relative tolerance would allow no difference at all.
    EXPECT_NEAR(JsonNumber(run.out, "power_kW", top), c.power, 1e-7 * c.power);
    EXPECT_NEAR(JsonNumber(run.out, "reheat_kW", top), c.reheat, 1e-7 * c.power);
    EXPECT_NEAR(JsonNumber(run.out, "exhaust_moisture", top), c.exhaustMoisture, 1e-8);
    // These derived totals must be positive in both cases, so their presence and sign are checked
    // without reference values.
    for (const char* key : {"electric_power_kW", "steam_rate_kg_kWh", "heat_rate_kJ_kWh", "irreversibility_kW",
                            "exergy_efficiency"})
        EXPECT_GT(JsonNumber(run.out, key, top), 0.0) << key;
    // Only the exhaust pressure is pinned. It is printed as 0.1, not in an exponent form.
    EXPECT_NE(run.out.find(R"("exhaust":{"p_bar":0.1,)", top), std::string::npos);
    // Each section: its three states and figures.
    EXPECT_TRUE(run.out.starts_with(R"({"sections":[{"inlet":{"p_bar":100,"t_C":500,)")) << run.out;
    // The search starts at the second section's opening, so each key must appear in section 2. If
    // there were no second section, find would start from npos and every check here would fail.
    for (const char* key : {"outlet_isentropic", "outlet", "efis_used", "flow_kg_s", "power_kW", "extraction_kg_s",
                            "reheat_kW", "irreversibility_kW", "second_law_efficiency"})
        EXPECT_NE(run.out.find(std::string("\"") + key + "\":", run.out.find("},{\"inlet\"")), std::string::npos)
            << key;
    // The formulation comes from the file's "IF97" and is always the last key, followed by a
    // newline.
    EXPECT_TRUE(run.out.ends_with(",\"formulation\":\"IF97\"}\n"));
}

// Reference figures per turbine. The extraction case has no reheat, so its reheat is 0.
INSTANTIATE_TEST_SUITE_P(Issue, CliExpansion,
                         testing::Values(IssueCase{"Extraction", &kExtraction, 9653.563989925944, 0.0,
                                                   0.12116951002471277},
                                         IssueCase{"Reheat", &kReheat, 13366.01247092626, 4841.008561641261,
                                                   0.025638366453640038}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads the extraction turbine from standard input. It converts to US units and writes csv, then
// reads the reheat turbine as English text.
TEST(CliExpansion, StandardInputUnitsAndCsv)
{
    const CliOutcome csv = RunCli({"expansion", "-", "--format", "csv", "--units", "us"}, kExtraction);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = Split(csv.out, '\n');
    // Split drops the empty field after the final newline, so the rows are exactly the header, one
    // per section, and the total.
    ASSERT_EQ(rows.size(), 4u);  // header, two sections, the whole
    EXPECT_TRUE(rows[0].starts_with("section,p_in_psia,t_in_F,h_in_Btu_lb,")) << rows[0];
    EXPECT_TRUE(rows[0].ends_with(",power_hp,irreversibility_hp,second_law_efficiency,extraction_lb_h,reheat_hp"));
    // The first section's inlet is 100 bar, which is 1450.377... psia.
    EXPECT_TRUE(rows[1].starts_with("1,1450.377377302092")) << rows[1];
    EXPECT_TRUE(rows[3].starts_with("total,,")) << rows[3];
    // The total row leaves the section-only fields empty but keeps the header's column count.
    EXPECT_EQ(Split(rows[3], ',').size(), Split(rows[0], ',').size());

    const CliOutcome text = RunCli({"--lang", "en", "expansion", "-"}, kReheat);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with("Turbine of Several Sections\n")) << text.out;
    EXPECT_NE(text.out.find("\nSection 2\n"), std::string::npos);
    EXPECT_NE(text.out.find("\nWhole Turbine\n"), std::string::npos);
    // With a reheat the overall isentropic efficiency is none.
    EXPECT_EQ(text.out.find("Overall Isentropic Efficiency"), std::string::npos);
}

// The file names IF97, but a --formulation option given on the command line wins over it.
TEST(CliExpansion, TheFormulationOptionTakesThePlaceOfTheFiles)
{
    const CliOutcome file = RunCli({"expansion", "-", "--format", "json"}, kExtraction);
    const CliOutcome option = RunCli({"expansion", "-", "--format", "json", "--formulation", "1969"}, kExtraction);
    ASSERT_EQ(option.status, 0) << option.err;
    EXPECT_TRUE(file.out.ends_with("\"formulation\":\"IF97\"}\n"));
    EXPECT_TRUE(option.out.ends_with("\"formulation\":\"1969\"}\n"));
}

// Plots each turbine to one shared SVG path and looks for the second section's isentropic point
// label and the event's label. Without --lang the labels are in the default language.
TEST(CliExpansion, PlotsTheConditionLineOfEverySection)
{
    const std::string path = testing::TempDir() + "expansion.svg";
    // Without a reheat the second section starts at 2 and ends at 3s and 3;
    // after one it starts at the reheated 3.
    const struct {
        std::string input;
        const char* secondIsentropic;
        const char* mark;
    } cases[] = {{kExtraction, ">3s<", ">Extração<"}, {kReheat, ">4s<", ">Reaquecimento<"}};
    for (const auto& [input, secondIsentropic, mark] : cases) {
        // Deleting the previous case's SVG first means a failed run cannot pass by reading the old
        // plot.
        std::remove(path.c_str());
        const CliOutcome run = RunCli({"expansion", "-", "--plot", path}, input);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string svg = ReadFile(path);
        EXPECT_NE(svg.find(secondIsentropic), std::string::npos);
        EXPECT_NE(svg.find(mark), std::string::npos);
    }
}

// A refused run: the expected exit status and the message as printed after the "quorix-cli: "
// prefix, without its newline.
struct Refused {
    const char* name;
    Args args;
    std::string input;
    int status;
    std::string message;
};

class CliExpansionRefused : public testing::TestWithParam<Refused> {};

// Every refusal writes nothing on standard output and exactly one prefixed line on standard error.
TEST_P(CliExpansionRefused, OneLineOnTheStandardError)
{
    const Refused& c = GetParam();
    const CliOutcome run = RunCli(c.args, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorix-cli: " + c.message + "\n");
}

// Bad invocations and bad files exit 2 with the help hint, and offdesign shares the file reader's
// duplicate-key check. Failures of the calculation exit 1 without it. For example, the extraction
// of 2 kg/s against 1 kg/s entering shows as 15873.283 lb/h against 7936.6414 lb/h, since 1 kg/s
// is 3600 / 0.45359237 lb/h. Without --lang the rising pressure is refused in the default
// language.
INSTANTIATE_TEST_SUITE_P(
    Table, CliExpansionRefused,
    testing::Values(
        Refused{"NoFile", {"expansion"}, "", 2,
                "expansion takes one sections file (or - for the standard input) (see quorix-cli --help)"},
        Refused{"Fields", {"expansion", "-", "--format", "fields"}, kExtraction, 2,
                "expansion writes text, json, csv or report (see quorix-cli --help)"},
        Refused{"Missing", {"expansion", "/nonexistent/turbine.json"}, "", 2,
                "cannot open the sections file /nonexistent/turbine.json: No such file or directory (see quorix-cli "
                "--help)"},
        // A file that is no sections file is a bad input, as a batch's bad header.
        Refused{"BadKey", {"--lang", "en", "expansion", "-"},
                R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "sections": [{"p_bar": 10, "efiss": 0.8}]})",
                2, "section 1: unknown key \"efiss\" (see quorix-cli --help)"},
        Refused{"KeyTwice", {"--lang", "en", "expansion", "-"},
                R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "sections": [{"p_bar": 10, "efis": 0.8, )"
                R"("p_bar": 20}]})",
                2, "section 1: the key \"p_bar\" is given twice (see quorix-cli --help)"},
        Refused{"NotJson", {"--lang", "en", "expansion", "-"}, "{", 2,
                "the sections file is not valid JSON: parse error at line 1, column 2: syntax error while parsing "
                "object key - unexpected end of input; expected string literal (see quorix-cli --help)"},
        Refused{"OffDesignBadKey", {"--lang", "en", "offdesign", "-", "--load", "0.5"},
                R"({"inlet": {"p_bar": 100, "t_C": 500, "t_C": 450}, "flow_kg_s": 1, "sections": [{"p_bar": 10, "efis": 0.8}]})",
                2, "the key \"inlet.t_C\" is given twice (see quorix-cli --help)"},
        Refused{"ExtractionAboveTheFlow", {"--lang", "en", "expansion", "-", "--units", "us"},
                R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "sections": [)"
                R"({"p_bar": 10, "efis": 0.8, "extraction_kg_s": 2}, {"p_bar": 1, "efis": 0.8}]})",
                1, "section 1: the extraction (15873.283 lb/h) is not less than the steam entering the section "
                   "(7936.6414 lb/h)"},
        Refused{"NotAnExpansion", {"expansion", "-"},
                R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "sections": [)"
                R"({"p_bar": 10, "efis": 0.8}, {"p_bar": 20, "efis": 0.8}]})",
                1, "seção 2: A pressão de saída deve ser menor que a de entrada"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
