// quorix-cli turbine --report FILE.pdf: the case's A4 report, read back
// with poppler's pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "cliprocess.h"

namespace {

const Args kReference = {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.07", "--efis", "0.85",
                         "--flow", "1"};

// A command's standard output.
std::string Output(const std::string& command)
{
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

// Every figure of the text report (p, T, v, u, h, s, exergy, quality of the
// three states and the turbine's) is in the PDF, written the same way.
TEST_F(CliReport, HoldsEveryFigureOfTheTextReport)
{
    const CliOutcome plain = RunCli(kReference);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string path = Path("report.pdf");
    std::remove(path.c_str());
    const CliOutcome run = RunCli(With(kReference, {"--report", path}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, plain.out);

    ASSERT_EQ(ReadFile(path).rfind("%PDF-", 0), 0u);
    const std::string info = Output("pdfinfo '" + path + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

    const std::string text = Output("pdftotext -layout '" + path + "' -");
    const std::regex number("-?[0-9]\\.[0-9]{4}E[+-][0-9]{3}");
    int figures = 0;
    for (auto it = std::sregex_iterator(plain.out.begin(), plain.out.end(), number);
         it != std::sregex_iterator(); ++it, ++figures)
        EXPECT_NE(text.find(it->str()), std::string::npos) << it->str();
    EXPECT_GE(figures, 3 * 8 + 5);
    for (const char* words : {"Relatório da turbina", "Formulação", "1969", "Mistura úmida",
                              "Estado 2s (Saída Isentrópica)", "Entalpia (kJ/kg)"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
}

// The report speaks the command's units and language, its diagram too.
TEST_F(CliReport, UnitsAndLanguage)
{
    // The reference case in psia, °F and lb/h.
    const Args us = {"turbine", "--p1", "1160.3019018416737", "--t1", "896", "--p2", "1.0152641641114646",
                     "--efis", "0.85", "--flow", "7936.641438655593", "--units", "us"};
    struct Case {
        Args args;
        std::vector<std::string> words;
    } cases[] = {
        {us, {"Relatório da turbina", "Entalpia (Btu/lb)", "p1 (psia)", "p1 = 1160.3 psia"}},
        {With(kReference, {"--lang", "en"}),
         {"Turbine report", "Enthalpy (kJ/kg)", "State 2s (Isentropic Outlet)", "Saturation"}},
    };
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
    };
    for (const FailedFileCase& c : cases)
        ExpectNoFileWritten(c);
}

}  // namespace
