// quorix-cli turbine's electric options and performance tests, and the
// batch's optional columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "cliprocess.h"

namespace {

const Args kTest = {"turbine", "--p1", "40", "--t1", "400", "--p2", "4", "--format", "json"};

// The json's number under the key.
std::string JsonValue(const std::string& json, const std::string& key)
{
    // The quote before the colon keeps "efis" from matching the start of "efis_solved". Only the
    // first occurrence of the key is used.
    const std::string quoted = "\"" + key + "\":";
    const std::size_t at = json.find(quoted);
    // A key that is not in the text gives an empty string, which no printed number equals.
    if (at == std::string::npos)
        return "";
    const std::size_t start = at + quoted.size();
    // The value runs up to the next comma or closing brace. For {"efis":0.8,...} the key is found
    // at 1, the value starts at 1 + 7 = 8 and ends at the comma at 11, giving "0.8". A string
    // value keeps its quotes. If no comma or brace follows, npos minus start takes the rest of the
    // text.
    return json.substr(start, json.find_first_of(",}", start) - start);
}

// A performance test's json is the forward case's with the efficiency it
// solved, bit for bit, but for its "efis" and "efis_solved".
TEST(CliPerformanceTest, IsTheForwardCaseWithTheSolvedEfficiency)
{
    // Each reading set comes with the flow or power that makes the forward case describe the same
    // point as the test.
    struct Reading {
        Args test;     // the readings
        Args forward;  // the forward case's flow or power
    };
    // With h2 and a power, the forward case is given that power. With a flow and a power, it is
    // given only the flow, so the power it computes from the solved efficiency must come back to
    // 3000.
    const Reading readings[] = {{{"--t2", "210"}, {"--flow", "1"}},  // per kg/s without flow or power
                                {{"--h2", "2900", "--power", "500"}, {"--power", "500"}},
                                {{"--flow", "10", "--power", "3000"}, {"--flow", "10"}}};
    for (const Reading& reading : readings) {
        // The shared case plus this set's readings, so the command solves the efficiency rather
        // than being given it.
        const CliOutcome test = RunCli(With(kTest, reading.test));
        ASSERT_EQ(test.status, 0) << test.err;
        // The efficiency is taken as printed text and passed back verbatim as --efis. Bit-for-bit
        // equality therefore relies on the printed digits reproducing every other figure.
        const std::string efis = JsonValue(test.out, "efis");
        // The two keys must be adjacent, in this order, and preceded by a comma. That is, they may
        // not open the object.
        const std::string solvedKeys = ",\"efis\":" + efis + ",\"efis_solved\":true";
        const std::size_t at = test.out.find(solvedKeys);
        ASSERT_NE(at, std::string::npos) << test.out;
        // The forward case is the shared case with the solved efficiency and this set's flow or
        // power.
        const CliOutcome plain = RunCli(With(With(kTest, {"--efis", efis}), reading.forward));
        ASSERT_EQ(plain.status, 0) << plain.err;
        // The keys are erased from a copy, because test.out is const. Every other byte must equal
        // the forward output. The streamed first argument names the failing set.
        EXPECT_EQ(std::string(test.out).erase(at, solvedKeys.size()), plain.out) << reading.test[0];
    }
}

// One refused command: the name gtest gives the instance, the arguments added to the shared case,
// and the expected exit status.
struct CliCase {
    const char* name;
    Args args;
    int status;
    const char* err;  // the message after "quorix-cli: "
};

// The cases below are run through this fixture, one instance per CliCase.
class CliRefusal : public testing::TestWithParam<CliCase> {};

TEST_P(CliRefusal, FailsSayingWhy)
{
    const CliCase& c = GetParam();
    // The shared case here runs in Portuguese and without json. The cases show that the
    // calculation's refusals (status 1) come in Portuguese, while the option-parsing refusals
    // (status 2) stay in English.
    const CliOutcome run = RunCli(With({"turbine", "--p1", "40", "--t1", "400", "--p2", "4", "--lang", "pt"}, c.args));
    EXPECT_EQ(run.status, c.status);
    // The message is searched for, prefix included, anywhere in stderr, so text before or after it
    // does not fail the test.
    EXPECT_NE(run.err.find(std::string("quorix-cli: ") + c.err), std::string::npos) << run.err;
    // A refused command prints nothing on stdout, not even a partial result.
    EXPECT_EQ(run.out, "");
}

// Each case's name becomes its test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Turbine, CliRefusal,
    testing::Values(
        CliCase{"efis_above_1", {"--efis", "1.2", "--flow", "1"}, 1, "A eficiência isentrópica deve estar entre 0 e 1"},
        CliCase{"wet_t2", {"--t2", "140"}, 1, "T2 = 140 °C não está acima da temperatura de saturação a p2 (143.635 °C)"},
        CliCase{"efficiency_above_1", {"--h2", "2600"}, 1, "Leituras inconsistentes: a eficiência isentrópica que resulta delas é 1.16"},
        CliCase{"generator_0", {"--efis", "0.8", "--flow", "1", "--eta-generator", "0"}, 1,
                "A eficiência do gerador deve ser maior que 0 e no máximo 1"},
        CliCase{"efis_and_t2", {"--efis", "0.8", "--t2", "210", "--flow", "1"}, 2, "give one of --efis, --t2, --h2 and --x2"},
        CliCase{"both_powers", {"--efis", "0.8", "--power", "1", "--electric-power", "1"}, 2,
                "give at most one of --power and --electric-power"},
        CliCase{"flow_uncertainty_with_t2", {"--t2", "210", "--u-flow", "1"}, 2, "--u-flow is the uncertainty of a reading"},
        CliCase{"uncertainty_without_test", {"--efis", "0.8", "--flow", "1", "--u-p1", "1"}, 2,
                "the uncertainties (--u-...) are a performance test's"},
        CliCase{"feedwater_p_alone", {"--efis", "0.8", "--flow", "1", "--feedwater-p", "10"}, 2,
                "give the feedwater by --feedwater-p with --feedwater-t"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without an electric option the json has no rate keys. With one, it has the electric block.
TEST(CliElectric, KeysOnlyWithAnElectricOption)
{
    // A forward case of its own; each run adds either a flow or an electric option.
    const Args forward = {"turbine", "--p1", "100", "--t1", "500", "--p2", "0.1", "--efis", "0.85", "--format", "json"};
    const CliOutcome plain = RunCli(With(forward, {"--flow", "1"}));
    // The plain json must not mention steam_rate anywhere.
    EXPECT_EQ(plain.out.find("steam_rate"), std::string::npos);
    // The power is given in MW under US units. The expected keys show that the power keeps the
    // unit asked for, the rates stay per kWh in SI, and the feedwater enthalpy follows the US
    // units.
    const CliOutcome electric = RunCli(With(forward, {"--electric-power", "10", "--eta-generator", "0.97", "--units", "us",
                                                      "--unit", "power=MW"}));
    ASSERT_EQ(electric.status, 0) << electric.err;
    // A trailing comma pins the whole value, so 0.975 could not pass for 0.97. The mechanical
    // efficiency, not given, shows as 1, and the feedwater defaults to saturated liquid at p2.
    for (const char* key : {"\"eta_mechanical\":1,", "\"eta_generator\":0.97,", "\"electric_power_MW\":10,",
                            "\"steam_rate_kg_kWh\":", "\"heat_rate_kJ_kWh\":", "\"feedwater_h_Btu_lb\":",
                            "\"rates_per\":\"electric\"", "\"feedwater\":\"saturated_liquid_p2\""})
        EXPECT_NE(electric.out.find(key), std::string::npos) << key;
}

// A throttle (efis 0) has no power, so no rates per kWh: left out of the
// text, null in the json, empty cells in the batch's csv; never inf.
TEST(CliElectric, NoRatesWithoutPower)
{
    // efis 0 makes the expansion a throttle, so it yields no power even with a flow and a
    // generator.
    const Args throttle = {"turbine", "--p1", "40", "--t1", "400", "--p2", "4", "--efis", "0", "--flow", "10",
                           "--eta-generator", "0.97", "--lang", "pt"};
    const CliOutcome text = RunCli(throttle);
    ASSERT_EQ(text.status, 0) << text.err;
    // The electric power row is still printed; only the rate rows are dropped.
    EXPECT_NE(text.out.find("Potência Elétrica (kW)"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("Consumo Específico"), std::string::npos) << text.out;
    // Upper-case INF is what the check looks for.
    EXPECT_EQ(text.out.find("INF"), std::string::npos) << text.out;
    const CliOutcome json = RunCli(With(throttle, {"--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    // The power prints as 0, while both rates are json null rather than a number.
    EXPECT_EQ(JsonValue(json.out, "electric_power_kW"), "0");
    EXPECT_EQ(JsonValue(json.out, "steam_rate_kg_kWh"), "null");
    EXPECT_EQ(JsonValue(json.out, "heat_rate_kJ_kWh"), "null");

    // The csv is handed to RunCli along with the batch command. Both rows leave power_kW empty:
    // the first is a throttle and the second a forward case at 0.8.
    const CliOutcome batch = RunCli({"batch"}, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,eta_generator\n"
                                               "40,400,4,0,10,,0.97\n"
                                               "40,400,4,0.8,10,,0.97\n");
    ASSERT_EQ(batch.status, 0) << batch.err;
    // The output is a header line followed by one line per input row, in input order.
    const std::vector<std::string> lines = Split(batch.out, '\n');
    ASSERT_GE(lines.size(), 3u);
    const std::vector<std::string> header = Split(lines[0], ',');
    const std::vector<std::string> throttled = Split(lines[1], ',');
    const std::vector<std::string> forward = Split(lines[2], ',');
    for (const char* column : {"turbine_steam_rate_kg_kWh", "turbine_heat_rate_kJ_kWh"}) {
        // A missing column makes the index equal to header.size(). The ASSERT_LT below then stops
        // the check, as long as the row has no more cells than the header.
        const auto at = static_cast<std::size_t>(std::ranges::find(header, column) - header.begin());
        ASSERT_LT(at, throttled.size()) << column;
        // The throttle's rate cell is empty, and the forward row's cell in the same column is
        // filled.
        EXPECT_EQ(throttled[at], "") << column;
        EXPECT_NE(forward[at], "") << column;
    }
}

// An hour's plant readings per row: the efficiency of each from its T2, as
// turbine --t2 gives it; a row with efis and a reading fails alone.
TEST(CliBatch, SolvesTheEfficiencyOfEachRowWithAReading)
{
    // Row 1 gives only t2, so its efficiency is solved. Row 2 gives both efis and t2 and must
    // fail. Row 3 gives only efis, with t2 left empty, and is a forward case.
    const CliOutcome batch = RunCli({"batch", "--lang", "pt"},
                                    "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,t2_C\n"
                                    "40,400,4,,10,,210\n"
                                    "40,400,4,0.8,10,,210\n"
                                    "40,400,4,0.8,10,,\n");
    // Exit status 1 reports that one row failed, while the other rows are still written.
    EXPECT_EQ(batch.status, 1);
    const std::vector<std::string> lines = Split(batch.out, '\n');
    ASSERT_GE(lines.size(), 4u);
    const std::vector<std::string> header = Split(lines[0], ',');
    // The input columns are echoed first, in their order, so t2_C stays seventh.
    EXPECT_EQ(header[6], "t2_C");
    // turbine_efis is the next-to-last column, ahead of one final column.
    EXPECT_EQ(header[header.size() - 2], "turbine_efis");
    // The same reading as a single command gives the reference efficiency text for row 1.
    const CliOutcome single = RunCli({"turbine", "--p1", "40", "--t1", "400", "--p2", "4", "--t2", "210", "--flow", "10", "--format", "json"});
    const std::vector<std::string> first = Split(lines[1], ',');
    EXPECT_EQ(first.back(), JsonValue(single.out, "efis"));  // the error empty
    // The refusal of efis together with a reading appears in that row's own line, in the batch's
    // language.
    EXPECT_NE(lines[2].find("preencha efis ou uma leitura da saída (t2, h2 ou x2), não ambos"), std::string::npos);
    const std::vector<std::string> third = Split(lines[3], ',');
    // A forward row echoes the efficiency it was given.
    EXPECT_EQ(third.back(), "0.8");
}

}  // namespace
