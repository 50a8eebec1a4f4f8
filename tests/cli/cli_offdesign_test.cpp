// quorix-cli offdesign DESIGN: "at 60 % of design flow" as one command
// against an independent IF97 calculation, a power back to its flow, a
// range of loads with the Willans line in csv and json, units, --plot, and
// the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cliprocess.h"

namespace {

// One section, 100 bar / 500 °C to 0.1 bar, efficiency 0.85, 10 kg/s.
const std::string kOneSection =
    R"({"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10,)"
    R"( "sections": [{"p_bar": 0.1, "efis": 0.85}]})";
// HP to 10 bar, a fifth extracted there, LP to 0.1 bar.
const std::string kTwoSections =
    R"({"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10, "sections": [)"
    R"({"p_bar": 10, "efis": 0.85, "extraction_fraction": 0.2}, {"p_bar": 0.1, "efis": 0.8}]})";

// Returns the number right after the first "key": found at or after from. The +3 skips the key's
// two quotes and its colon, so for "load" the parsing starts 7 characters later; this assumes
// compact json with no space after the colon. A missing key fails the test and returns 0.
double JsonNumber(const std::string& json, const std::string& key, std::size_t from = 0)
{
    const std::size_t at = json.find("\"" + key + "\":", from);
    EXPECT_NE(at, std::string::npos) << key;
    return at == std::string::npos ? 0.0 : std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The top level's members follow the sections' list.
std::size_t AfterSections(const std::string& json) { return json.find("}],"); }

// At load 0.6 the flow is 0.6 × 10 = 6 kg/s. Throttle governing keeps 100 bar before the valve and
// lowers the pressure after it to about 60.11 bar. Sliding governing lowers the valve's inlet
// pressure itself, to about 61.05 bar, and gives more power at the same flow: 6348.2 kW against
// 6198.6 kW.
TEST(CliOffDesign, SixtyPerCentOfDesignFlowIsOneCommand)
{
    // The "-" argument makes the design come from standard input, here kOneSection.
    const CliOutcome run = RunCli({"offdesign", "-", "--load", "0.6", "--format", "json"}, kOneSection);
    ASSERT_EQ(run.status, 0) << run.err;
    // Searching from this position reads the whole turbine's figures, not a key of the same name
    // inside a section.
    const std::size_t top = AfterSections(run.out);
    ASSERT_NE(top, std::string::npos) << run.out;
    // python3-iapws, tools/offdesign_reference.py.
    EXPECT_NEAR(JsonNumber(run.out, "power_kW", top), 6198.6023595, 1e-6 * 6198.6);
    EXPECT_NEAR(JsonNumber(run.out, "throttle_loss_kW", top), 392.634295124, 1e-3);
    EXPECT_DOUBLE_EQ(JsonNumber(run.out, "flow_kg_s", top), 6.0);
    EXPECT_DOUBLE_EQ(JsonNumber(run.out, "load", top), 0.6);
    // Only the first digits of the outlet pressure are matched here; the p_bar check that follows
    // holds that pressure to about 6e-5 bar.
    EXPECT_NE(run.out.find(R"("governing":"throttle","valve":{"p_in_bar":100,"p_out_bar":60.108)", top),
              std::string::npos)
        << run.out;
    // The first section's inlet is after the valve.
    EXPECT_NEAR(JsonNumber(run.out, "p_bar"), 60.1086770117, 1e-6 * 60.1);

    const CliOutcome sliding =
        RunCli({"offdesign", "-", "--load", "0.6", "--governing", "sliding", "--format", "json"}, kOneSection);
    ASSERT_EQ(sliding.status, 0) << sliding.err;
    EXPECT_NEAR(JsonNumber(sliding.out, "power_kW", AfterSections(sliding.out)), 6348.22455305, 1e-6 * 6348.2);
    EXPECT_NE(sliding.out.find(R"("governing":"sliding","valve":{"p_in_bar":61.05)"), std::string::npos);
}

// The power at load 0.6 is written with %.17g, which gives enough digits for the double to read
// back unchanged, and is then passed as --power; solving back for the flow must land on 6 kg/s
// within 1e-9.
TEST(CliOffDesign, APowerGivesItsFlowBack)
{
    const CliOutcome load = RunCli({"offdesign", "-", "--load", "0.6", "--format", "json"}, kTwoSections);
    ASSERT_EQ(load.status, 0) << load.err;
    const double power = JsonNumber(load.out, "power_kW", AfterSections(load.out));
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", power);
    const CliOutcome back = RunCli({"offdesign", "-", "--power", text, "--format", "json"}, kTwoSections);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_NEAR(JsonNumber(back.out, "flow_kg_s", AfterSections(back.out)), 6.0, 1e-9);
}

// The English text opens with the part-load block, governing first, and then shows the
// several-section turbine's report. The csv holds a header and three rows, each with as many
// commas as the header has. The last row ends with the part-load columns, where ",0.6,100," is the
// load and the 100 bar before the valve.
TEST(CliOffDesign, TextAndCsvOfOnePoint)
{
    const CliOutcome text = RunCli({"--lang", "en", "offdesign", "-", "--flow", "6"}, kTwoSections);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with("Part Load\n  Governing                   throttle\n")) << text.out;
    EXPECT_NE(text.out.find("\nTurbine of Several Sections\n"), std::string::npos);

    const CliOutcome csv = RunCli({"offdesign", "-", "--flow", "6", "--format", "csv"}, kTwoSections);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = Split(csv.out, '\n');
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].ends_with(",reheat_kW,load,p_valve_in_bar,p_valve_out_bar,throttle_loss_kW")) << rows[0];
    for (const std::string& row : rows)
        EXPECT_EQ(std::ranges::count(row, ','), std::ranges::count(rows[0], ',')) << row;
    EXPECT_NE(rows[3].find(",0.6,100,"), std::string::npos) << rows[3];
}

