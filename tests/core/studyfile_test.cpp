// Saved studies on disk: written whole or not at all, read back, and the
// system's reason when a file cannot be read or written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/output/studyfile.h"

namespace quorix {
namespace {

namespace fs = std::filesystem;

class StudyFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(testing::TempDir()) / ("quorix-study-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        cases_.push_back(PressStudyCase({"80", "480", "0.07", "0.85", "1", ""}, Formulation::Kkh1969, '.'));
        cases_.push_back(PressStudyCase({"80", "480", "90", "0.85", "1", ""}, Formulation::If97, '.'));
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path dir_;
    std::vector<StudyCase> cases_;
};

TEST_F(StudyFileTest, WrittenAndReadBack)
{
    const std::string path = Path("study.csv");
    WriteStudyFile(path, cases_);
    EXPECT_EQ(Read(path), StudyCsv(cases_));
    EXPECT_EQ(Files(), std::vector<std::string>{"study.csv"});  // nothing left beside it
    const StudyRows rows = ReadStudyFile(path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].inputs, (StudyInputTexts{"80", "480", "0.07", "0.85", "1", ""}));
    EXPECT_EQ(rows[0].formulation, Formulation::Kkh1969);
    EXPECT_EQ(rows[1].inputs, (StudyInputTexts{"80", "480", "90", "0.85", "1", ""}));
    EXPECT_EQ(rows[1].formulation, Formulation::If97);
}

// A study row's formulation cell, in any case and with spaces around it,
// names its formulation; any other value fails the row, naming it.
TEST(StudyFormulation, EachRowNamesItsOwn)
{
    struct Case {
        const char* cell;
        Formulation formulation;
        std::string error;
    } cases[] = {
        {"1969", Formulation::Kkh1969, ""},
        {"IF97", Formulation::If97, ""},
        {"if97", Formulation::If97, ""},
        {" IF97 ", Formulation::If97, ""},
        {"", Formulation::Kkh1969, ""},
        {"IF-97", Formulation::Kkh1969, "formulação desconhecida 'IF-97' (1969 ou IF97)"},
        {"iapws", Formulation::Kkh1969, "formulação desconhecida 'iapws' (1969 ou IF97)"},
        {"NaN", Formulation::Kkh1969, "formulação desconhecida 'NaN' (1969 ou IF97)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        std::istringstream file(std::string("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,formulation\n"
                                            "80,480,0.07,0.85,1,,\"") + c.cell + "\"\n");
        const StudyRows rows = ReadStudy(file);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].formulationCell, c.cell);
        const StudyCase study = PressStudyCase(rows[0].inputs, rows[0].formulation, ',', {}, rows[0].formulationCell);
        EXPECT_EQ(study.formulation, c.formulation);
        EXPECT_EQ(study.error, c.error);
        EXPECT_EQ(study.failure ? study.failure->fileError : "", c.error);
        EXPECT_EQ(study.outcome.has_value(), c.error.empty());
        if (study.outcome) {
            EXPECT_EQ(study.outcome->result.formulation, c.formulation);
        }
    }
}

// The cases of a study file, pressed as the window opens them.
std::vector<StudyCase> Pressed(const StudyRows& rows)
{
    std::vector<StudyCase> cases;
    for (const StudyRow& row : rows)
        cases.push_back(PressStudyCase(row.inputs, row.formulation, '.', {}, row.formulationCell, row.columns));
    return cases;
}

