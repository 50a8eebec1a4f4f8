// quorix-cli with gauge pressures (barg, kPag, psig) over the standard or a
// given atmosphere (--p-atm): the same case as in absolute pressures, from
// the turbine command and from a batch's header, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cliprocess.h"

namespace {

constexpr double kPascalPerPsi = 6894.757293168361;

// The condensing case in bar: 80 bar, 500 °C to 0.1 bar.
const Args kBarCase = {"turbine", "--t1", "500", "--efis", "0.85", "--flow", "10", "--format", "csv"};

struct CsvTable {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;
};

// The fields of a line, the empty last one (the error column) included.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

CsvTable ReadCsv(const std::string& text)
{
    std::vector<std::string> lines = Split(text, '\n');
    CsvTable table;
    if (lines.empty())
        return table;
    table.names = Fields(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty())
            table.rows.push_back(Fields(lines[i]));
    return table;
}

// A pressure column's unit, as its name ends ("outlet_p_barg": barg); empty for other columns.
std::string PressureUnit(const std::string& name)
{
    if (!name.starts_with("p1_") && !name.starts_with("p2_") && name.find("_p_") == std::string::npos)
        return "";
    for (const std::string unit : {"barg", "kPag", "psig", "bar"})
        if (name.ends_with("_" + unit))
            return unit;
    return "";
}

// bar absolute in a gauge unit over `atmosphere` (bar), by hand.
double Gauge(double bar, const std::string& unit, double atmosphere)
{
    if (unit == "kPag")
        return (bar - atmosphere) * 100.0;
    if (unit == "psig")
        return (bar - atmosphere) * 1e5 / kPascalPerPsi;
    return bar - atmosphere;
}

// Every column of `gauge` from `first` on against the same column of `bar`:
// a pressure as the absolute one less the atmosphere, any other figure the
// same, the names the same but for the pressures' units.
void ExpectGaugeOf(const CsvTable& gauge, const CsvTable& bar, const std::string& unit, double atmosphere,
                   std::size_t first = 0)
{
    ASSERT_EQ(gauge.names.size(), bar.names.size());
    ASSERT_EQ(gauge.rows.size(), bar.rows.size());
    for (std::size_t row = 0; row < bar.rows.size(); ++row) {
        ASSERT_EQ(bar.rows[row].size(), bar.names.size());
        ASSERT_EQ(gauge.rows[row].size(), bar.names.size());
    }
    for (std::size_t column = first; column < bar.names.size(); ++column) {
        const std::string& name = gauge.names[column];
        const bool pressure = !PressureUnit(bar.names[column]).empty();
        EXPECT_EQ(PressureUnit(name), pressure ? unit : "") << name;
        for (std::size_t row = 0; row < bar.rows.size(); ++row) {
            const std::string& expectedText = bar.rows[row][column];
            if (expectedText.empty() || name == "error") {
                EXPECT_EQ(gauge.rows[row][column], expectedText) << name;
                continue;
            }
            double expected = std::stod(expectedText);
            if (pressure)
                expected = Gauge(expected, unit, atmosphere);
            const double scale = pressure ? std::abs(Gauge(100.0, unit, 0.0)) : std::abs(expected);
            EXPECT_NEAR(std::stod(gauge.rows[row][column]), expected, 1e-12 * scale + 1e-300) << name << " row " << row;
        }
    }
}

TEST(CliGauge, ATurbineInGaugePressuresIsTheAbsoluteCase)
{
    // 80 and 0.1 bar in each gauge unit, over the standard atmosphere and over
    // another, given in the unit's absolute counterpart.
    struct Case {
        const char* name;
        Args units;         // --unit and --p-atm
        std::string unit;   // of the pressures
        double atmosphere;  // bar
        std::string p1, p2;
    } cases[] = {
        {"barg", {"--unit", "p=barg"}, "barg", 1.01325, "78.98675", "-0.91325"},
        {"kPag", {"--unit", "p=kPag"}, "kPag", 1.01325, "7898.675", "-91.325"},
        {"psig", {"--unit", "p=psig"}, "psig", 1.01325, "1145.6059530661603", "-13.245571398211357"},
        {"barg over 0.9 bar", {"--unit", "p=barg", "--p-atm", "0.9"}, "barg", 0.9, "79.1", "-0.8"},
        {"kPag over 90 kPa", {"--unit", "p=kPag", "--p-atm", "90"}, "kPag", 0.9, "7910", "-80"},
        {"psig over 13 psia", {"--p-atm=13", "--unit", "p=psig"}, "psig", 13 * kPascalPerPsi / 1e5,
         "1147.3019018416737", "-11.549622622697907"},
    };
    const CliOutcome bar = RunCli(With(kBarCase, {"--p1", "80", "--p2", "0.1"}));
    ASSERT_EQ(bar.status, 0) << bar.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliOutcome gauge = RunCli(With(With(kBarCase, {"--p1", c.p1, "--p2", c.p2}), c.units));
        ASSERT_EQ(gauge.status, 0) << gauge.err;
        ExpectGaugeOf(ReadCsv(gauge.out), ReadCsv(bar.out), c.unit, c.atmosphere);
    }
}

