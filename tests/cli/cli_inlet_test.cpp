// quorix-cli with the inlet given by its enthalpy or quality (turbine --h1,
// --x1; the batch's h1 and x1 columns), and IF97's own inlet range.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cliprocess.h"

namespace {

// Each row of a csv output by its header's names: no quoted field but the
// last, the error, whose quotes are taken off.
std::vector<std::map<std::string, std::string>> Rows(const std::string& csv)
{
    const std::vector<std::string> lines = Split(csv, '\n');
    const std::vector<std::string> names = Split(lines.at(0), ',');
    std::vector<std::map<std::string, std::string>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        std::map<std::string, std::string>& row = rows.emplace_back();
        std::size_t start = 0;
        for (std::size_t k = 0; k + 1 < names.size(); ++k) {
            const std::size_t comma = lines[i].find(',', start);
            row[names[k]] = lines[i].substr(start, comma - start);
            start = comma + 1;
        }
        std::string error = lines[i].substr(start);
        if (error.size() >= 2 && error.front() == '"')
            error = error.substr(1, error.size() - 2);
        row[names.back()] = error;
    }
    return rows;
}

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

const Args kTurbine = {"turbine", "--p1", "80", "--p2", "0.07", "--efis", "0.85", "--flow", "1", "--format", "csv"};

TEST(CliInlet, EnthalpyOrQualityInsteadOfTheTemperature)
{
    const CliOutcome byT = RunCli(With(kTurbine, {"--t1", "480"}));
    ASSERT_EQ(byT.status, 0) << byT.err;
    const auto t = Rows(byT.out).at(0);
    const CliOutcome byH = RunCli(With(kTurbine, {"--h1", t.at("inlet_h_kJ_kg")}));
    ASSERT_EQ(byH.status, 0) << byH.err;
    const auto h = Rows(byH.out).at(0);
    // The input echoed in its column, t1's left empty.
    EXPECT_EQ(h.at("h1_kJ_kg"), t.at("inlet_h_kJ_kg"));
    EXPECT_EQ(h.at("t1_C"), "");
    EXPECT_EQ(t.count("h1_kJ_kg"), 0u);
    EXPECT_NEAR(Number(h.at("inlet_t_C")), 480, 1e-6);
    EXPECT_NEAR(Number(h.at("turbine_power_kW")), Number(t.at("turbine_power_kW")), 1e-6);

    const CliOutcome byX = RunCli({"turbine", "--p1", "5", "--x1", "0.9", "--p2", "0.07", "--efis", "0.85", "--flow",
                                   "1", "--format", "csv"});
    ASSERT_EQ(byX.status, 0) << byX.err;
    EXPECT_EQ(Rows(byX.out).at(0).at("inlet_x"), "0.9");
    EXPECT_EQ(Rows(byX.out).at(0).at("inlet_region"), "2");  // a wet mixture
}

TEST(CliInlet, ExactlyOneInletProperty)
{
    for (const Args& inlet : {Args{}, Args{"--t1", "480", "--h1", "3000"}, Args{"--h1", "3000", "--x1", "1"}}) {
        const CliOutcome run = RunCli(With(kTurbine, inlet));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "quorix-cli: give exactly one of --t1, --h1 and --x1 (see quorix-cli --help)\n");
        EXPECT_EQ(run.out, "");
    }
}

// A performance test's inlet reading is the property given: its
// uncertainty is --u-h1 with --h1 (a contribution named h1), and --u-t1
// then names a reading that the test does not take.
TEST(CliInlet, InletUncertaintyIsTheInletReadings)
{
    const Args test = {"turbine", "--p1", "40", "--h1", "3213.5", "--p2", "4", "--t2", "210", "--format", "json"};
    const CliOutcome byH = RunCli(With(test, {"--u-h1", "3"}));
    ASSERT_EQ(byH.status, 0) << byH.err;
    EXPECT_NE(byH.out.find("\"contributions\":{\"h1\":"), std::string::npos) << byH.out;
    const CliOutcome byT = RunCli(With(test, {"--u-t1", "1"}));
    EXPECT_EQ(byT.status, 2);
    EXPECT_NE(byT.err.find("--u-t1 is the uncertainty of a reading that this test does not take"), std::string::npos)
        << byT.err;
}