// Sections that only throttle (efficiency 0) give no power, so no rates per
// kWh: null in the whole turbine's json, left out of its text, empty cells
// and blanks in the range of loads; never inf or nan.
TEST(CliOffDesign, NoRatesWithoutPower)
{
    // Both sections have efficiency 0, with a reheat to 500 °C between them, so steam passes and
    // is throttled but no power is made.
    const std::string throttle =
        R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10, "eta_generator": 0.97,)"
        R"( "sections": [{"p_bar": 10, "efis": 0, "reheat": {"t_C": 500}}, {"p_bar": 0.1, "efis": 0}]})";
    // The expansion command's json, searched after the sections, must show electric power 0 and
    // both rates as null.
    const CliOutcome json = RunCli({"expansion", "-", "--format", "json"}, throttle);
    ASSERT_EQ(json.status, 0) << json.err;
    for (const char* key : {"\"electric_power_kW\":0,", "\"steam_rate_kg_kWh\":null,", "\"heat_rate_kJ_kWh\":null,"})
        EXPECT_NE(json.out.find(key, AfterSections(json.out)), std::string::npos) << key;
    const CliOutcome text = RunCli({"--lang", "en", "expansion", "-"}, throttle);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Electric Power"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("Steam Rate"), std::string::npos) << text.out;

    // The range 0.5 to 1 in steps of 0.5 gives two loads, so the csv is a header plus two rows; in
    // each row power and electric power read 0 and the two rate cells are empty.
    const CliOutcome csv = RunCli({"offdesign", "-", "--range", "0.5,1,0.5", "--format", "csv"}, throttle);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = Split(csv.out, '\n');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].starts_with("load,flow_kg_s,power_kW,electric_power_kW,steam_rate_kg_kWh,heat_rate_kJ_kWh,"));
    for (const std::string& row : {rows[1], rows[2]})
        EXPECT_NE(row.find(",0,0,,,"), std::string::npos) << row;
    const CliOutcome table = RunCli({"--lang", "en", "offdesign", "-", "--range", "0.5,1,0.5"}, throttle);
    ASSERT_EQ(table.status, 0) << table.err;
    // Only the points table before the Willans part is checked for the uppercase forms of nan and
    // inf.
    const std::string points = table.out.substr(0, table.out.find("Willans"));
    EXPECT_EQ(points.find("NAN"), std::string::npos) << points;
    EXPECT_EQ(points.find("INF"), std::string::npos) << points;
}

// Loads 0.3 to 1.1 in steps of 0.1 make nine rows after the header. Index 8 is the design load,
// whose flow is 10 kg/s × 3600 / 0.45359237 ≈ 79366.41 lb/h. The rate columns stay in kg/kWh and
// kJ/kWh even with US units.
TEST(CliOffDesign, ARangeOfLoadsWithTheWillansLine)
{
    const CliOutcome csv =
        RunCli({"--lang", "en", "offdesign", "-", "--range", "0.3,1.1,0.1", "--format", "csv", "--units", "us"},
               kTwoSections);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = Split(csv.out, '\n');
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "load,flow_lb_h,power_hp,electric_power_hp,steam_rate_kg_kWh,heat_rate_kJ_kWh,"
                       "p_valve_out_psia,exhaust_moisture,throttle_loss_hp,error");
    EXPECT_TRUE(rows[7].starts_with("0.9,")) << rows[7];
    EXPECT_TRUE(rows[8].starts_with("1,79366.41")) << rows[8];
    // Throttled, 110 % does not pass the valve.
    EXPECT_TRUE(rows[9].starts_with("1.1,,,,,,,,,\"the flow needs ")) << rows[9];

    // The loads are 0.4, 0.6, 0.8 and 1, so the first point's flow is 0.4 × 10 = 4 kg/s; the
    // willans object's members are read from its own position onward.
    const CliOutcome json = RunCli({"offdesign", "-", "--range", "0.4,1,0.2", "--format", "json"}, kTwoSections);
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(json.out.starts_with(R"({"governing":"throttle","points":[{"load":0.4,"flow_kg_s":4,)")) << json.out;
    const std::size_t willans = json.out.find(R"("willans":{"slope_kJ_kg":)");
    ASSERT_NE(willans, std::string::npos) << json.out;
    EXPECT_GT(JsonNumber(json.out, "slope_kJ_kg", willans), 900.0);
    EXPECT_GT(JsonNumber(json.out, "no_load_flow_kg_s", willans), 0.0);
    EXPECT_TRUE(json.out.ends_with(",\"formulation\":\"IF97\"}\n"));
}

