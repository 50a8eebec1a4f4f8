// What a message quotes of a typed text: short, one line, no NUL, and
// never half a UTF-8 character.
#include <gtest/gtest.h>

#include <string>

#include "app/core/text/inputexcerpt.h"
#include "app/core/text/numbertext.h"
#include "paramname.h"

namespace quorix {
namespace {

struct ExcerptCase {
    const char* name;
    std::string text;
    std::string shown;
};

const std::string k40(40, '7');
const std::string kCedillas40 = [] {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "ç";
    return text;
}();

const ExcerptCase kExcerpts[] = {
    {"empty", "", ""},
    {"plain", "abc 1,5", "abc 1,5"},
    {"forty characters whole", k40, k40},
    {"forty-one cut to forty", k40 + "8", k40 + "…"},
    {"a million cut to forty", std::string(1'000'000, '9'), std::string(40, '9') + "…"},
    {"named escapes", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
    {"NUL inside", std::string("1\0" "2", 3), "1\\x002"},
    {"other controls", "\x1b[31m\x7f", "\\x1b[31m\\x7f"},
    {"an escape counts as one character", std::string(39, '0') + "\t\t", std::string(39, '0') + "\\t…"},
    {"UTF-8 kept", "ção 😀", "ção 😀"},
    {"UTF-8 counted by character", kCedillas40 + "ç", kCedillas40 + "…"},
    {"stray continuation byte", "\x80", "\\x80"},
    {"truncated sequence", "a\xc3", "a\\xc3"},
    {"overlong form", "\xc0\xaf", "\\xc0\\xaf"},
    {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"above U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"Latin-1 byte", "\xe7" "a", "\\xe7a"},
};

class InputExcerptShows : public testing::TestWithParam<ExcerptCase> {};

TEST_P(InputExcerptShows, AtMostFortyCharactersWithControlsEscaped)
{
    EXPECT_EQ(InputExcerpt(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, InputExcerptShows, testing::ValuesIn(kExcerpts), ParamName());

// The number text's message quotes the excerpt: a huge or binary field no
// longer makes a huge message, nor one cut at a NUL.
TEST(NumberTextError, QuotesTheExcerptOfTheText)
{
    const std::string field = std::string("1\0", 2) + std::string(50'000'000, 'x');
    try {
        ReadNumber(field, '.');
        ADD_FAILURE() << "accepted";
    } catch (const NumberTextError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'1\\x00" + std::string(38, 'x') + "…' is not a valid floating point value");
    }
}

}  // namespace
}  // namespace quorix
