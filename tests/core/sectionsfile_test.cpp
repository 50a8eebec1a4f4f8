// The sections file: the example as it is written, keys in other units, a
// file written and read back to the same inputs, and bad files refused with
// the key and the section named.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/core/cases/casefailure.h"
#include "app/core/output/sectionsfile.h"
#include "app/core/text/language.h"

namespace quorix {
namespace {

// Checks reading and writing of the JSON sections file that describes a multi-section expansion:
// ReadSectionsFile turns text into ExpansionInputs, converting each key's value from the unit its
// suffix names, and SectionsFileText writes inputs back in a chosen unit system. The tests read a
// full example, keys in US, SI and gauge units, and round trips through each preset, compared by
// running the expansion on both sides. A table of bad files must each raise a SectionsFileError
// that classifies as refused input, with a message naming the key and, inside sections, the
// one-based section number, in both languages.
constexpr std::string_view kExample =
    R"({"formulation": "IF97", "inlet": {"p_bar": 150, "t_C": 600}, "flow_kg_s": 1, "sections": [)"
    R"({"p_bar": 40, "efis": 0.9, "reheat": {"t_C": 600, "pressure_drop_pct": 0}}, )"
    R"({"p_bar": 10, "efis": 0.88, "extraction_fraction": 0.2}, {"p_bar": 0.1, "efis": 0.85, "baumann_alpha": 1}]})";

TEST(SectionsFile, TheExampleReadsAsItIs)
{
    // formulationNamed records whether the file named a formulation; without one it is false and
    // the 1969 formulation is used, as the next test shows.
    const SectionsFile file = ReadSectionsFile(kExample);
    const ExpansionInputs& inputs = file.inputs;
    EXPECT_TRUE(file.formulationNamed);
    EXPECT_EQ(inputs.formulation, Formulation::If97);
    EXPECT_EQ(inputs.p1, 150.0);
    // Giving t_C makes the inlet defined by temperature.
    EXPECT_EQ(inputs.inlet, InletGiven::Temperature);
    EXPECT_EQ(inputs.T1, 600.0);
    EXPECT_EQ(inputs.mvap, 1.0);
    // flow_kg_s gives the flow, so powerGiven stays false.
    EXPECT_FALSE(inputs.powerGiven);
    ASSERT_EQ(inputs.sections.size(), 3u);
    EXPECT_EQ(inputs.sections[0].p2, 40.0);
    ASSERT_TRUE(inputs.sections[0].reheat);
    EXPECT_EQ(inputs.sections[0].reheat->T, 600.0);
    // pressure_drop_pct marks the reheat drop as a percentage.
    EXPECT_EQ(inputs.sections[0].reheat->dropGiven, PressureDropGiven::Percent);
    EXPECT_EQ(inputs.sections[1].extraction.given, ExtractionGiven::Fraction);
    EXPECT_EQ(inputs.sections[1].extraction.value, 0.2);
    EXPECT_EQ(inputs.sections[2].baumannAlpha, 1.0);
    // baumannAlpha is set only where the file gives baumann_alpha.
    EXPECT_FALSE(inputs.sections[1].baumannAlpha);
    // The example must also run, not just parse.
    EXPECT_NO_THROW(RunExpansion(inputs));
}

TEST(SectionsFile, KeysNameTheirUnits)
{
    // Each figure spells a round value in another unit: 1450.377 psia is 100 bar, 1 MPa is 10 bar,
    // 7936.64 lb/h is 1 kg/s, 932 °F is 500 °C, 14.5038 psia is 1 bar and 10 kPa is 0.1 bar.
    const SectionsFile file = ReadSectionsFile(R"({"inlet": {"p_psia": 1450.377377302092, "h_Btu_lb": 1400},
        "electric_power_MW": 5, "eta_generator": 0.97, "feedwater": {"h_kJ_kg": 500},
        "sections": [{"p_MPa": 1, "efis": 0.85, "extraction_lb_h": 7936.641438,
                      "reheat": {"t_F": 932, "pressure_drop_psia": 14.503773773}},
                     {"p_kPa": 10, "efis": 0.8}]})");
    const ExpansionInputs& inputs = file.inputs;
    EXPECT_FALSE(file.formulationNamed);
    EXPECT_EQ(inputs.formulation, Formulation::Kkh1969);
    EXPECT_NEAR(inputs.p1, 100.0, 1e-12);
    EXPECT_EQ(inputs.inlet, InletGiven::Enthalpy);
    // 1 Btu/lb is 2.326 kJ/kg, so h1 is 1400 × 2.326 = 3256.4.
    EXPECT_NEAR(inputs.h1, 1400 * 2.326, 1e-9);
    // electric_power_MW sets powerGiven, electricPowerGiven and perElectricPower together, and 5
    // MW becomes W = 5000 kW.
    EXPECT_TRUE(inputs.powerGiven && inputs.electric.electricPowerGiven && inputs.electric.perElectricPower);
    EXPECT_EQ(inputs.W, 5000.0);
    EXPECT_EQ(inputs.electric.etaGenerator, 0.97);
    // No mechanical efficiency is given, so etaMechanical is 1.0.
    EXPECT_EQ(inputs.electric.etaMechanical, 1.0);
    EXPECT_EQ(inputs.electric.feedwater.source, FeedwaterSource::Enthalpy);
    EXPECT_EQ(inputs.sections[0].p2, 10.0);
    EXPECT_NEAR(inputs.sections[0].extraction.value, 1.0, 1e-9);
    EXPECT_NEAR(inputs.sections[0].reheat->T, 500.0, 1e-12);
    // A drop given in psia becomes a pressure difference in bar, not a percentage.
    EXPECT_EQ(inputs.sections[0].reheat->dropGiven, PressureDropGiven::Pressure);
    EXPECT_NEAR(inputs.sections[0].reheat->drop, 1.0, 1e-9);  // a difference of pressures, bar
    EXPECT_NEAR(inputs.sections[1].p2, 0.1, 1e-15);
}

TEST(SectionsFile, GaugePressuresOverTheAtmosphereGiven)
{
    const std::string text = R"({"inlet": {"p_barg": 99, "t_C": 500}, "flow_kg_s": 1,
        "sections": [{"p_barg": 9, "efis": 0.85, "reheat": {"t_C": 500, "pressure_drop_barg": 0.5}},
                     {"p_bar": 0.1, "efis": 0.8}]})";
    // The second argument is the atmosphere in bar added to each barg figure: 99 + 1 = 100 bar and
    // 9 + 1 = 10 bar.
    const ExpansionInputs inputs = ReadSectionsFile(text, 1.0).inputs;
    EXPECT_EQ(inputs.p1, 100.0);
    EXPECT_EQ(inputs.sections[0].p2, 10.0);
    EXPECT_EQ(inputs.sections[0].reheat->drop, 0.5);  // a difference: no atmosphere in it
    // Without it the atmosphere is 1.01325 bar: 99 + 1.01325 = 100.01325.
    EXPECT_NEAR(ReadSectionsFile(text).inputs.p1, 100.01325, 1e-12);
    // The file holds no atmosphere: a gauge unit is written as its absolute counterpart.
    UnitSystem gauge = *UnitPresetNamed("bar");
    gauge.atmosphere = 1.0;
    gauge[Quantity::Pressure] = Unit::BarGauge;
    const std::string written = SectionsFileText(inputs, gauge);
    // The written file carries the absolute pressure under p_bar and no barg key at all.
    EXPECT_NE(written.find("\"p_bar\": 100.0"), std::string::npos) << written;
    EXPECT_EQ(written.find("barg"), std::string::npos) << written;
}