// A batch whose header names p1_barg reads its rows over the atmosphere and
// writes its results in barg, each figure that of the batch in bar.
TEST(CliGauge, ABatchInGaugePressuresIsTheBatchInBar)
{
    const CliOutcome bar =
        RunCli({"batch"}, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n80,500,0.1,0.85,10,\n80,480,4,0.8,,5000\n");
    ASSERT_EQ(bar.status, 0) << bar.err;
    struct Case {
        const char* name;
        Args options;
        std::string input;
        std::string unit;
        double atmosphere;
    } cases[] = {
        {"barg", {},
         "p1_barg,t1_C,p2_barg,efis,flow_kg_s,power_kW\n"
         "78.98675,500,-0.91325,0.85,10,\n78.98675,480,2.98675,0.8,,5000\n",
         "barg", 1.01325},
        {"barg over 0.95 bar", {"--p-atm", "0.95"},
         "p1_barg,t1_C,p2_barg,efis,flow_kg_s,power_kW\n79.05,500,-0.85,0.85,10,\n79.05,480,3.05,0.8,,5000\n", "barg",
         0.95},
        // Without --unit, --p-atm is in bar whatever the header's gauge unit.
        {"psig over 0.95 bar", {"--p-atm", "0.95"},
         "p1_psig,t1_C,p2_psig,efis,flow_kg_s,power_kW\n"
         "1146.523316757304,500,-12.328207707067785,0.85,10,\n"
         "1146.523316757304,480,44.23651000771381,0.8,,5000\n",
         "psig", 0.95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliOutcome gauge = RunCli(With({"batch"}, c.options), c.input);
        ASSERT_EQ(gauge.status, 0) << gauge.err;
        ExpectGaugeOf(ReadCsv(gauge.out), ReadCsv(bar.out), c.unit, c.atmosphere);
    }
    // Results asked in barg from a batch in bar: a condenser's outlet below the atmosphere is negative.
    const CliOutcome asked = RunCli({"batch", "--unit", "p=barg"}, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n"
                                                                   "80,500,0.1,0.85,10,\n80,480,4,0.8,,5000\n");
    ASSERT_EQ(asked.status, 0) << asked.err;
    // The inputs stay as given, in bar; the results are the bar batch's in barg.
    const CsvTable table = ReadCsv(asked.out);
    EXPECT_EQ(table.names[0], "p1_bar");
    constexpr std::size_t kFirstResult = 6;
    ExpectGaugeOf(table, ReadCsv(bar.out), "barg", 1.01325, kFirstResult);
}

// An absolute pressure below the range is refused as in absolute units, the
// message naming the absolute range and the atmosphere; --p-atm takes a
// pressure above zero.
TEST(CliGauge, Refusals)
{
    const Args kCase = {"turbine", "--p1", "40", "--t1", "400", "--efis", "0.85", "--flow", "1"};
    struct Case {
        Args args;
        std::string input;
        int status;
        std::string message;
    } cases[] = {
        {With(kCase, {"--p2", "-1.01", "--unit", "p=barg"}), "", 1,
         "Pressão fora da faixa válida: 0.006109 a 190 bar absolutos (pressão atmosférica 1.01325 bar)"},
        {With(kCase, {"--p2", "-1.01", "--unit", "p=barg", "--lang", "en"}), "", 1,
         "Pressure outside the valid range: 0.006109 to 190 bar absolute (atmospheric pressure 1.01325 bar)"},
        {With(kCase, {"--p2", "-13.95", "--units", "us", "--unit", "p=psig", "--p-atm", "14"}), "", 1,
         "Pressão fora da faixa válida: 0.088604 a 2755.7 psia absolutos (pressão atmosférica 14 psia)"},
        {With(kCase, {"--p2", "-101", "--unit", "p=kPag"}), "", 1,
         "Pressão fora da faixa válida: 0.6109 a 19000 kPa absolutos (pressão atmosférica 101.325 kPa)"},
        {{"state", "--p", "-1.01", "--x", "1", "--unit", "p=barg", "--p-atm", "1"}, "", 1,
         "Pressão fora da faixa válida: 0.006109 a 190 bar absolutos (pressão atmosférica 1 bar)"},
        {With(kCase, {"--p2", "1", "--p-atm", "0"}), "", 2,
         "--p-atm takes the atmospheric pressure in bar, a number above 0 (not '0')"},
        {With(kCase, {"--p2", "1", "--unit", "p=psig", "--p-atm", "-14.7"}), "", 2,
         "--p-atm takes the atmospheric pressure in psia, a number above 0 (not '-14.7')"},
        {With(kCase, {"--p2", "1", "--units", "si", "--p-atm", "nan"}), "", 1,
         "'nan' is not a valid floating point value"},
        {With(kCase, {"--p2", "1", "--p-atm", "1e999"}), "", 1, "Floating point overflow"},
        {With(kCase, {"--p2", "1", "--p-atm", "1 bar"}), "", 1, "'1 bar' is not a valid floating point value"},
        {{"batch", "--p-atm", "-1"}, "p1_barg,t1_C,p2_barg,efis,flow_kg_s,power_kW\n40,400,1,0.85,1,\n", 2,
         "--p-atm takes the atmospheric pressure in bar, a number above 0 (not '-1')"},
    };
    for (const Case& c : cases) {
        const CliOutcome outcome = RunCli(c.args, c.input);
        EXPECT_EQ(outcome.status, c.status) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
    // In a batch, the row's error cell.
    const CliOutcome batch = RunCli({"batch"}, "p1_barg,t1_C,p2_barg,efis,flow_kg_s,power_kW\n40,400,-1.01,0.85,1,\n");
    EXPECT_EQ(batch.status, 1);
    EXPECT_TRUE(batch.out.ends_with(
        ",Pressão fora da faixa válida: 0.006109 a 190 bar absolutos (pressão atmosférica 1.01325 bar)\n"))
        << batch.out;
}

// Water boils at about 100 °C at 0 barg, and at less where the atmosphere is thinner.
TEST(CliGauge, SaturationAtTheAtmosphere)
{
    struct Case {
        Args atmosphere;
        double tSaturation;  // °C, from the steam tables
    } cases[] = {
        {{}, 99.98},
        {{"--p-atm", "0.7"}, 89.95},
    };
    for (const Case& c : cases) {
        const CliOutcome state =
            RunCli(With({"state", "--p", "0", "--x", "1", "--unit", "p=barg", "--format", "csv"}, c.atmosphere));
        ASSERT_EQ(state.status, 0) << state.err;
        const CsvTable table = ReadCsv(state.out);
        ASSERT_EQ(table.names[1], "t_C");
        EXPECT_NEAR(std::stod(table.rows[0][0]), 0.0, 1e-12);
        EXPECT_NEAR(std::stod(table.rows[0][1]), c.tSaturation, 0.05);
    }
}

}  // namespace
