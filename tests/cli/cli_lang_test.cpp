// quorix-cli's language: the locale's by default, --lang over it; labels and
// messages change, the data's keys and columns do not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cliprocess.h"

namespace {

// A turbine command with every input given; its output without --format carries the label
// "Entalpia (kJ/kg)" or "Enthalpy (kJ/kg)", by which the tests tell which language was used.
const Args kCase = {"turbine", "--p1", "80", "--t1", "500", "--p2", "0.5", "--efis", "0.85", "--flow", "10"};

// The child inherits the test's environment; each test runs in a process of its own.
void SetLocale(const char* lang)
{
    // LC_ALL and LC_MESSAGES outrank LANG in the usual locale lookup, and LANGUAGE can too, so all
    // three are removed and the child sees only the LANG set next.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(name);
    // The 1 overwrites any LANG already set, whether by the runner or by an earlier case.
    setenv("LANG", lang, 1);
}

// C, C.UTF-8 and pt_BR.UTF-8 all give Portuguese, while en_US.UTF-8 gives English; --lang
// overrides the locale before or after the command, with a space or with '='.
TEST(CliLang, LocaleAndOption)
{
    struct Case {
        const char* lang;
        Args args;
        const char* label;
    } cases[] = {
        {"C", kCase, "Entalpia (kJ/kg)"},
        {"C.UTF-8", kCase, "Entalpia (kJ/kg)"},
        {"pt_BR.UTF-8", kCase, "Entalpia (kJ/kg)"},
        {"en_US.UTF-8", kCase, "Enthalpy (kJ/kg)"},
        {"en_US.UTF-8", With(kCase, {"--lang", "pt"}), "Entalpia (kJ/kg)"},
        {"C.UTF-8", With(kCase, {"--lang=en"}), "Enthalpy (kJ/kg)"},
        {"C.UTF-8", With({"--lang", "en"}, kCase), "Enthalpy (kJ/kg)"},
        {"C.UTF-8", {"state", "--p", "10", "--t", "300", "--lang", "en"}, "Superheated vapour"},
        // Any case, and a locale's name as its language.
        {"C.UTF-8", With(kCase, {"--lang", "EN"}), "Enthalpy (kJ/kg)"},
        {"C.UTF-8", With(kCase, {"--lang", "en_US"}), "Enthalpy (kJ/kg)"},
        {"C.UTF-8", With(kCase, {"--lang=en_US.UTF-8"}), "Enthalpy (kJ/kg)"},
        {"en_US.UTF-8", With(kCase, {"--lang", "PT_br"}), "Entalpia (kJ/kg)"},
    };
    // Each case sets LANG in this process's environment before it runs, so no case depends on the
    // one before it.
    for (const Case& c : cases) {
        SetLocale(c.lang);
        const CliOutcome run = RunCli(c.args);
        EXPECT_EQ(run.status, 0) << c.lang << ": " << run.err;
        EXPECT_NE(run.out.find(c.label), std::string::npos) << c.lang << ": " << run.out;
    }
}

// A failure's message in the language; the data formats the same in both.
TEST(CliLang, MessagesTranslatedDataUnchanged)
{
    // C.UTF-8 gives Portuguese, as the test above shows, so the runs without --lang do not depend
    // on the runner's locale.
    SetLocale("C.UTF-8");
    const Args quality = {"state", "--p", "10", "--x", "2"};
    // A quality of 2 is outside 0 to 1, and the message echoes the value as given.
    EXPECT_EQ(RunCli(quality).err, "quorix-cli: Título fora da faixa de 0 a 1: 2\n");
    EXPECT_EQ(RunCli(With(quality, {"--lang", "en"})).err, "quorix-cli: Quality outside the range 0 to 1: 2\n");
    EXPECT_EQ(RunCli({"turbine", "--p1", "80", "--t1", "500", "--p2", "90", "--efis", "0.85", "--flow", "10",
                      "--lang", "en"}).err,
              "quorix-cli: The outlet pressure must be lower than the inlet pressure\n");

    const Args csv = With(kCase, {"--format", "csv"});
    // The csv output is the same byte for byte in English and Portuguese, because its header and
    // figures are not translated.
    EXPECT_EQ(RunCli(With(csv, {"--lang", "en"})).out, RunCli(csv).out);
}

// Each bad --lang is a usage error with status 2; in the last case --help is not taken as the
// language, and --lang counts as having no value.
TEST(CliLang, Refusals)
{
    struct Case {
        Args args;
        const char* err;
    } cases[] = {
        {With(kCase, {"--lang", "fr"}), "quorix-cli: unknown language 'fr' (pt or en)"},
        {With(kCase, {"--lang", "xx_US"}), "quorix-cli: unknown language 'xx_US' (pt or en)"},
        {With(kCase, {"--lang", "en", "--lang=pt"}), "quorix-cli: option --lang given twice"},
        {With(kCase, {"--lang"}), "quorix-cli: option --lang needs a value"},
        {With({"--lang", "--help"}, kCase), "quorix-cli: option --lang needs a value"},
    };
    for (const Case& c : cases) {
        const CliOutcome run = RunCli(c.args);
        EXPECT_EQ(run.status, 2) << c.err;
        // Only the start of stderr is compared, so whatever the program writes after the message
        // does not matter.
        EXPECT_EQ(run.err.substr(0, std::string(c.err).size()), c.err);
    }
}

// The help quotes the text format's labels as the language writes them.
TEST(CliLang, HelpQuotesTheLabelsOfTheLanguage)
{
    SetLocale("C.UTF-8");
    // The labels must appear in that language's help; the others, which are the other language's
    // forms of the same labels, must not.
    struct Case {
        const char* code;
        const char* labels[2];
        const char* others[2];
    } cases[] = {
        {"pt", {"a row \"Região IF97\" in", "column \"Diferença\", IF97"}, {"IF97 Region", "Difference"}},
        {"en", {"a row \"IF97 Region\" in", "column \"Difference\", IF97"}, {"Região IF97", "Diferença"}},
    };
    for (const Case& c : cases) {
        // --help given before --lang still uses the language that --lang sets.
        const CliOutcome run = RunCli({"--help", "--lang", c.code});
        EXPECT_EQ(run.status, 0) << c.code;
        for (const char* label : c.labels)
            EXPECT_NE(run.out.find(label), std::string::npos) << c.code << ": " << label;
        for (const char* other : c.others)
            EXPECT_EQ(run.out.find(other), std::string::npos) << c.code << ": " << other;
    }
}

// The batch's cell for a row without exactly one of flow and power, and the
// property library's diagnostic line, in each language.
TEST(CliLang, BatchCellAndDiagnosticsInTheLanguage)
{
    SetLocale("C.UTF-8");
    // Flow and power are both empty, so the row fails; its error cell names the columns as the
    // header spells them, flow_lb_h and power_hp.
    const std::string rows = "p1_psia,t1_F,p2_psia,efis,flow_lb_h,power_hp\n1000,900,10,0.85,,\n";
    // This state does not converge: stderr holds the property library's line in capitals first,
    // and then the program's own message.
    const Args stopped = {"state", "--p", "100", "--h", "10000"};
    struct Case {
        const char* code;
        const char* cell;
        const char* err;
    } cases[] = {
        {"pt", ",preencha exatamente um de flow_lb_h e power_hp\n",
         "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO\nquorix-cli: O cálculo não convergiu\n"},
        {"en", ",fill exactly one of flow_lb_h and power_hp\n",
         "SYSTEM REPORTS: MAXIMUM NUMBER OF ITERATIONS EXCEEDED\nquorix-cli: The calculation did not converge\n"},
    };
    for (const Case& c : cases) {
        const CliOutcome batch = RunCli({"batch", "--lang", c.code}, rows);
        EXPECT_EQ(batch.status, 1) << c.code;
        // The error cell is the row's last column, so the output ends with it.
        EXPECT_TRUE(batch.out.ends_with(c.cell)) << c.code << ": " << batch.out;
        const CliOutcome state = RunCli(With(stopped, {"--lang", c.code}));
        EXPECT_EQ(state.status, 1) << c.code;
        EXPECT_EQ(state.err, c.err) << c.code;
    }
}

}  // namespace
