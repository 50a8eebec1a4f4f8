// The language of the texts: chosen from the locale, and the English
// catalogue complete for every source text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/cases/casefailure.h"
#include "app/core/text/language.h"
#include "app/core/text/texts.h"
#include "if97/if97.h"
#include "steam/diagnostics.h"
#include "steam/faults.h"

namespace {

using quorix::Language;

// One row of the locale table: the four variables the test sets, and the language expected from
// them. An empty string sets the variable to an empty value; it does not unset it.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;  // LANGUAGE, gettext's list of preferences
    Language expected;
};

class LangEnvironment : public testing::TestWithParam<LocaleCase> {};

// All four variables are overwritten on every run, so nothing from the shell or an earlier row
// decides the result. They stay set after the test.
TEST_P(LangEnvironment, FollowsTheMessagesLocale)
{
    const LocaleCase& c = GetParam();
    setenv("LC_ALL", c.lcAll, 1);
    setenv("LC_MESSAGES", c.lcMessages, 1);
    setenv("LANG", c.lang, 1);
    setenv("LANGUAGE", c.language, 1);
    EXPECT_EQ(quorix::LanguageOfEnvironment(), c.expected);
}

// Traced from the rows: empty, C and POSIX give Portuguese, as does a language with no catalogue
// (de_DE). LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE's first entry beats LANG
// ("pt_BR.UTF-8" with "en_US:pt" gives English), except under a C locale.
INSTANTIATE_TEST_SUITE_P(
    Lang, LangEnvironment,
    testing::Values(LocaleCase{"", "", "", "", Language::Portuguese},
                    LocaleCase{"", "", "C", "", Language::Portuguese},
                    LocaleCase{"", "", "C.UTF-8", "en", Language::Portuguese},  // C ignores LANGUAGE
                    LocaleCase{"", "", "POSIX", "", Language::Portuguese},
                    LocaleCase{"", "", "en_US.UTF-8", "", Language::English},
                    LocaleCase{"", "", "en_GB", "", Language::English},
                    LocaleCase{"", "", "pt_BR.UTF-8", "", Language::Portuguese},
                    LocaleCase{"", "", "de_DE.UTF-8", "", Language::Portuguese},
                    LocaleCase{"", "", "pt_BR.UTF-8", "en_US:pt", Language::English},
                    LocaleCase{"", "", "en_US.UTF-8", "pt_BR:en", Language::Portuguese},
                    LocaleCase{"", "en_US.UTF-8", "pt_BR.UTF-8", "", Language::English},
                    LocaleCase{"C", "", "en_US.UTF-8", "", Language::Portuguese},
                    LocaleCase{"en_US.UTF-8", "C", "C", "", Language::English}));

// Each language's code must parse back to the same language.
TEST(Lang, CodesReadBack)
{
    for (Language language : {Language::Portuguese, Language::English})
        EXPECT_EQ(quorix::ParseLanguage(quorix::LanguageCode(language)), language);
}

// A language option's value: its code in any case, or a locale's name read
// as its language.
TEST(Lang, OptionValues)
{
    // Accepted values are a two-letter code in any case, either alone or followed by '_', '-', '.'
    // or '@' and a suffix. "eng", "ptx", " en" and "_en" are refused, so the third character must
    // be a separator and nothing is trimmed.
    const struct {
        const char* value;
        std::optional<Language> language;
    } cases[] = {
        {"en", Language::English},           {"EN", Language::English},
        {"En", Language::English},           {"en_US", Language::English},
        {"en_US.UTF-8", Language::English},  {"en-GB", Language::English},
        {"en@euro", Language::English},      {"pt", Language::Portuguese},
        {"PT_br", Language::Portuguese},     {"pt_BR.UTF-8", Language::Portuguese},
        {"xx", std::nullopt},                {"fr", std::nullopt},
        {"", std::nullopt},                  {"e", std::nullopt},
        {"eng", std::nullopt},               {"english", std::nullopt},
        {"_en", std::nullopt},               {" en", std::nullopt},
        {"C", std::nullopt},                 {"ptx", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quorix::ParseLanguage(c.value), c.language) << c.value;
}

// Every text the program may show: the table's and the libraries' own.
std::vector<std::string> AllSources()
{
    // Starts from the table's source texts, then adds the library leads and lines that reach the
    // user without passing through the table.
    const std::vector<std::string_view> texts = quorix::SourceTexts();
    std::vector<std::string> sources(texts.begin(), texts.end());
    for (std::string_view lead : {if97::kOutOfValidityLead, if97::kOffSaturationLineLead, if97::kQualityLead,
                                  if97::kSolverFailureLead, steam::QualityOutOfRange::kLead})
        sources.emplace_back(lead);
    sources.push_back(if97::ValidityRangeNote());
    for (std::string_view line : {steam::kIterationLimitLead, steam::kSmallCoefficientsLine,
                                  steam::kRedundantSystemLine, steam::kIterationsExceededLine})
        sources.emplace_back(line);
    // Default-constructed exceptions supply their fixed messages through what().
    sources.push_back(steam::NotConverged().what());
    sources.push_back(steam::RedundantSystem().what());
    return sources;
}

// Collects each '%' with the character after it. The search resumes two past the sign, so "%%" is
// one piece and does not overlap. A multiset keeps counts, so a translation that drops one of two
// "%1" fails. For example, "a %1 b %2" gives {"%1", "%2"}, and a trailing '%' gives the
// one-character piece "%".
std::multiset<std::string> Placeholders(std::string_view text)
{
    std::multiset<std::string> found;
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 2))
        found.insert(std::string(text.substr(i, 2)));
    return found;
}

