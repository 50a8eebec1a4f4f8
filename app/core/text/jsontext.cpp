#include "app/core/text/jsontext.h"

namespace quorix {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendJsonChar(std::string& out, char c)
{
    switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20)
        out.append("\\u00").append(1, kHexDigits[byte >> 4]).append(1, kHexDigits[byte & 0xF]);
    else
        out += c;
}

}  // namespace

std::string JsonString(std::string_view text)
{
    std::string quoted(1, '"');
    for (const char c : text)
        AppendJsonChar(quoted, c);
    return quoted += '"';
}

}  // namespace quorix