TEST(CliOffDesign, PlotsThePointsExpansionOrTheRangesLoadChart)
{
    const std::string path = testing::TempDir() + "offdesign.svg";
    // Removing the file first keeps an earlier run's svg from passing the checks; it is removed
    // again before the range run so that only that run's file is read.
    std::remove(path.c_str());
    const CliOutcome point = RunCli({"offdesign", "-", "--load", "0.5", "--plot", path}, kTwoSections);
    ASSERT_EQ(point.status, 0) << point.err;
    EXPECT_NE(ReadFile(path).find("<svg"), std::string::npos);
    // A single point's plot has no heat-rate chart, while the range's plot has both a heat-rate
    // chart and a power chart.
    EXPECT_EQ(ReadFile(path).find("Heat Rate (kJ/kWh)"), std::string::npos);

    std::remove(path.c_str());
    const CliOutcome range =
        RunCli({"--lang", "en", "offdesign", "-", "--range", "0.3,1,0.1", "--plot", path}, kTwoSections);
    ASSERT_EQ(range.status, 0) << range.err;
    const std::string svg = ReadFile(path);
    EXPECT_NE(svg.find("Heat Rate (kJ/kWh)"), std::string::npos);
    EXPECT_NE(svg.find("Power (kW)"), std::string::npos);
}

// One refusal: name labels the test instance, args are appended after "offdesign -", status is 2
// for a usage error and 1 for a case that cannot be calculated, and message is the text expected
// after "quorix-cli: ".
struct Refused {
    const char* name;
    Args args;
    int status;
    std::string message;
};

class CliOffDesignRefused : public testing::TestWithParam<Refused> {};

TEST_P(CliOffDesignRefused, OneLineOnTheStandardError)
{
    const Refused& c = GetParam();
    // Every case runs in English on the two-section design read from standard input.
    const CliOutcome run = RunCli(With({"--lang", "en", "offdesign", "-"}, c.args), kTwoSections);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    // Only usage errors, status 2, add the pointer to --help; stderr must be exactly that one line
    // and stdout must be empty.
    const std::string usage = c.status == 2 ? " (see quorix-cli --help)" : "";
    EXPECT_EQ(run.err, "quorix-cli: " + c.message + usage + "\n");
}

// Some worked figures: load 0.3 sends 3 kg/s into section 1, so extracting 4 kg/s there is
// refused; load 1.2 would need about 119.9 bar after a valve fed at 100 bar; "3=1" names a section
// that a two-section design lacks. The lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Table, CliOffDesignRefused,
    testing::Values(
        Refused{"NoOperatingPoint", {}, 2, "give exactly one of --flow, --power, --electric-power, --load and --range"},
        Refused{"TwoOperatingPoints", {"--load", "0.5", "--flow", "3"}, 2,
                "give exactly one of --flow, --power, --electric-power, --load and --range"},
        Refused{"Governing", {"--load", "0.5", "--governing", "nozzle"}, 2,
                "--governing is throttle or sliding, not 'nozzle'"},
        Refused{"CharacteristicPair", {"--load", "0.5", "--characteristic", "0.3:0.9,1"}, 2,
                "--characteristic takes FLOW_RATIO:EFFICIENCY_RATIO pairs with commas, not '1'"},
        Refused{"ExtractionSection", {"--load", "0.5", "--extraction", "3=1"}, 2,
                "--extraction names no section of the design's 2: '3=1'"},
        Refused{"Range", {"--range", "0.5,1"}, 2, "--range takes FROM,TO,STEP (loads, 1 the design flow)"},
        Refused{"RangeBackwards", {"--range", "1,0.5,0.1"}, 1,
                "the range of loads (from 1 to 0.5 in steps of 0.1) must start above zero, not end before it "
                "starts, and have steps above zero"},
        // The valve is wide open at the design flow.
        Refused{"AboveTheValve", {"--load", "1.2"}, 1, "the flow needs 119.91495 bar after the valve, above the 100 bar before it"},
        Refused{"OutsideTheCharacteristic", {"--load", "0.3", "--characteristic", "2=0.5:0.9,1.1:1"}, 1,
                "section 2: the flow ratio 0.3 is outside the part-load characteristic (0.5 to 1.1)"},
        Refused{"ExtractionAboveTheFlow", {"--load", "0.3", "--extraction", "1=4"}, 1,
                "section 1: the extraction (4 kg/s) is not less than the steam entering the section (3 kg/s)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
