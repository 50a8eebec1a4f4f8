// One press of "Calcular" on plain field texts, without the window: what a
// refused press reports and that it leaves the fields as they were.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/press.h"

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
};

const RefusedPress kRefusedPresses[] = {
    {"a field of a million characters is quoted in forty",
     {{Field::ET1, std::string(1'000'000, '4') + "x"}},
     NotANumber(std::string(40, '4') + "…")},
    {"a tab shows escaped", {{Field::EP2, "0.07\t"}}, NotANumber("0.07\\t")},
};

class PressRefuses : public testing::TestWithParam<RefusedPress> {};

TEST_P(PressRefuses, WithItsMessageAndNoFieldChanged)
{
    PressFields fields(GetParam().changes);
    const auto before = fields.Texts();
    try {
        Press(fields.Access(), '.');
        ADD_FAILURE() << "the press succeeded";
    } catch (const std::exception& failure) {
        EXPECT_EQ(FailureMessage(failure, '.'), GetParam().message);
    }
    EXPECT_EQ(fields.Texts(), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PressRefuses, testing::ValuesIn(kRefusedPresses),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
}  // namespace quorix
