// quorix-cli with --units and --unit: the keys, columns and labels of each
// unit, the same case given in other units, the batch's header in other
// units, and the refusals.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cliprocess.h"

namespace {

// Tests run the quorix-cli program through RunCli and check its output under --units presets and
// single --unit overrides. The checks cover key names, csv columns, text labels, conversion
// accuracy, batch headers, range messages, accepted bounds and refused options. kBarCase is the
// reference turbine case in bar, °C and kg/s, and kUsCase is the same case converted to psia, °F
// and lb/h. JsonNumber extracts one figure from the json output so the tests can compare runs
// numerically. Every test uses the exit status: 0 means success, 1 means a value out of range and
// 2 means a refused option or header.
const Args kBarCase = {"turbine", "--p1", "80", "--t1", "500", "--p2", "0.5", "--efis", "0.85", "--flow", "10"};
// The same case in psia, °F and lb/h: 80 bar, 500 °C, 0.5 bar, 10 kg/s.
const Args kUsCase = {"turbine",  "--p1",   "1160.3019018416737", "--t1",   "932",
                      "--p2",     "7.251886886510461", "--efis", "0.85", "--flow",
                      "79366.41438655593", "--units", "us"};

// Finds the first occurrence of "key": in the output and parses the number that follows. It does
// not handle nesting, so for a repeated key it reads the first one, which is the inlet's value in
// the turbine output.
double JsonNumber(const std::string& json, const std::string& key)
{
    const std::size_t at = json.find("\"" + key + "\":");
    // EXPECT_NE records the failure but the test goes on, and the NAN returned then fails the
    // caller's comparison as well.
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    if (at == std::string::npos)
        return NAN;
    double value = NAN;
    // The 3 skips the opening quote, the closing quote and the colon around the key. For key "t_F"
    // found at position at, parsing starts at at+6. If parsing fails, value keeps its NAN.
    std::from_chars(json.c_str() + at + key.size() + 3, json.c_str() + json.size(), value);
    return value;
}

// Each unit gives its own keys, in json, in csv and as text labels.
TEST(CliUnits, KeysAndLabelsPerUnit)
{
    // name labels failures through SCOPED_TRACE, and parts holds substrings that must each appear
    // somewhere in standard output.
    struct Case {
        const char* name;
        Args args;
        std::vector<std::string> parts;
    } cases[] = {
        {"us json", With(kBarCase, {"--units", "us", "--format", "json"}),
         {"\"p_psia\":80,", "\"t_F\":500,", "\"v_ft3_lb\":", "\"u_Btu_lb\":", "\"h_Btu_lb\":", "\"s_Btu_lbR\":",
          "\"ex_Btu_lb\":", "\"x\":", "\"specific_work_Btu_lb\":", "\"flow_lb_h\":10,", "\"power_hp\":",
          "\"irreversibility_hp\":", "\"second_law_efficiency\":"}},
        {"si json",
         {"turbine", "--p1", "8000", "--t1", "773.15", "--p2", "50", "--efis", "0.85", "--flow", "10", "--units", "si",
          "--format", "json"},
         {"\"p_kPa\":", "\"t_K\":773.15", "\"v_m3_kg\":", "\"h_kJ_kg\":", "\"s_kJ_kgK\":", "\"flow_kg_s\":10,",
          "\"power_kW\":"}},
        {"single units", With(kBarCase, {"--unit", "p=MPa", "--unit=flow=t/h", "--unit", "power=MW", "--format", "json"}),
         {"\"p_MPa\":19.0000", "\"t_C\":500,", "\"flow_t_h\":10,", "\"power_MW\":", "\"irreversibility_MW\":",
          "\"h_kJ_kg\":"}},
        {"kg/h", With(kBarCase, {"--unit", "flow=kg_h", "--format", "json"}), {"\"flow_kg_h\":10,"}},
        {"us csv", With(kBarCase, {"--units", "us", "--format", "csv"}),
         {"p1_psia,t1_F,p2_psia,efis,flow_lb_h,power_hp,inlet_p_psia,inlet_t_F,inlet_v_ft3_lb,",
          ",outlet_s_Btu_lbR,", ",turbine_specific_work_Btu_lb,turbine_flow_lb_h,turbine_power_hp,"
          "turbine_irreversibility_hp,turbine_second_law_efficiency,error\n80,500,0.5,0.85,10,,80,500,"}},
        {"us text", With(kBarCase, {"--units", "us"}),
         {"  Pressão (psia)                  8.0000E+001\n", "  Temperatura (°F)                5.0000E+002\n",
          "  Volume Esp. (ft3/lb)", "  Entropia (Btu/lb °R)", "  Trabalho Específico (Btu/lb)", "  Vapor (lb/h)",
          "  Potência (hp)", "  Irreversibilidade (hp)"}},
        {"state si csv", {"state", "--p", "1000", "--t", "573.15", "--units", "si", "--format", "csv"},
         {"p_kPa,t_K,v_m3_kg,u_kJ_kg,h_kJ_kg,s_kJ_kgK,ex_kJ_kg,x,region\n", ",573.15,"}},
        {"state fields", {"state", "--p", "1", "--x", "0.5", "--unit", "p=psia", "--format", "fields"},
         {"p_psia=    1.0000E+000\n", "t_C="}},
        {"comparison json", With(kBarCase, {"--units", "us", "--formulation", "1969,if97", "--format", "json"}),
         {"\"difference\":{\"outlet\":{\"t_F\":", "\"specific_work_Btu_lb\":"}},
    };
    // For "us json", the bar case's plain numbers are read in psia and °F, so 80 and 500 come back
    // unchanged. For "single units", 80 MPa is above the inlet limit and is expected as 19 MPa.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliOutcome outcome = RunCli(c.args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        for (const std::string& part : c.parts)
            EXPECT_NE(outcome.out.find(part), std::string::npos) << part << "\nin\n" << outcome.out;
    }
}