// A batch may add h1 and x1 columns (t1 then optional); each row gives exactly one.
TEST(CliInlet, BatchColumns)
{
    const std::string input = "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,h1_kJ_kg,x1\n"
                              "80,480,0.07,0.85,1,,,\n"
                              "80,,0.07,0.85,1,,3348.346790299859,\n"
                              "5,,0.07,0.85,1,,,0.9\n"
                              "80,,0.07,0.85,1,,,\n"
                              "80,480,0.07,0.85,1,,3348,\n"
                              "5,,0.07,0.85,1,,,1.5\n";
    const CliOutcome run = RunCli({"batch"}, input);
    EXPECT_EQ(run.status, 1);
    const std::string header = Split(run.out, '\n').at(0);
    EXPECT_EQ(header.substr(0, 60), "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,h1_kJ_kg,x1,inlet");
    const auto rows = Rows(run.out);
    ASSERT_EQ(rows.size(), 6u);
    const std::string notOne = "preencha exatamente um de t1_C, h1_kJ_kg e x1";
    const char* const errors[] = {"", "", "", notOne.c_str(), notOne.c_str(), "Título fora da faixa de 0 a 1: 1.5"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].at("error"), errors[i]) << i;
    EXPECT_NEAR(Number(rows[1].at("inlet_t_C")), 480, 1e-6);
    EXPECT_EQ(rows[2].at("inlet_x"), "0.9");

    // Without t1, in the units its header names.
    const CliOutcome us = RunCli({"batch"}, "x1,p1_psia,p2_psia,efis,flow_lb_h,power_hp\n0.9,100,1,0.85,3600,\n");
    ASSERT_EQ(us.status, 0) << us.out;
    const auto row = Rows(us.out).at(0);
    EXPECT_EQ(row.at("x1"), "0.9");
    EXPECT_EQ(row.at("t1_F"), "");  // the results in the inputs' preset
    EXPECT_NEAR(Number(row.at("inlet_x")), 0.9, 1e-12);
    EXPECT_EQ(row.count("inlet_h_Btu_lb"), 1u);

    // A header without any of t1, h1 and x1 is still refused.
    EXPECT_EQ(RunCli({"batch"}, "p1_bar,p2_bar,efis,flow_kg_s,power_kW\n80,0.07,0.85,1,\n").status, 2);
}

// IF97 calculates an inlet above 190 bar as given; the 1969 formulation at 190 bar.
TEST(CliInlet, If97OwnInletRange)
{
    const Args supercritical = {"turbine", "--p1", "250", "--t1", "600", "--p2", "0.05", "--efis", "0.9",
                                "--flow", "1", "--format", "csv", "--formulation"};
    const CliOutcome if97 = RunCli(With(supercritical, {"if97"}));
    ASSERT_EQ(if97.status, 0) << if97.err;
    EXPECT_EQ(Rows(if97.out).at(0).at("inlet_p_bar"), "250");
    EXPECT_EQ(Rows(if97.out).at(0).at("inlet_x"), "nan");
    const CliOutcome kkh1969 = RunCli(With(supercritical, {"1969"}));
    ASSERT_EQ(kkh1969.status, 0) << kkh1969.err;
    EXPECT_NEAR(Number(Rows(kkh1969.out).at(0).at("inlet_p_bar")), 190, 1e-9);
    const CliOutcome outside = RunCli({"turbine", "--p1", "600", "--t1", "900", "--p2", "0.05", "--efis", "0.9",
                                       "--flow", "1", "--formulation", "if97"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_EQ(outside.err.rfind("quorix-cli: Estado fora da validade da IAPWS-IF97", 0), 0u) << outside.err;
}

}  // namespace
