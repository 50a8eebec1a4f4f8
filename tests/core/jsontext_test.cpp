// Any text written as a JSON string is one valid string that reads back as
// the text: quotes, backslashes and control characters escaped.
#include <gtest/gtest.h>

#include <string>

#include "app/core/text/jsontext.h"

namespace quorix {
namespace {

TEST(JsonString, EscapesWhatJsonRequires)
{
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"", R"("")"},
        {"Vapor superaquecido", R"("Vapor superaquecido")"},
        {R"(say "wet")", R"("say \"wet\"")"},
        {R"(C:\steam\)", R"("C:\\steam\\")"},
        {"a\nb\r\tc\b\f", R"("a\nb\r\tc\b\f")"},
        {std::string("\0\x1b\x1f", 3), R"("\u0000\u001b\u001f")"},
        {" ~\x7f", "\" ~\x7f\""},
        {"Água úmida", R"("Água úmida")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

}  // namespace
}  // namespace quorix