// Given in psia, °F and lb/h and shown in them, the case is the bar case:
// each figure converted by hand agrees within rounding.
TEST(CliUnits, UsCaseEqualsTheBarCase)
{
    // The bar run reports t_C, p_bar and kJ/kg keys, while the us run reports °F, psia and Btu/lb
    // keys for the same physical state.
    const CliOutcome bar = RunCli(With(kBarCase, {"--format", "json"}));
    const CliOutcome us = RunCli(With(kUsCase, {"--format", "json"}));
    ASSERT_EQ(bar.status, 0) << bar.err;
    ASSERT_EQ(us.status, 0) << us.err;
    // toUs maps a bar-run value into US units with the standard factors: 2.326 kJ/kg per Btu/lb,
    // 4.1868 kJ/kgK per Btu/lbR, 6894.757 Pa per psi and 745.6999 W per hp.
    struct Pair {
        const char* barKey;
        const char* usKey;
        double (*toUs)(double);
    } pairs[] = {
        {"h_kJ_kg", "h_Btu_lb", [](double h) { return h / 2.326; }},
        {"s_kJ_kgK", "s_Btu_lbR", [](double s) { return s / 4.1868; }},
        {"v_m3_kg", "v_ft3_lb", [](double v) { return v * 0.45359237 / (0.3048 * 0.3048 * 0.3048); }},
        {"t_C", "t_F", [](double t) { return t * 1.8 + 32.0; }},
        {"p_bar", "p_psia", [](double p) { return p * 1e5 / 6894.757293168361; }},
        {"specific_work_kJ_kg", "specific_work_Btu_lb", [](double w) { return w / 2.326; }},
        {"power_kW", "power_hp", [](double w) { return w * 1000.0 / 745.6998715822702; }},
        {"irreversibility_kW", "irreversibility_hp", [](double w) { return w * 1000.0 / 745.6998715822702; }},
        {"second_law_efficiency", "second_law_efficiency", [](double e) { return e; }},
    };
    for (const Pair& pair : pairs) {
        const double expected = pair.toUs(JsonNumber(bar.out, pair.barKey));
        // The tolerance is relative, about nine significant digits. With an expected value of
        // exactly zero it would demand exact equality.
        EXPECT_NEAR(JsonNumber(us.out, pair.usKey), expected, 1e-9 * std::abs(expected)) << pair.usKey;
    }
}