TEST(SectionsFile, WrittenAndReadBackInEveryUnitSystem)
{
    // Starts from the example and switches inputs to their other forms: the reheat drop to a
    // pressure, the second section's extraction to a flow, the output to a power, and electric
    // inputs with a feedwater given by pressure and temperature.
    ExpansionInputs inputs = ReadSectionsFile(kExample).inputs;
    inputs.sections[0].reheat->dropGiven = PressureDropGiven::Pressure;
    inputs.sections[0].reheat->drop = 2.5;
    inputs.sections[1].extraction = {ExtractionGiven::Flow, 0.1};
    inputs.powerGiven = true;
    inputs.W = 1234.5;
    inputs.electric = ElectricInputs{0.98, 0.97, false, true, {FeedwaterSource::PressureTemperature, 120, 210, 0}};
    // Another unit's figure reads back to within its conversion's rounding.
    for (const char* preset : {"bar", "si", "us"}) {
        const UnitSystem units = *UnitPresetNamed(preset);
        const std::string text = SectionsFileText(inputs, units);
        const ExpansionInputs back = ReadSectionsFile(text).inputs;
        // Only the default units, where nothing is converted, must reproduce the same text on a
        // second write.
        if (units == UnitSystem{}) {
            EXPECT_EQ(SectionsFileText(back, units), text);
        }
        const ExpansionRun a = RunExpansion(inputs);
        const ExpansionRun b = RunExpansion(back);
        // The other presets are compared by result, power and heat rate within a relative 1e-9.
        EXPECT_NEAR(b.W, a.W, 1e-9 * a.W) << preset;
        EXPECT_NEAR(b.electric.heatRate, a.electric.heatRate, 1e-9 * a.electric.heatRate) << preset;
    }
    // In the window's units the numbers come back bit for bit.
    const ExpansionInputs back = ReadSectionsFile(SectionsFileText(inputs)).inputs;
    // Exact equality holds because the default units write figures without conversion.
    EXPECT_EQ(back.sections[0].reheat->drop, 2.5);
    EXPECT_EQ(back.electric.feedwater.T, 210.0);
    EXPECT_EQ(back.W, 1234.5);
    EXPECT_EQ(RunExpansion(back).W, RunExpansion(inputs).W);
}