// The language is global state shared by every test. Each test that switches it puts back
// Portuguese at its end. EXPECT failures do not return early, so that reset still runs.
TEST(Lang, EveryTextHasItsEnglishWithTheSamePlaceholders)
{
    quorix::SetLanguage(Language::English);
    for (const std::string& source : AllSources()) {
        EXPECT_TRUE(quorix::HasEnglish(source)) << "no English for \"" << source << '"';
        EXPECT_EQ(Placeholders(quorix::Translate(source)), Placeholders(source)) << source;
    }
    quorix::SetLanguage(Language::Portuguese);
}

TEST(Lang, TextsFollowTheLanguage)
{
    quorix::SetLanguage(Language::English);
    EXPECT_EQ(quorix::Text(quorix::TextId::Calculate), "Calculate");
    EXPECT_EQ(quorix::WithUnit(quorix::TextId::Enthalpy, quorix::Quantity::SpecificEnergy), "Enthalpy (kJ/kg)");
    quorix::SetLanguage(Language::Portuguese);
    EXPECT_EQ(quorix::Text(quorix::TextId::Calculate), "Calcular");
    // A text the catalogue lacks comes back unchanged rather than empty.
    EXPECT_EQ(quorix::Translate("texto sem tradução"), "texto sem tradução");
}

// The libraries' messages: the lead translated, the figures kept.
TEST(Lang, LibraryMessagesInEnglish)
{
    quorix::SetLanguage(Language::English);
    // Runs the call and returns the classified message of whatever it throws. A call that does not
    // throw yields "accepted", so an unexpected success shows up as a mismatch.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return quorix::ClassifyFailure(e)->message;
        }
        return std::string("accepted");
    };
    EXPECT_EQ(message([] { throw steam::QualityOutOfRange(1.5); }), "Quality outside the range 0 to 1: 1.5");
    EXPECT_EQ(message([] { throw steam::NotConverged(); }), "The calculation did not converge");
    // 100.1 MPa is just above the 100 MPa limit. The message keeps the given figures in MPa and K
    // and appends the admitted range.
    EXPECT_EQ(message([] { if97::FromPT(100.1, 500.0); }),
              "State outside the range of validity of IAPWS-IF97: p = 100.1 MPa, T = 500 K; admitted "
              "0.000611213 MPa <= p <= 100 MPa for 273.15 K <= T <= 1073.15 K, and p <= 50 MPa for "
              "1073.15 K < T <= 2273.15 K");
    // 23 MPa lies above the critical pressure of 22.064 MPa, so there is no saturation temperature
    // for it.
    EXPECT_EQ(message([] { if97::SaturationTemperature(23.0); }),
              "Off the saturation line of IAPWS-IF97: p = 23 MPa; 0.000611213 MPa <= p <= 22.064 MPa");
    quorix::SetLanguage(Language::Portuguese);
    // Same exception and figure in Portuguese, confirming that only the lead changes with the
    // language.
    EXPECT_EQ(message([] { throw steam::QualityOutOfRange(1.5); }), "Título fora da faixa de 0 a 1: 1.5");
}

// The property library's diagnostic lines: Portuguese byte for byte as the
// library writes them, English through the catalogue, a figure kept.
TEST(Lang, DiagnosticLinesInEachLanguage)
{
    // The lead followed by " = 50". The catalogue must translate the leading part and keep the
    // figure that follows it.
    const std::string limit = std::string(steam::kIterationLimitLead) + " = 50";
    struct Case {
        std::string line;
        Language language;
        std::string expected;
    } cases[] = {
        {limit, Language::Portuguese, "ATINGIDO O MAXIMO DE ITERACOES = 50"},
        {limit, Language::English, "MAXIMUM NUMBER OF ITERATIONS REACHED = 50"},
        {std::string(steam::kSmallCoefficientsLine), Language::Portuguese,
         "GAUSS INFORMA: COEFICIENTES MUITO PEQUENOS"},
        {std::string(steam::kSmallCoefficientsLine), Language::English, "GAUSS REPORTS: COEFFICIENTS TOO SMALL"},
        {std::string(steam::kRedundantSystemLine), Language::Portuguese,
         "GAUSS INFORMA: SISTEMA DE EQUACOES APRESENTA REDUNDANCIA > HALT"},
        {std::string(steam::kRedundantSystemLine), Language::English,
         "GAUSS REPORTS: SYSTEM OF EQUATIONS IS REDUNDANT > HALT"},
        {std::string(steam::kIterationsExceededLine), Language::Portuguese,
         "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO"},
        {std::string(steam::kIterationsExceededLine), Language::English,
         "SYSTEM REPORTS: MAXIMUM NUMBER OF ITERATIONS EXCEEDED"},
        {"a line the catalogue does not hold", Language::English, "a line the catalogue does not hold"},
    };
    // Each row sets its own language before reading the line, because rows alternate between the
    // two languages.
    for (const Case& c : cases) {
        quorix::SetLanguage(c.language);
        EXPECT_EQ(quorix::DiagnosticText(c.line), c.expected) << c.line;
    }
    quorix::SetLanguage(Language::Portuguese);
}

}  // namespace
