// One press of "Calcular" on plain field texts, without the window: what a
// refused press reports and that it leaves the fields as they were.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/press.h"
#include "app/core/cases/studytable.h"
#include "if97/if97.h"
#include "paramname.h"

namespace quorix {
namespace {

// The six inputs, as the window starts with them.
const std::map<Field, std::string> kInitialInputs = {
    {Field::EP1, "80"}, {Field::ET1, "480"}, {Field::EP2, "0.07"},
    {Field::Eefis, "0.85"}, {Field::Emvap, "1"}, {Field::EW, "0"},
};

// The fields of a window: a press reads and writes them here.
class PressFields {
public:
    explicit PressFields(const std::vector<std::pair<Field, std::string>>& changes)
        : texts_(kInitialInputs)
    {
        for (const auto& [field, text] : changes)
            texts_[field] = text;
    }

    FieldAccess Access()
    {
        return {[this](Field f) { return texts_[f]; },
                [this](Field f, const std::string& text) { texts_[f] = text; }};
    }

    const std::map<Field, std::string>& Texts() const { return texts_; }

private:
    std::map<Field, std::string> texts_;
};

// The window's message for a field that is not a number, shown as given.
std::string NotANumber(const std::string& shown)
{
    std::string message = "'";
    message.append(shown).append("' is not a valid floating point value.");
    return message;
}

struct RefusedPress {
    const char* name;
    std::vector<std::pair<Field, std::string>> changes;
    std::string message;  // what the window shows
    std::vector<std::pair<Field, std::string>> limitTexts = {};  // written all the same
};

const std::string kNotAnExpansion = "A pressão de saída deve ser menor que a de entrada.";

const RefusedPress kRefusedPresses[] = {
    {"a field of a million characters is quoted in forty",
     {{Field::ET1, std::string(1'000'000, '4') + "x"}},
     NotANumber(std::string(40, '4') + "…")},
    {"a tab shows escaped", {{Field::EP2, "0.07\t"}}, NotANumber("0.07\\t")},
    {"outlet at the inlet pressure", {{Field::EP2, "80"}}, kNotAnExpansion},
    {"outlet above the inlet pressure", {{Field::EP2, "120"}}, kNotAnExpansion},
    {"outlet at the inlet's limit, the inlet above it",
     {{Field::EP1, "250"}, {Field::EP2, "190"}}, kNotAnExpansion, {{Field::EP1, "190.0"}}},
    {"a malformed number is reported first", {{Field::EP2, "120"}, {Field::EW, "x"}}, NotANumber("x")},
    {"a pressure out of range is reported first", {{Field::EP1, "0.006"}},
     "Pressão fora da faixa válida: 0.006109 a 190 bar."},
    {"so is an outlet above the range", {{Field::EP2, "250"}}, "Pressão fora da faixa válida: 0.006109 a 190 bar."},
};

class PressRefuses : public testing::TestWithParam<RefusedPress> {};

TEST_P(PressRefuses, WithItsMessageAndNoFieldChanged)
{
    PressFields fields(GetParam().changes);
    auto expected = fields.Texts();
    for (const auto& [field, text] : GetParam().limitTexts)
        expected[field] = text;
    try {
        Press(fields.Access(), '.');
        ADD_FAILURE() << "the press succeeded";
    } catch (const std::exception& failure) {
        EXPECT_EQ(ClassifyFailure(failure, {}, WindowWording('.'))->message, GetParam().message);
    }
    EXPECT_EQ(fields.Texts(), expected);
}

// Just below the inlet pressure the turbine still expands: a little work.
TEST(PressExpands, WithTheOutletJustBelowTheInlet)
{
    PressFields fields({{Field::EP2, "79.99"}});
    const TTurbineResult r = Press(fields.Access(), '.');
    EXPECT_GT(r.Wesp, 0.0);
    EXPECT_LT(r.Wesp, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PressRefuses, testing::ValuesIn(kRefusedPresses), ParamName());

// The limit texts are the 1969 formulation's: IF97 calculates its own range
// as typed, and refuses outside it with the fields as they were.
TEST(PressIf97, NoLimitTexts)
{
    PressFields supercritical({{Field::EP1, "250"}, {Field::ET1, "1500"}});
    const TurbineRun run = PressCase(supercritical.Access(), '.', Formulation::If97);
    EXPECT_EQ(run.inputs.p1, 250.0);
    EXPECT_EQ(run.inputs.T1, 1500.0);
    EXPECT_EQ(supercritical.Texts().at(Field::EP1), "    2.5000E+002");

    PressFields outside({{Field::EP1, "1200"}});
    const auto before = outside.Texts();
    EXPECT_THROW(PressCase(outside.Access(), '.', Formulation::If97), if97::OutOfValidity);
    EXPECT_EQ(outside.Texts(), before);
}

struct PowerText {
    const char* name;
    std::string power;  // the power field's text
    bool calculated;
};

const PowerText kPowerTexts[] = {
    {"exactly zero asks for the power", "0", true},
    {"a blank before the zero gives a power of zero", " 0", false},
    {"a power given", "5000", true},
};

class PressAndSweep : public testing::TestWithParam<PowerText> {};

// A sweep from the fields reads them as a press does: its case at the
// fields' own efficiency is the press's, or fails with the same message.
TEST_P(PressAndSweep, ReadThePowerFieldAlike)
{
    PressFields fields({{Field::EW, GetParam().power}});
    StudyInputTexts fieldTexts;
    for (std::size_t i = 0; i < std::size(kInputFields); ++i)
        fieldTexts[i] = fields.Texts().at(kInputFields[i]);
    const std::vector<double> efficiencies = {0.85, 0.9};
    const StudyCase swept =
        PressStudyCase(SweepInputTexts(fieldTexts, '.', Field::Eefis, efficiencies).front(), Formulation::Kkh1969, '.');
    try {
        const TurbineRun pressed = PressCase(fields.Access(), '.', Formulation::Kkh1969);
        EXPECT_TRUE(GetParam().calculated);
        ASSERT_TRUE(swept.outcome) << swept.error;
        EXPECT_EQ(swept.outcome->inputs.powerGiven, pressed.inputs.powerGiven);
        EXPECT_EQ(StudyTexts(swept, '.', {}), PressTexts(pressed, '.', {}));
    } catch (const std::exception& e) {
        EXPECT_FALSE(GetParam().calculated) << e.what();
        EXPECT_FALSE(swept.outcome);
        EXPECT_EQ(swept.error, ClassifyFailure(e, {}, WindowWording('.'))->message);
    }
}

INSTANTIATE_TEST_SUITE_P(PowerField, PressAndSweep, testing::ValuesIn(kPowerTexts), ParamName());

}  // namespace
}  // namespace quorix