// One refused file: its test name, its text, and the message expected in Portuguese and in
// English; a message ending in '...' is compared only up to the dots.
struct BadFile {
    const char* name;
    const char* text;
    const char* portuguese;
    const char* english;
};

// A file with a section that is fine but for the key given.
std::string WithSection(const std::string& section)
{
    // The bad section follows a valid first one, so each error in it must be reported as section
    // 2.
    return R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10, "sections": [{"p_bar": 10, "efis": 0.85}, )" +
           section + "]}";
}

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreRefusedNamingTheKeyAndTheSection)
{
    const BadFile& c = GetParam();
    // Each file is read under both languages; LanguageScope sets the language for the loop body.
    for (const Language language : {Language::Portuguese, Language::English}) {
        const LanguageScope scope(language);
        try {
            ReadSectionsFile(c.text);
            // Reaching here means the file was accepted, which fails the case.
            ADD_FAILURE() << "read";
        } catch (const SectionsFileError& e) {
            // ClassifyFailure must recognise the error and class it as refused input.
            const std::optional<CaseFailure> failure = ClassifyFailure(e);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->kind, FailureKind::RefusedInput);
            const std::string expected = language == Language::English ? c.english : c.portuguese;
            // The text after the prefix comes from the JSON parser or a dump of the value and is
            // not pinned, so only the part before '...' is matched.
            if (expected.ends_with("...")) {
                EXPECT_TRUE(failure->message.starts_with(expected.substr(0, expected.size() - 3))) << failure->message;
            } else {
                EXPECT_EQ(failure->message, expected);
            }
        }
    }
}

// Built once at namespace scope so the c_str pointers stored in the table below stay valid while
// the tests run.
const std::string kUnknownKey = WithSection(R"({"p_baar": 0.1, "efis": 0.8})");
const std::string kTwoPressures = WithSection(R"({"p_bar": 0.1, "p_psia": 1.45, "efis": 0.8})");
const std::string kMissingEfis = WithSection(R"({"p_bar": 0.1})");
const std::string kEfisText = WithSection(R"({"p_bar": 0.1, "efis": "0.8"})");
const std::string kTwoExtractions = WithSection(R"({"p_bar": 1, "efis": 0.8, "extraction_kg_s": 1, "extraction_fraction": 0.1})");
const std::string kReheatUnknown = WithSection(R"({"p_bar": 1, "efis": 0.8, "reheat": {"t_C": 400, "drop_pct": 2}})");
const std::string kReheatList = WithSection(R"({"p_bar": 1, "efis": 0.8, "reheat": [400]})");
// A bare number where a section object belongs.
const std::string kSectionNumber = WithSection("0.1");
// Duplicates at section and reheat level, to pair with the top-level and inlet duplicates in the
// table.
const std::string kEfisTwice = WithSection(R"({"p_bar": 0.1, "efis": 0.8, "efis": 0.9})");
const std::string kReheatTwice = WithSection(R"({"p_bar": 1, "efis": 0.8, "reheat": {"t_C": 400, "t_C": 450}})");

