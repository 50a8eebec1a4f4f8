// quorix-cli turbine --solve VAR --target QTY=VALUE [--bracket LO,HI]: the
// issue's question as one command, the solved case in each format and units,
// and the refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cliprocess.h"

namespace {

// The issue's question: the lowest inlet temperature at 100 bar that keeps
// the exhaust's quality at or above 0.88 (0.08 bar, efis 0.85).
const Args kQuestion = {"turbine", "--p1",    "100", "--p2",     "0.08",   "--efis",
                        "0.85",    "--flow",  "1",   "--solve",  "t1",     "--target", "x2=0.88"};

// The number after "key": in a json text.
double JsonNumber(const std::string& json, const std::string& key, std::size_t from = 0)
{
    // Looks for the quoted key followed by a colon, starting at from, and parses the number right
    // after it: the offset key.size() + 3 skips the two quotes and the colon, so for "t_C" strtod
    // starts 6 characters past the match. A missing key records a failure and gives 0.0, so the
    // test goes on to its other checks.
    const std::size_t at = json.find("\"" + key + "\":", from);
    EXPECT_NE(at, std::string::npos) << key;
    return at == std::string::npos ? 0.0 : std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

TEST(CliTarget, TheIssuesQuestionIsOneCommand)
{
    // JSON with IF97 is pinned to the Python reference below; the text test further on has no
    // --formulation and expects another temperature.
    const CliOutcome run = RunCli(With(kQuestion, {"--formulation", "if97", "--format", "json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // python3-iapws (tools/target_reference.py).
    EXPECT_NEAR(JsonNumber(run.out, "t_C"), 521.734646803445, 1e-9 * 521.7);
    // Searching from "\"outlet\"", with its closing quote, skips "outlet_isentropic" and the
    // inlet, so the x found is the exhaust's quality.
    EXPECT_NEAR(JsonNumber(run.out, "x", run.out.find("\"outlet\"")), 0.88, 1e-12);
    const std::size_t solved = run.out.find(R"("solved":{"variable":"t1","t1_C":)");
    ASSERT_NE(solved, std::string::npos) << run.out;
    // Exact equality: the solved temperature must be written with the same digits as the inlet's
    // t_C, which is the first t_C in the JSON.
    EXPECT_EQ(JsonNumber(run.out, "t1_C", solved), JsonNumber(run.out, "t_C"));
    // Searched from the solved block, so the target, its value and the evaluation count must
    // follow the solved temperature in that order.
    EXPECT_NE(run.out.find(R"(,"target":"x2","value":0.88,"evaluations":)", solved), std::string::npos);
    const double evaluations = JsonNumber(run.out, "evaluations", solved);
    EXPECT_GE(evaluations, 3);
    EXPECT_LE(evaluations, 40);
    // The solved block is the last member of the top-level object, so the output closes both
    // braces and ends with one newline.
    EXPECT_TRUE(run.out.ends_with("}}\n"));
}

TEST(CliTarget, TextAndCsvSayHowTheCaseWasSolved)
{
    const CliOutcome text = RunCli(With(kQuestion, {"--lang", "en"}));
    ASSERT_EQ(text.status, 0) << text.err;
    // substr(block + 1) starts at "Target", so lines[0] is the heading and lines[1] to lines[3]
    // are the solved variable, the sought value and the evaluation count.
    const std::size_t block = text.out.find("\nTarget\n  Solved variable ");
    ASSERT_NE(block, std::string::npos) << text.out;
    const std::vector<std::string> lines = Split(text.out.substr(block + 1), '\n');
    ASSERT_GE(lines.size(), 4u);
    EXPECT_TRUE(lines[1].ends_with(" t1 = 522.7898785721995 °C")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("  Sought value ") && lines[2].ends_with(" x2 = 0.88")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("  Case calculations ")) << lines[3];

    const CliOutcome csv = RunCli(With(kQuestion, {"--format", "csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = Split(csv.out, '\n');
    ASSERT_GE(rows.size(), 2u);
    // The solve's four columns come after the error column, so the rows of a solved case are
    // longer than a plain batch row.
    EXPECT_TRUE(rows[0].ends_with(",error,solved_variable,solved_target,solved_value,solved_evaluations"));
    // The inputs as solved: t1 is the inlet's temperature.
    const std::vector<std::string> header = Split(rows[0], ','), row = Split(rows[1], ',');
    ASSERT_EQ(header.size(), row.size());
    // Index 1 is the input t1_C and index 7 is inlet_t_C, after the six input columns and
    // inlet_p_bar: the solved temperature is written as an input too.
    EXPECT_EQ(row[1], row[7]);  // t1_C, inlet_t_C
    // Counting from the end: solved_variable, solved_target and solved_value; the last column, the
    // evaluation count, is not pinned.
    EXPECT_EQ(row[header.size() - 4], "t1");
    EXPECT_EQ(row[header.size() - 3], "x2");
    EXPECT_EQ(row[header.size() - 2], "0.88");
}

TEST(CliTarget, AnEfficiencySolvedIsWrittenUnderEfis)
{
    // 40 bar / 400 °C to 4 bar with the exhaust at 210 °C (python3-iapws: 0.6295755689674715).
    const CliOutcome run = RunCli({"turbine", "--p1", "40", "--t1", "400", "--p2", "4", "--flow", "1", "--solve",
                                   "efis", "--target", "t2=210", "--formulation", "if97", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(JsonNumber(run.out, "efis"), 0.6295755689674715, 1e-9);
}

TEST(CliTarget, ElectricPowerAtTheTerminals)
{
    // 10 MW electric from 100 bar / 500 °C to 0.1 bar, generator 97 %: the flow.
    const Args common = {"turbine", "--p1", "100", "--t1", "500", "--p2", "0.1", "--efis", "0.85", "--eta-generator",
                         "0.97", "--format", "json"};
    // The same flow is reached two ways: by solving for it against an electric_power target, and
    // from --electric-power directly. The two must agree to a relative 1e-10.
    const CliOutcome solved = RunCli(With(common, {"--solve", "flow", "--target", "electric_power=10000"}));
    const CliOutcome direct = RunCli(With(common, {"--electric-power", "10000"}));
    ASSERT_EQ(solved.status, 0) << solved.err;
    ASSERT_EQ(direct.status, 0) << direct.err;
    const double flow = JsonNumber(direct.out, "flow_kg_s");
    EXPECT_NEAR(JsonNumber(solved.out, "flow_kg_s"), flow, 1e-10 * flow);
    EXPECT_NEAR(JsonNumber(solved.out, "electric_power_kW"), 10000, 1e-6);
}

TEST(CliTarget, TargetAndBracketAreInTheChosenUnits)
{
    // x2 = 0.88 between 900 and 1000 °F, with the pressures in psia.
    const CliOutcome run = RunCli({"turbine", "--units", "us", "--p1", "1450.377", "--p2", "1.160302", "--efis",
                                   "0.85", "--flow", "1", "--solve", "t1", "--target", "x2=0.88", "--bracket",
                                   "900,1000", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The first t_F is the inlet's, that is, the solved temperature; it must lie strictly inside
    // the bracket given in °F.
    const double t1 = JsonNumber(run.out, "t_F");
    EXPECT_GT(t1, 900);
    EXPECT_LT(t1, 1000);
    // A target's temperature in °F: t2 of 400 °F from a superheated exhaust.
    const CliOutcome t2 = RunCli({"turbine", "--units", "us", "--p1", "600", "--t1", "750", "--p2", "60", "--flow",
                                  "1", "--solve", "efis", "--target", "t2=400", "--format", "json"});
    ASSERT_EQ(t2.status, 0) << t2.err;
    // The exhaust's temperature reaches the 400 °F target within 1e-8 °F, so the target is read in
    // °F and not in °C.
    EXPECT_NEAR(JsonNumber(t2.out, "t_F", t2.out.find("\"outlet\"")), 400, 1e-8);
}

// The inlet by its enthalpy or quality for any variable but t1: the target
// reached with the inlet as given.
TEST(CliTarget, TheInletByItsEnthalpyOrQuality)
{
    const struct {
        Args args;
        const char* inletKey;  // the inlet's, first in the json
        double inlet;
        double x2;
    } cases[] = {
        {{"--h1", "3000", "--efis", "0.85", "--solve", "p2", "--target", "x2=0.9"}, "h_kJ_kg", 3000, 0.9},
        {{"--x1", "0.97", "--p2", "0.1", "--solve", "efis", "--target", "x2=0.8"}, "x", 0.97, 0.8},
    };
    for (const auto& c : cases) {
        // Each case is named in the trace by its first option, --h1 or --x1.
        SCOPED_TRACE(c.args[0]);
        const CliOutcome run = RunCli(With({"turbine", "--p1", "40", "--flow", "10", "--format", "json"}, c.args));
        ASSERT_EQ(run.status, 0) << run.err;
        // The first match of the key is the inlet's, since the inlet comes first in the JSON: the
        // inlet stays as given while another variable is solved.
        EXPECT_NEAR(JsonNumber(run.out, c.inletKey), c.inlet, 1e-9 * c.inlet);
        EXPECT_NEAR(JsonNumber(run.out, "x", run.out.find("\"outlet\"")), c.x2, 1e-9);
    }
}

// A refused solve: the options that follow "turbine --lang en", the exit status, and the expected
// message.
struct Refused {
    Args more;
    int status;
    std::string message;  // the whole line for a failed solve, a part for a usage error
};

class CliTargetRefusal : public testing::TestWithParam<Refused> {};

TEST_P(CliTargetRefusal, OneLineOnTheStandardError)
{
    const Refused& c = GetParam();
    const CliOutcome run = RunCli(With({"turbine", "--lang", "en"}, c.more));
    EXPECT_EQ(run.status, c.status);
    // A refusal writes nothing to the standard output, whatever its status.
    EXPECT_EQ(run.out, "");
    // Status 1 is a failed solve, whose standard error is exactly the prefixed message. Any other
    // status is a usage error, which only has to contain the message.
    if (c.status == 1)
        EXPECT_EQ(run.err, "quorix-cli: " + c.message + "\n");
    else
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

// The question's inputs without an inlet state, a --solve or a --target; each case below adds its
// own.
const Args kInputs = {"--p1", "100", "--p2", "0.08", "--efis", "0.85", "--flow", "1"};

// Status 1 cases: a target outside the default bracket (the message gives x2 at both ends, in °F
// under US units), a bracket leaving the admitted range, and a bad number. Status 2 cases: a
// malformed --solve, --target or --bracket, and a solved variable or inlet option given beside
// --solve. They also cover a missing or doubled inlet state, flow or power given with --solve
// flow, more than one formulation, and a performance test's --t2.
INSTANTIATE_TEST_SUITE_P(
    Table, CliTargetRefusal,
    testing::Values(
        Refused{With(kInputs, {"--solve", "t1", "--target", "x2=1.5"}), 1,
                "x2 = 1.5 is not reached with t1 between 0.01 °C and 1300 °C: at the ends x2 is -0.071675975 "
                "and 1.192728"},
        Refused{{"--units", "us", "--p1", "1450.377", "--p2", "1.160302", "--efis", "0.85", "--flow", "1", "--solve",
                 "t1", "--target", "x2=1.5"},
                1,
                "x2 = 1.5 is not reached with t1 between 32.018 °F and 2372 °F: at the ends x2 is -0.071675978 "
                "and 1.192728"},
        Refused{With(kInputs, {"--solve", "t1", "--target", "x2=0.88", "--bracket", "0,2000"}), 1,
                "t1 between 0 °C and 2000 °C leaves the admitted range, 0.01 °C to 1300 °C"},
        Refused{With(kInputs, {"--solve", "t1", "--target", "x2=abc"}), 1, "'abc' is not a valid floating point value"},
        Refused{With(kInputs, {"--solve", "t2", "--target", "x2=0.88"}), 2,
                "unknown variable 't2' for --solve (p1, t1, p2, efis, flow or power)"},
        Refused{With(kInputs, {"--solve", "t1", "--target", "x3=0.88"}), 2, "--target takes QTY=VALUE"},
        Refused{With(kInputs, {"--solve", "t1", "--target", "0.88"}), 2, "--target takes QTY=VALUE"},
        Refused{With(kInputs, {"--solve", "t1"}), 2, "missing option --target"},
        Refused{With(kInputs, {"--solve", "t1", "--target", "x2=0.88", "--bracket", "400"}), 2,
                "--bracket takes LO,HI"},
        Refused{With(kInputs, {"--t1", "500", "--target", "x2=0.88"}), 2, "--target goes with --solve VAR"},
        Refused{With(kInputs, {"--t1", "500", "--solve", "t1", "--target", "x2=0.88"}), 2,
                "--t1 is what --solve t1 finds"},
        Refused{With(kInputs, {"--h1", "3300", "--solve", "t1", "--target", "x2=0.88"}), 2,
                "--solve t1 gives the inlet by the temperature it finds: leave out --h1"},
        Refused{With(kInputs, {"--x1", "0.97", "--solve", "t1", "--target", "x2=0.88"}), 2,
                "--solve t1 gives the inlet by the temperature it finds: leave out --x1"},
        Refused{{"--p1", "100", "--efis", "0.85", "--flow", "1", "--solve", "p2", "--target", "x2=0.88"}, 2,
                "give exactly one of --t1, --h1 and --x1"},
        Refused{{"--p1", "100", "--t1", "500", "--x1", "0.97", "--efis", "0.85", "--flow", "1", "--solve", "p2",
                 "--target", "x2=0.88"},
                2, "give exactly one of --t1, --h1 and --x1"},
        Refused{With(kInputs, {"--t1", "500", "--solve", "flow", "--target", "power=1000"}), 2,
                "--flow is what --solve flow finds"},
        Refused{{"--p1", "100", "--t1", "500", "--p2", "0.08", "--efis", "0.85", "--power", "1000", "--solve", "flow",
                 "--target", "power=1000"},
                2, "give neither --flow nor --power with --solve flow"},
        Refused{With(kInputs, {"--solve", "t1", "--target", "x2=0.88", "--formulation", "1969,if97"}), 2,
                "--solve takes one formulation"},
        Refused{{"--p1", "40", "--t1", "400", "--p2", "4", "--t2", "210", "--flow", "1", "--solve", "efis", "--target",
                 "x2=0.9"},
                2, "--solve takes a forward case's inputs, not a performance test's --t2"}));

}  // namespace