// A failed row's formulation cell is written back: a cell that named no
// formulation as given (in IF97's columns, so that it fails again), a name
// as its formulation's; saved again, the same bytes.
TEST(StudyFormulation, AFailedRowWritesItsCellBack)
{
    const struct {
        const char* cell;     // as the file holds the second row's, whose p2 is above p1
        const char* written;  // as the saved study holds it; nothing without the column
    } cases[] = {
        {"IF-97", "IF-97"},
        {"iapws", "iapws"},
        {"NaN", "NaN"},
        {"\"If 97, new\"", "\"If 97, new\""},
        {"\"say \"\"97\"\"\"", "\"say \"\"97\"\"\""},
        {" if97 ", "IF97"},
        {"", nullptr},
        {"1969", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        std::istringstream file(std::string("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,formulation\n"
                                            "80,480,0.07,0.85,1,,1969\n"
                                            "80,480,90,0.85,1,,") + c.cell + "\n");
        const std::vector<StudyCase> opened = Pressed(ReadStudy(file));
        ASSERT_EQ(opened.size(), 2u);
        ASSERT_TRUE(opened[0].outcome);
        ASSERT_FALSE(opened[1].outcome);
        const std::string saved = StudyCsv(opened);
        const std::string header = saved.substr(0, saved.find('\n'));
        const std::string row = saved.substr(saved.rfind('\n', saved.size() - 2) + 1);
        if (c.written) {
            EXPECT_TRUE(header.ends_with(",formulation,error")) << header;
            EXPECT_NE(row.find(std::string(",") + c.written + ","), std::string::npos) << row;
        } else {
            EXPECT_TRUE(header.ends_with(",turbine_second_law_efficiency,error")) << header;
        }
        std::istringstream again(saved);
        const std::vector<StudyCase> reopened = Pressed(ReadStudy(again));
        ASSERT_EQ(reopened.size(), 2u);
        EXPECT_EQ(reopened[1].error, opened[1].error);
        EXPECT_EQ(StudyCsv(reopened), saved);
    }
}

// A case as a dialog shows it: 40 bar to 0.1 bar, 12 kg/s, its inlet by
// the property given.
StudyCase Shown(InletGiven inlet, double value, Formulation formulation)
{
    TurbineInputs inputs;
    inputs.formulation = formulation;
    inputs.p1 = 40;
    inputs.inlet = inlet;
    InletInput(inputs) = value;
    inputs.p2 = 0.1;
    inputs.efis = 0.85;
    inputs.mvap = 12;
    StudyCase study;
    study.formulation = formulation;
    study.outcome = RunTurbine(inputs);
    return study;
}

// Inlets by T1, h1 (wet) and x1 saved in the columns given, h1 and x1 only
// when a case needs them; opened, the same cases with the same results, and
// saved again the same bytes.
TEST(StudyInlet, SavedAsGivenAndReopened)
{
    const StudyCase byT1 = Shown(InletGiven::Temperature, 480, Formulation::Kkh1969);
    const StudyCase byH1 = Shown(InletGiven::Enthalpy, 2650, Formulation::If97);
    const StudyCase byX1 = Shown(InletGiven::Quality, 0.97, Formulation::Kkh1969);
    const struct {
        const char* name;
        std::vector<StudyCase> cases;
        const char* inputs;  // the header's input columns
        const char* row;     // the last row's inputs
    } studies[] = {
        {"t1", {byT1}, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,inlet_", "40,480,0.1,0.85,12,,"},
        {"h1", {byT1, byH1}, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,h1_kJ_kg,inlet_", "40,,0.1,0.85,12,,2650,"},
        {"x1", {byX1}, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,x1,inlet_", "40,,0.1,0.85,12,,0.97,"},
        {"all", {byX1, byH1, byT1}, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,h1_kJ_kg,x1,inlet_",
         "40,480,0.1,0.85,12,,,,"},
    };
    for (const auto& study : studies) {
        SCOPED_TRACE(study.name);
        const std::string saved = StudyCsv(study.cases);
        EXPECT_TRUE(saved.starts_with(study.inputs)) << saved;
        EXPECT_NE(saved.find(std::string("\n") + study.row), std::string::npos) << saved;
        std::istringstream file(saved);
        const std::vector<StudyCase> opened = Pressed(ReadStudy(file));
        ASSERT_EQ(opened.size(), study.cases.size());
        for (std::size_t i = 0; i < opened.size(); ++i) {
            ASSERT_TRUE(opened[i].outcome);
            const TurbineRun& was = *study.cases[i].outcome;
            EXPECT_EQ(opened[i].outcome->inputs.inlet, was.inputs.inlet);
            EXPECT_EQ(InletInput(opened[i].outcome->inputs), InletInput(was.inputs));
            EXPECT_EQ(opened[i].outcome->result.Estado1.x(), was.result.Estado1.x());
            EXPECT_EQ(opened[i].outcome->result.W, was.result.W);
        }
        EXPECT_EQ(StudyCsv(opened), saved);
    }
}

// In other units the inlet's columns are named in them, and read back in them.
TEST(StudyInlet, InOtherUnits)
{
    const UnitSystem us = *UnitPresetNamed("us");
    const std::vector<StudyCase> cases = {Shown(InletGiven::Enthalpy, 2650, Formulation::Kkh1969),
                                          Shown(InletGiven::Quality, 0.97, Formulation::Kkh1969)};
    const std::string saved = StudyCsv(cases, us);
    EXPECT_TRUE(saved.starts_with("p1_psia,t1_F,p2_psia,efis,flow_lb_h,power_hp,h1_Btu_lb,x1,")) << saved;
    std::istringstream file(saved);
    const StudyRows rows = ReadStudy(file);
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StudyCase opened = PressStudyCase(rows[i].inputs, rows[i].formulation, '.', us, {}, rows[i].columns);
        ASSERT_TRUE(opened.outcome);
        EXPECT_EQ(opened.outcome->inputs.inlet, cases[i].outcome->inputs.inlet);
        EXPECT_NEAR(InletInput(opened.outcome->inputs), InletInput(cases[i].outcome->inputs), 1e-12 * 2650);
    }
}

// A row of a file with h1 that gives no inlet fails as the batch fails it,
// and is written back with the column, so that it fails so again.
TEST(StudyInlet, AFailedRowKeepsTheInletColumns)
{
    std::istringstream file("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,h1_kJ_kg\n"
                            "40,,0.1,0.85,12,,\n"
                            "40,480,0.1,0.85,12,,3000\n");
    const std::vector<StudyCase> opened = Pressed(ReadStudy(file));
    ASSERT_EQ(opened.size(), 2u);
    for (const StudyCase& failed : opened) {
        ASSERT_TRUE(failed.failure);
        EXPECT_EQ(failed.failure->fileError, "preencha exatamente um de t1_C, h1_kJ_kg e x1");
    }
    const std::string saved = StudyCsv(opened);
    EXPECT_TRUE(saved.starts_with("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,h1_kJ_kg,inlet_")) << saved;
    std::istringstream again(saved);
    EXPECT_EQ(StudyCsv(Pressed(ReadStudy(again))), saved);
}

// Over an old study: replaced whole, its permissions kept; through a link,
// the file it points to.
TEST_F(StudyFileTest, AnOldStudyReplacedWhole)
{
    const std::string path = Path("old.csv");
    Write(path, "the old study\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    fs::create_symlink(path, Path("link.csv"));
    WriteStudyFile(Path("link.csv"), cases_);
    EXPECT_EQ(Read(path), StudyCsv(cases_));
    EXPECT_TRUE(fs::is_symlink(Path("link.csv")));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(Files(), (std::vector<std::string>{"link.csv", "old.csv"}));
}

TEST_F(StudyFileTest, FailuresNameTheReasonAndLeaveNoFile)
{
    fs::create_directory(Path("folder"));
    Write(Path("old.csv"), "the old study\n");
    const struct {
        const char* name;
        std::string path;
        bool write;
        std::string reason;
    } cases[] = {
        {"write into no folder", Path("no/such.csv"), true, "No such file or directory"},
        {"write over a folder", Path("folder"), true, "Is a directory"},
        {"read no file", Path("missing.csv"), false, "No such file or directory"},
        {"read a folder", Path("folder"), false, "Is a directory"},
    };
    for (const auto& c : cases) {
        std::string reason;
        try {
            if (c.write)
                WriteStudyFile(c.path, cases_);
            else
                ReadStudyFile(c.path);
        } catch (const StudyError& e) {
            reason = e.what();
        }
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder", "old.csv"}));
    EXPECT_TRUE(fs::is_empty(Path("folder")));
    EXPECT_EQ(Read(Path("old.csv")), "the old study\n");
}

}  // namespace
}  // namespace quorix