// Each instantiation is named for gtest by its case's first field.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    testing::Values(
        BadFile{"NotJson", R"({"inlet": )", "o arquivo de seções não é JSON válido: parse error at line 1...",
                "the sections file is not valid JSON: parse error at line 1..."},
        BadFile{"NotAnObject", "[1, 2]", "o arquivo de seções não é JSON válido: {...}",
                "the sections file is not valid JSON: {...}"},
        BadFile{"UnknownTopKey", R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "sectons": []})",
                "chave desconhecida \"sectons\"", "unknown key \"sectons\""},
        BadFile{"NoInlet", R"({"flow_kg_s": 1, "sections": []})", "falta a chave \"inlet\"", "missing key \"inlet\""},
        BadFile{"InletTwice", R"({"inlet": {"p_bar": 100, "t_C": 500, "x": 1}, "flow_kg_s": 1, "sections": []})",
                "dê só um de \"inlet.t_C\", \"inlet.x\"", "give only one of \"inlet.t_C\", \"inlet.x\""},
        BadFile{"NoInletProperty", R"({"inlet": {"p_bar": 100}, "flow_kg_s": 1, "sections": []})",
                "dê um de \"inlet.t_C\", \"inlet.h_kJ_kg\", \"inlet.x\"",
                "give one of \"inlet.t_C\", \"inlet.h_kJ_kg\", \"inlet.x\""},
        BadFile{"FlowAndPower", R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "power_MW": 1, "sections": []})",
                "dê só um de \"flow_kg_s\", \"power_MW\"", "give only one of \"flow_kg_s\", \"power_MW\""},
        BadFile{"NoSections", R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1})", "falta a chave \"sections\"",
                "missing key \"sections\""},
        BadFile{"SectionsNoList", R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "sections": {}})",
                "\"sections\" deve ser uma lista", "\"sections\" must be a list"},
        BadFile{"UnknownFormulation", R"({"formulation": "1967", "inlet": {}, "sections": []})",
                "formulação desconhecida '1967' (1969 ou IF97)", "unknown formulation '1967' (1969 or IF97)"},
        BadFile{"UnknownSectionKey", kUnknownKey.c_str(), "seção 2: chave desconhecida \"p_baar\"",
                "section 2: unknown key \"p_baar\""},
        BadFile{"TwoPressures", kTwoPressures.c_str(), "seção 2: dê só um de \"p_bar\", \"p_psia\"",
                "section 2: give only one of \"p_bar\", \"p_psia\""},
        BadFile{"MissingEfis", kMissingEfis.c_str(), "seção 2: falta a chave \"efis\"", "section 2: missing key \"efis\""},
        BadFile{"EfisAText", kEfisText.c_str(), "seção 2: \"efis\" deve ser um número", "section 2: \"efis\" must be a number"},
        BadFile{"TwoExtractions", kTwoExtractions.c_str(),
                "seção 2: dê só um de \"extraction_kg_s\", \"extraction_fraction\"",
                "section 2: give only one of \"extraction_kg_s\", \"extraction_fraction\""},
        BadFile{"ReheatUnknownKey", kReheatUnknown.c_str(), "seção 2: chave desconhecida \"reheat.drop_pct\"",
                "section 2: unknown key \"reheat.drop_pct\""},
        BadFile{"ReheatNoObject", kReheatList.c_str(), "seção 2: \"reheat\" deve ser um objeto",
                "section 2: \"reheat\" must be an object"},
        BadFile{"SectionNoObject", kSectionNumber.c_str(), "seção 2: \"sections[2]\" deve ser um objeto",
                "section 2: \"sections[2]\" must be an object"},
        // A key given twice would keep its last value unseen.
        BadFile{"TopKeyTwice", R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "flow_kg_s": 2, "sections": []})",
                "a chave \"flow_kg_s\" aparece duas vezes", "the key \"flow_kg_s\" is given twice"},
        BadFile{"InletKeyTwice", R"({"inlet": {"p_bar": 100, "t_C": 500, "p_bar": 90}, "flow_kg_s": 1, "sections": []})",
                "a chave \"inlet.p_bar\" aparece duas vezes", "the key \"inlet.p_bar\" is given twice"},
        BadFile{"SectionKeyTwice", kEfisTwice.c_str(), "seção 2: a chave \"efis\" aparece duas vezes",
                "section 2: the key \"efis\" is given twice"},
        BadFile{"ReheatKeyTwice", kReheatTwice.c_str(), "seção 2: a chave \"reheat.t_C\" aparece duas vezes",
                "section 2: the key \"reheat.t_C\" is given twice"},
        BadFile{"SectionsTwice", R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "sections": [], "sections": []})",
                "a chave \"sections\" aparece duas vezes", "the key \"sections\" is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorix
