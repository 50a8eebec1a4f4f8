// The part of a typed text that a message quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorix {

// Characters of the input that a message quotes at most.
inline constexpr std::size_t kExcerptCharacters = 40;

// The text as a message shows it: its first kExcerptCharacters characters
// (UTF-8 sequences count as one), then "…" if there is more. Control
// characters and bytes that are not UTF-8 are written as escapes (\t, \n,
// \r, \x00), so that the message stays one line and no NUL cuts it short.
std::string InputExcerpt(std::string_view text);

}  // namespace quorix
