/*
 * Builds the excerpt a message quotes: it walks the bytes, keeping printable ASCII and each
 * well-formed UTF-8 sequence of two to four bytes whole, and escaping any other byte alone, until
 * kExcerptCharacters characters are written; an ellipsis follows when bytes remain.
 * MultibyteLength checks the lead byte and narrows the second byte's range for the leads that
 * would allow overlong forms, surrogates or code points past U+10FFFF.
 */
#include "inputexcerpt.h"

namespace quorix {

namespace {

constexpr std::string_view kEllipsis = "\u2026";
constexpr char kHexDigits[] = "0123456789abcdef";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence of two to four bytes that
// starts at text[i]; 0 when there is none (ASCII, a stray byte, an overlong
// form, a surrogate, a code point above U+10FFFF).
std::size_t MultibyteLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) {
        // A byte past the end reads as 0, which fails every check, so a sequence cut short by the
        // end gives 0.
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0, a second byte below A0 would be an overlong form.
        if (lead == 0xE0)
            secondLow = 0xA0;
        // After ED, a second byte from A0 up would encode a surrogate.
        if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        // After F4, a second byte above 8F would pass U+10FFFF.
        if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (byte(1) < secondLow || byte(1) > secondHigh)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!IsContinuation(static_cast<unsigned char>(byte(k))))
            return 0;
    return length;
}

void AppendEscaped(std::string& out, unsigned char byte)
{
    switch (byte) {
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    // Any other byte as two lowercase hex digits: 0xFF gives "\xff".
    out += "\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

}  // namespace

std::string InputExcerpt(std::string_view text)
{
    std::string excerpt;
    std::size_t i = 0;
    // An escape counts as one character, though it writes up to four bytes.
    for (std::size_t characters = 0; i < text.size() && characters < kExcerptCharacters; ++characters) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            excerpt += text[i++];
        } else if (const std::size_t length = MultibyteLength(text, i)) {
            excerpt.append(text.substr(i, length));
            i += length;
        } else {
            AppendEscaped(excerpt, byte);
            ++i;
        }
    }
    // Exactly 40 characters with nothing after them get no ellipsis.
    if (i < text.size())
        excerpt.append(kEllipsis);
    return excerpt;
}

}  // namespace quorix
