// quorix-cli turbine --report FILE.pdf: the case's report, read back with
// poppler's pdftotext and pdfinfo; --format report, its text; expansion's report.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "cliprocess.h"

namespace {

// The same reference case as the plot tests, so the report's figures can be compared with the
// plain output.
const Args kReference = {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.07", "--efis", "0.85",
                         "--flow", "1"};

// A command's standard output.
std::string Output(const std::string& command)
{
    // The command runs through the shell, and only its stdout is read. The text is read in
    // 4096-byte chunks until fread returns 0. A popen failure gives an empty string, and the exit
    // status is not checked.
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    pclose(pipe);
    return text;
}

class CliReport : public HeadlessCliTest {};

// Every figure of the report's text (--format report: the three states,
// the inputs and the turbine's results, written for people) is in the PDF,
// written the same way, on one A4 page.
TEST_F(CliReport, HoldsEveryFigureOfTheTextReport)
{
    // The plain stdout, which --report must leave unchanged.
    const CliOutcome plain = RunCli(kReference);
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The text form of the report supplies the figures that the PDF must also contain.
    const CliOutcome reportText = RunCli(With(kReference, {"--format", "report"}));
    ASSERT_EQ(reportText.status, 0) << reportText.err;
    const std::string path = Path("report.pdf");
    std::remove(path.c_str());
    const CliOutcome run = RunCli(With(kReference, {"--report", path}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, plain.out);

    // rfind from position 0 tests only the start, so the file must begin with %PDF-.
    ASSERT_EQ(ReadFile(path).rfind("%PDF-", 0), 0u);
    // pdfinfo must report exactly one page and an A4 page size.
    const std::string info = Output("pdfinfo '" + path + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

    // -layout keeps table columns on one line, and "-" sends the text to stdout.
    const std::string text = Output("pdftotext -layout '" + path + "' -");
    // Only numbers with a decimal point count; integers are skipped, and a minus sign is kept.
    const std::regex number("-?[0-9]+\\.[0-9]+");
    int figures = 0;
    for (auto it = std::sregex_iterator(reportText.out.begin(), reportText.out.end(), number);
         it != std::sregex_iterator(); ++it, ++figures)
        EXPECT_NE(text.find(it->str()), std::string::npos) << it->str();
    // At least 34 figures (three states of eight, plus ten), so a text report that lost rows
    // cannot pass with few checks.
    EXPECT_GE(figures, 3 * 8 + 10);
    // Sample labels and values from the default Portuguese report. "1/1" is the page footer.
    for (const char* words : {"Relatório da turbina", "Formulação", "1969", "Mistura úmida", "Estado 2s",
                              "(Saída Isentrópica)", "Entalpia (kJ/kg)", "80.00", "480.0", "3348.3", "6.6585",
                              "0.040338", "0.8702", "1088.7", "85.00", "1/1"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
}

// The user's title and notes head the report and name the file; the paper
// is A4 unless asked or under a US locale.
TEST_F(CliReport, TitleNotesMetadataAndPaper)
{
    // The title contains an em dash, which must survive into the metadata and the text.
    const std::string path = Path("titled.pdf");
    std::remove(path.c_str());
    const CliOutcome run = RunCli(With(kReference, {"--report", path, "--title", "Unidade 3 — turbina AP", "--notes",
                                                    "Ensaio de recepção", "--paper", "letter"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string info = Output("pdfinfo '" + path + "'");
    // pdfinfo pads the field name, so the whole padded line is matched.
    EXPECT_NE(info.find("Title:           Unidade 3 — turbina AP\n"), std::string::npos) << info;
    // The Creator is a name followed by a three-part version number.
    EXPECT_TRUE(std::regex_search(info, std::regex("Creator: +Quorix [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << info;
    EXPECT_NE(info.find("Subject:         Desempenho de uma turbina a vapor"), std::string::npos) << info;
    // --paper letter is followed even though the locale is not a US one.
    EXPECT_NE(info.find("(letter)"), std::string::npos) << info;
    const std::string text = Output("pdftotext -layout '" + path + "' -");
    // The page's text must start with the title.
    EXPECT_EQ(text.rfind("Unidade 3 — turbina AP", 0), 0u) << text;
    EXPECT_NE(text.find("Ensaio de recepção"), std::string::npos);

    // Under a US locale.
    const std::string us = Path("us.pdf");
    std::remove(us.c_str());
    // LC_ALL overrides LC_PAPER, so it is saved and unset while the US paper locale is set, and
    // restored afterwards if it was set.
    const char* all = std::getenv("LC_ALL");
    const std::string kept = all ? all : "";
    unsetenv("LC_ALL");
    setenv("LC_PAPER", "en_US.UTF-8", 1);
    const CliOutcome local = RunCli(With(kReference, {"--report", us}));
    // LC_PAPER is removed right after the run, so later runs see the environment they started
    // with.
    unsetenv("LC_PAPER");
    if (all)
        setenv("LC_ALL", kept.c_str(), 1);
    ASSERT_EQ(local.status, 0) << local.err;
    // Without --paper, the US locale alone gives letter paper.
    EXPECT_NE(Output("pdfinfo '" + us + "'").find("(letter)"), std::string::npos);
}

// Each kind of case adds its part: the electric figures, a performance
// test's readings and budget, a target's solution.
TEST_F(CliReport, EachKindOfCaseAddsItsPart)
{
    // The words must appear in both the PDF and the text report. pages is the PDF's expected page
    // count.
    struct Case {
        const char* name;
        Args args;
        std::vector<std::string> words;
        int pages;
    } cases[] = {
        {"electric",
         With(kReference, {"--eta-mechanical", "0.98", "--eta-generator", "0.97", "--lang", "en"}),
         {"Electric output", "98.00", "97.00", "Steam Rate (kg/kWh)"},  // pdftotext writes "fi" as its ligature
         1},
        {"performance test",
         {"turbine", "--p1", "40", "--t1", "400", "--p2", "4", "--t2", "210", "--flow", "1", "--u-p1", "0.2", "--u-t1",
          "1", "--u-p2", "0.05", "--u-t2", "1", "--lang", "en"},
         {"Performance test: readings", "40.00 ± 0.2000", "210.0 ± 1.0", "62.91 ± 0.63", "Standard uncertainty",
          "0.63", "Expanded uncertainty (k = 2)", "1.26", "Share of the variance (%)", "39.48"},
         2},
        {"target",
         {"turbine", "--p1", "80", "--p2", "0.07", "--efis", "0.85", "--flow", "1", "--solve", "t1", "--target",
          "x2=0.9", "--lang", "en"},
         {"Target", "t1 = 539.4 °C", "x2 = 0.9000"},
         1},
    };
    // Each kind of case writes the same file name, after any copy left by an earlier case has been
    // removed.
    for (const Case& c : cases) {
        const std::string path = Path("kind.pdf");
        std::remove(path.c_str());
        const CliOutcome run = RunCli(With(c.args, {"--report", path}));
        ASSERT_EQ(run.status, 0) << c.name << run.err;
        const std::string text = Output("pdftotext -layout '" + path + "' -");
        // The same arguments with --format report give the text that must hold the same words.
        const CliOutcome reportText = RunCli(With(c.args, {"--format", "report"}));
        ASSERT_EQ(reportText.status, 0) << c.name << reportText.err;
        for (const std::string& words : c.words) {
            EXPECT_NE(text.find(words), std::string::npos) << c.name << ": " << words;
            EXPECT_NE(reportText.out.find(words), std::string::npos) << c.name << ": " << words;
        }
        const std::string info = Output("pdfinfo '" + path + "'");
        // The page count is matched as a whole line, so 1 cannot match 12.
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +" + std::to_string(c.pages) + "\n")))
            << c.name << info;
        // The footer of the first page gives the total, as in 1/2.
        EXPECT_NE(text.find("1/" + std::to_string(c.pages)), std::string::npos) << c.name;
    }
}

// The report speaks the command's units and language, its diagram too.
TEST_F(CliReport, UnitsAndLanguage)
{
    // The reference case in psia, °F and lb/h.
    const Args us = {"turbine", "--p1", "1160.3019018416737", "--t1", "896", "--p2", "1.0152641641114646",
                     "--efis", "0.85", "--flow", "7936.641438655593", "--units", "us"};
    // A case's arguments, and the labels and values its PDF must show.
    struct Case {
        Args args;
        std::vector<std::string> words;
    } cases[] = {
        {us, {"Relatório da turbina", "Entalpia (Btu/lb)", "p1 (psia)", "p1 = 1160.3 psia"}},
        {With(kReference, {"--lang", "en"}),
         {"Turbine report", "Enthalpy (kJ/kg)", "State 2s", "(Isentropic Outlet)", "Saturation"}},
    };
    // Every case writes the same file name, after the previous copy has been removed.
    for (const Case& c : cases) {
        const std::string path = Path("report-options.pdf");
        std::remove(path.c_str());
        const CliOutcome run = RunCli(With(c.args, {"--report", path}));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = Output("pdftotext -layout '" + path + "' -");
        for (const std::string& words : c.words)
            EXPECT_NE(text.find(words), std::string::npos) << words;
    }
}

// Option refusals exit with 2, while an unwritable folder or a failed calculation exits with 1.
// --report accepts only one formulation.
TEST_F(CliReport, NoFileWhenTheCommandFails)
{
    const FailedFileCase cases[] = {
        {"unknown ending", With(kReference, {"--report", Path("report.png")}), 2,
         "--report takes a file ending in .pdf"},
        {"missing folder", With(kReference, {"--report", Path("missing/report.pdf")}), 1,
         "cannot write the report", true},
        {"two formulations", With(kReference, {"--formulation", "1969,if97", "--report", Path("both.pdf")}),
         2, "--report shows one formulation"},
        {"failed calculation",
         {"turbine", "--p1", "80", "--t1", "480", "--p2", "0", "--efis", "1", "--flow", "1", "--report",
          Path("failed.pdf")},
         1, "Pressão fora da faixa válida"},
        {"unknown paper", With(kReference, {"--paper", "a3", "--report", Path("a3.pdf")}), 2,
         "unknown paper 'a3' (a4 or letter)"},
    };
    // Each case is handed to ExpectNoFileWritten.
    for (const FailedFileCase& c : cases)
        ExpectNoFileWritten(c);
}

// Two sections with a reheat between them, 10 kg/s.
const std::string kReheat =
    R"({"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10, "sections": [)"
    R"({"p_bar": 20, "efis": 0.88, "reheat": {"t_C": 500, "pressure_drop_pct": 0}}, {"p_bar": 0.1, "efis": 0.85}]})";

// A turbine of two sections with a reheat between them: the title given,
// each section's states, the sections side by side and the whole turbine.
TEST_F(CliReport, ExpansionWithReheat)
{
    // The design read through "-" for both runs below.
    const std::string& reheat = kReheat;
    const std::string path = Path("expansion.pdf");
    std::remove(path.c_str());
    // --lang comes before the command, and the title is given with --report.
    const CliOutcome run =
        RunCli({"--lang", "en", "expansion", "-", "--report", path, "--title", "HP and LP with reheat"}, reheat);
    ASSERT_EQ(run.status, 0) << run.err;
    // The title goes both into the metadata and to the top of the text.
    EXPECT_NE(Output("pdfinfo '" + path + "'").find("Title:           HP and LP with reheat\n"), std::string::npos);
    const std::string text = Output("pdftotext -layout '" + path + "' -");
    EXPECT_EQ(text.rfind("HP and LP with reheat", 0), 0u) << text;
    // Both sections, the reheat between them, and the whole turbine each have their own part.
    for (const char* part : {"Section 1", "Section 2", "Reheat Duty", "Whole Turbine"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // The sections' and the whole turbine's figures as the states': the
    // digits each deserves, efficiencies in per cent.
    for (const char* row : {R"(Steam \(kg/s\) +10\.000 +10\.000\n)", R"(Power \(kW\) +3910\.7 +9455\.4\n)",
                            R"( \(%\) +88\.00 +85\.00\n)", R"(Heat Rate \(kJ/kWh\) +9878\n)",
                            R"(Exhaust Moisture +0\.0256\n)", R"( \(%\) +87\.83\n)"})
        EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;

    // --title without --report or --format report is refused with status 2.
    const CliOutcome alone = RunCli({"expansion", "-", "--title", "T"}, reheat);
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--title is the report's"), std::string::npos) << alone.err;
}

// --format report: the PDF's tables as text, for expansion as for turbine.
TEST_F(CliReport, ExpansionReportAsText)
{
    // The text report of an expansion with a title.
    const CliOutcome text = RunCli({"--lang", "en", "expansion", "-", "--format", "report", "--title", "HP and LP"},
                                   kReheat);
    ASSERT_EQ(text.status, 0) << text.err;
    // The title is underlined by as many '=' as it has characters: nine for "HP and LP".
    EXPECT_EQ(text.out.rfind("HP and LP\n=========\n", 0), 0u) << text.out;
    // The same power row as in the PDF, and the whole turbine's and second section's headings,
    // each on a line of its own.
    for (const char* row : {R"(\nPower \(kW\) +3910\.7 +9455\.4\n)", R"(\nWhole Turbine\n)", R"(\nSection 2\n)"})
        EXPECT_TRUE(std::regex_search(text.out, std::regex(row))) << row << "\n" << text.out;
}

// The design at 60 % of its flow, throttled: the operating point's sections,
// the valve and the totals; over loads from 30 to 110 %, the table of loads
// and their chart after the design, the load beyond the valve apart.
TEST_F(CliReport, OffDesignPointAndRange)
{
    // The report of a single operating point, at 60 % of the design flow.
    const std::string point = Path("point.pdf");
    std::remove(point.c_str());
    const CliOutcome run = RunCli(
        {"--lang", "en", "offdesign", "-", "--load", "0.6", "--report", point, "--title", "At 60 %"}, kReheat);
    ASSERT_EQ(run.status, 0) << run.err;
    // Adding --report leaves the command's stdout exactly as it is without one.
    EXPECT_EQ(run.out, RunCli({"--lang", "en", "offdesign", "-", "--load", "0.6"}, kReheat).out);
    // A single point fills two pages.
    EXPECT_TRUE(std::regex_search(Output("pdfinfo '" + point + "'"), std::regex("Pages: +2\n")));
    const std::string text = Output("pdftotext -layout '" + point + "' -");
    EXPECT_EQ(text.rfind("At 60 %", 0), 0u) << text;
    // Throttle governing drops the pressure from 100 bar before the valve to 60.11 bar after it.
    // Each section's power is listed, along with the totals' heat rate.
    for (const char* row : {R"(Governing +throttle\n)", R"(Pressure before the Valve \(bar\) +100\.0\n)",
                            R"(Pressure after the Valve \(bar\) +60\.11\n)", R"(Power \(kW\) +2350\.9 +5322\.7\n)",
                            R"(Section 2)", R"(Heat Rate \(kJ/kWh\) +10350\n)"})
        EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;

    const std::string range = Path("range.pdf");
    std::remove(range.c_str());
    // 0.3 to 1.1 in steps of 0.1 gives nine loads. The 1.1 load would need about 109.96 bar before
    // the valve, above the 100 bar inlet, so it is listed apart.
    const CliOutcome loads =
        RunCli({"--lang", "en", "offdesign", "-", "--range", "0.3,1.1,0.1", "--report", range}, kReheat);
    ASSERT_EQ(loads.status, 0) << loads.err;
    const std::string info = Output("pdfinfo '" + range + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    // Without --title, a range's report is titled "Part Load".
    EXPECT_NE(info.find("Title:           Part Load\n"), std::string::npos) << info;
    const std::string table = Output("pdftotext -layout '" + range + "' -");
    // The 0.3 load flows 0.3 × 10 = 3 kg/s. The 1.0 load matches the design: 10 kg/s and a heat
    // rate of 9878. The range report ends on page 2 of 2.
    for (const char* row : {R"(Willans Line Slope \(kJ/kg\) +1398\.1\n)", R"(\nDesign\n)",
                            R"(Heat Rate \(kJ/kWh\) +9878\n)", R"(Loads Not Calculated\n1\.1000 +the .*109\.95705 bar)",
                            R"(\n0\.3000 +3\.0000 +3591\.1 +3591\.1 +3\.007 +11079 +30\.11 +0\.0000 +470\.52\n)",
                            R"(\n1\.0000 +10\.000 +13366 +13366 +2\.693 +9878 +100\.0 +0\.0256 +0\.0000\n)",
                            R"(\n +2/2\n)"})
        EXPECT_TRUE(std::regex_search(table, std::regex(row))) << row << "\n" << table;

    // The text form of a range begins with its "Part Load" title underlined by nine '='.
    const CliOutcome asText =
        RunCli({"--lang", "en", "offdesign", "-", "--range", "0.3,1.1,0.1", "--format", "report"}, kReheat);
    ASSERT_EQ(asText.status, 0) << asText.err;
    EXPECT_EQ(asText.out.rfind("Part Load\n=========\n", 0), 0u) << asText.out;
    EXPECT_TRUE(std::regex_search(asText.out, std::regex(R"(\n0\.3000 +3\.0000 +3591\.1 )"))) << asText.out;

    // A load that fails, or a report that cannot be written, leaves no file.
    const std::string design = Path("reheat.json");
    // The failing cases name the design by a file written here, rather than reading it through
    // "-".
    std::ofstream(design) << kReheat;
    // A load of 1.2 lies beyond the valve and fails in the calculation with status 1. The wrong
    // ending is refused with status 2, and the missing folder fails the write with status 1.
    const FailedFileCase failed[] = {
        {"beyond the valve", {"offdesign", design, "--load", "1.2", "--report", Path("beyond.pdf")}, 1,
         "após a válvula"},
        {"unknown ending", {"offdesign", design, "--load", "0.6", "--report", Path("point.png")}, 2,
         "--report takes a file ending in .pdf"},
        {"missing folder", {"offdesign", design, "--range", "0.5,1,0.5", "--report", Path("missing/range.pdf")}, 1,
         "cannot write the report", true},
    };
    for (const FailedFileCase& c : failed)
        ExpectNoFileWritten(c);

    // --notes without either report form is refused with status 2.
    const CliOutcome alone = RunCli({"offdesign", "-", "--load", "0.6", "--notes", "N"}, kReheat);
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--notes is the report's (--report FILE.pdf or --format report)"), std::string::npos)
        << alone.err;
}

}  // namespace