// The inlet limits hold in bar and °C whatever the units: 3000 psia is
// above 190 bar and 2500 °F above 1300 °C.
TEST(CliUnits, InletLimitsAfterConversion)
{
    // Both inlet values are above the limits: 3000 psia exceeds 190 bar, which is about 2755.7
    // psia, and 2500 °F exceeds 1300 °C, which is 2372 °F. The run must still succeed.
    const CliOutcome us = RunCli({"turbine", "--p1", "3000", "--t1", "2500", "--p2", "10", "--efis", "0.85", "--flow",
                                  "1", "--units", "us", "--format", "json"});
    ASSERT_EQ(us.status, 0) << us.err;
    // The expected inlet pressure is the limit itself: 190e5 Pa divided by Pa per psi. A clamp
    // applied in psia instead of bar would miss this value.
    EXPECT_NEAR(JsonNumber(us.out, "p_psia"), 190e5 / 6894.757293168361, 1e-9);
    EXPECT_NEAR(JsonNumber(us.out, "t_F"), 1300 * 1.8 + 32, 1e-9);
}

// A batch header whose column names carry units selects those units for the input. The output
// columns then follow that header, or follow --units when it is given.
TEST(CliUnits, BatchReadsAPsiaFahrenheitHeader)
{
    const std::string usInput = "p1_psia,t1_F,p2_psia,efis,flow_lb_h,power_hp\n"
                                "1160.3019018416737,932,7.251886886510461,0.85,79366.41438655593,\n";
    const CliOutcome us = RunCli({"batch"}, usInput);
    ASSERT_EQ(us.status, 0) << us.err;
    const std::vector<std::string> lines = Split(us.out, '\n');
    // The output should contain the header line and the single result row.
    ASSERT_EQ(lines.size(), 2u);
    // The output follows the header's units: the us preset throughout.
    EXPECT_TRUE(lines[0].starts_with("p1_psia,t1_F,p2_psia,efis,flow_lb_h,power_hp,inlet_p_psia,inlet_t_F,"
                                     "inlet_v_ft3_lb,inlet_u_Btu_lb,"))
        << lines[0];
    EXPECT_NE(lines[0].find(",turbine_power_hp,turbine_irreversibility_hp,"), std::string::npos) << lines[0];
    // The input values are echoed exactly as typed, and the empty power field stays empty.
    EXPECT_TRUE(lines[1].starts_with("1160.3019018416737,932,7.251886886510461,0.85,79366.41438655593,,")) << lines[1];

    // The same rows as the turbine command in us units.
    const CliOutcome turbine = RunCli(With(kUsCase, {"--format", "csv"}));
    ASSERT_EQ(turbine.status, 0) << turbine.err;
    // The whole csv must equal the turbine command's output in us units, so batch and turbine
    // share the same conversion and formatting.
    EXPECT_EQ(us.out, turbine.out);

    // --units bar writes the results in bar; the inputs stay as given.
    const CliOutcome bar = RunCli({"batch", "--units", "bar"}, usInput);
    ASSERT_EQ(bar.status, 0) << bar.err;
    EXPECT_NE(bar.out.find("p1_psia,t1_F,p2_psia,efis,flow_lb_h,power_hp,inlet_p_bar,inlet_t_C,"), std::string::npos)
        << bar.out;
    const CliOutcome reference = RunCli({"batch"}, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n80,500,0.5,0.85,10,\n");
    ASSERT_EQ(reference.status, 0);
    // Each variable takes row 1, the first data row, split into columns.
    const std::vector<std::string> a = Split(Split(bar.out, '\n')[1], ',');
    const std::vector<std::string> b = Split(Split(reference.out, '\n')[1], ',');
    ASSERT_EQ(a.size(), b.size());
    // Index 6 skips the six input columns, which differ because the bar run echoes its inputs in
    // psia. The tolerance falls back to absolute for values below 1.
    for (std::size_t i = 6; i < a.size(); ++i) {
        const double x = std::stod(a[i]);
        const double y = std::stod(b[i]);
        EXPECT_NEAR(x, y, 1e-9 * std::max(1.0, std::abs(y))) << "column " << i;
    }

    // Mixed units in a header: each column its own.
    const CliOutcome mixed = RunCli({"batch"}, "p1_MPa,t1_K,p2_kPa,efis,flow_t_h,power_MW\n8,773.15,50,0.85,,9\n");
    ASSERT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_NE(mixed.out.find(",turbine_power_MW,"), std::string::npos) << mixed.out;
    EXPECT_NE(mixed.out.find("inlet_p_MPa,inlet_t_K,"), std::string::npos) << mixed.out;
}

// A message naming the admitted pressures or temperatures names them in the
// chosen units, from each command and in a batch's error column.
TEST(CliUnits, RangeMessagesInTheUnits)
{
    // Out-of-range values exit with status 1, and the whole stderr line is compared, prefix and
    // newline included.
    struct Case {
        Args args;
        std::string input;
        std::string message;
    } cases[] = {
        {{"state", "--p", "10", "--t", "3000", "--units", "us"}, "",
         "Temperatura fora da faixa válida: 32.018 a 2372 °F"},
        {{"state", "--p", "10", "--t", "3000", "--unit", "t=K"}, "",
         "Temperatura fora da faixa válida: 273.16 a 1573.15 K"},
        {{"turbine", "--p1", "80", "--t1", "500", "--p2", "0.00001", "--efis", "0.85", "--flow", "1", "--units", "us"},
         "", "Pressão fora da faixa válida: 0.088604 a 2755.7 psia"},
        {{"turbine", "--p1", "80", "--t1", "500", "--p2", "0.00001", "--efis", "0.85", "--flow", "1", "--units", "si",
          "--formulation", "1969,if97"},
         "", "Pressão fora da faixa válida: 0.6109 a 19000 kPa"},
    };
    for (const Case& c : cases) {
        const CliOutcome outcome = RunCli(c.args, c.input);
        EXPECT_EQ(outcome.status, 1) << c.message;
        EXPECT_EQ(outcome.err, "quorix-cli: " + c.message + "\n");
    }
    // The first row's outlet pressure is below range. The second row gives both flow and power, so
    // it must fail with the exactly-one message. Either failure makes the batch exit with status
    // 1.
    const CliOutcome batch = RunCli({"batch"}, "p1_psia,t1_F,p2_psia,efis,flow_lb_h,power_hp\n"
                                               "1000,900,0.00001,0.85,1,\n"
                                               "1000,900,10,0.85,1,1\n");
    EXPECT_EQ(batch.status, 1);
    // Row errors go to the last csv column of standard output, not to stderr.
    EXPECT_NE(batch.out.find(",Pressão fora da faixa válida: 0.088604 a 2755.7 psia\n"), std::string::npos)
        << batch.out;
    EXPECT_TRUE(batch.out.ends_with(",preencha exatamente um de flow_lb_h e power_hp\n")) << batch.out;
}

// A bound typed as the range message writes it is calculated, in every unit;
// the last digit one less below the lowest pressure is still refused.
TEST(CliUnits, BoundsAsTheMessagesWriteThem)
{
    // Each entry holds the bounds exactly as the range messages print them. Examples are 0.088604
    // psia for 0.006109 bar and 32.018 °F for 0.01 °C. pBelow appends a digit that puts the value
    // just under the lowest pressure.
    struct Bounds {
        Args units;
        std::string pLowest, pHighest, tLowest, tHighest;
        std::string pInside, tInside;
        std::string pBelow;
    } systems[] = {
        {{"--units", "bar"}, "0.006109", "190", "0.01", "1300", "1", "400", "0.0061089"},
        {{"--units", "si"}, "0.6109", "19000", "273.16", "1573.15", "100", "700", "0.61089"},
        {{"--units", "us"}, "0.088604", "2755.7", "32.018", "2372", "15", "750", "0.088603"},
        {{"--unit", "p=MPa"}, "0.0006109", "19", "0.01", "1300", "0.1", "400", "0.00061089"},
    };
    for (const Bounds& b : systems) {
        const auto state = [&](const std::string& p, const std::string& t) {
            return With({"state", "--p", p, "--t", t}, b.units);
        };
        // Five runs are made: each bound of p and t with the other value inside, plus a turbine
        // run from the highest to the lowest pressure. All must pass with empty stderr.
        for (const Args& args : {state(b.pLowest, b.tInside), state(b.pHighest, b.tInside),
                                 state(b.pInside, b.tLowest), state(b.pInside, b.tHighest),
                                 With({"turbine", "--p1", b.pHighest, "--t1", b.tInside, "--p2", b.pLowest, "--efis",
                                       "0.85", "--flow", "1"},
                                      b.units)}) {
            const CliOutcome outcome = RunCli(args);
            EXPECT_EQ(outcome.status, 0) << testing::PrintToString(args);
            EXPECT_EQ(outcome.err, "");
        }
        // The value just below the printed lowest pressure must still be refused, so the
        // acceptance margin stays narrower than the printed rounding.
        const CliOutcome below = RunCli(state(b.pBelow, b.tInside));
        EXPECT_EQ(below.status, 1) << b.pBelow;
        EXPECT_TRUE(below.err.starts_with("quorix-cli: Pressão fora da faixa válida: ")) << below.err;
    }
}

// Option and header errors exit with status 2. Only a substring of stderr is checked, so any
// wording around the message may change.
TEST(CliUnits, Refusals)
{
    struct Case {
        Args args;
        std::string input;
        std::string message;
    } cases[] = {
        {With(kBarCase, {"--units", "metric"}), "", "unknown units 'metric' (bar, si or us)"},
        {With(kBarCase, {"--unit", "p=psi"}), "",
         "unknown unit 'psi' for p (bar, kPa, MPa, psia, barg, kPag or psig)"},
        {With(kBarCase, {"--unit", "t=psia"}), "", "unknown unit 'psia' for t (C, K or F)"},
        {With(kBarCase, {"--unit", "q=K"}), "", "--unit takes QUANTITY=UNIT"},
        {With(kBarCase, {"--unit", "psia"}), "", "--unit takes QUANTITY=UNIT"},
        {With(kBarCase, {"--unit", "p=bar", "--unit", "p=kPa"}), "", "--unit p given twice"},
        {{"batch"}, "p1_psi,t1_F,p2_psia,efis,flow_lb_h,power_hp\n", "must begin with the header line"},
        {{"batch"}, "p1_psia,t1_F,p2_psia,efis,flow_lb_h\n", "must begin with the header line"},
    };
    for (const Case& c : cases) {
        const CliOutcome outcome = RunCli(c.args, c.input);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

}  // namespace

namespace {

// The help lists every unit from the table, so a new unit cannot go undocumented.
TEST(CliUnits, HelpListsTheUnits)
{
    // --help must succeed and list each unit spelled as --unit accepts it. The pressure, flow and
    // power lines are compared literally.
    const CliOutcome help = RunCli({"--help"});
    ASSERT_EQ(help.status, 0);
    for (const char* part : {"[--units bar|si|us] [--unit QUANTITY=UNIT]...",
                             "p      pressure: bar, kPa, MPa, psia, barg, kPag or psig\n",
                             "flow   mass flow: kg_s, kg_h, t_h or lb_h\n", "power and irreversibility: kW, MW or hp\n"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

}  // namespace
