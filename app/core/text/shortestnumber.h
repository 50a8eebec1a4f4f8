// The shortest text that reads back to the same double, laid out exactly
// as std::to_chars(first, last, value) lays it out: fixed or scientific,
// whichever is shorter (fixed on a tie), exponents with at least two digits
// ("1e+22", "5e-324"), "inf", "-inf", "nan", "-nan". Independent of the C
// locale, and at about half the cost of std::to_chars: one writer for every
// output file and message above the property libraries that shows a double
// in full.
#pragma once

#include <cstddef>
#include <string>

namespace quorix {

// The longest text ("-2.2250738585072014e-308").
inline constexpr std::size_t kShortestNumberMaxChars = 24;

// Room that WriteShortestNumber may use at `first`: a little more than the
// text, so that digits are moved in fixed-size blocks.
inline constexpr std::size_t kShortestNumberRoom = 48;

// Writes the text at `first`, which must have kShortestNumberRoom chars of
// room, and returns the end of the text.
char* WriteShortestNumber(char* first, double value);

std::string ShortestNumber(double value);

}  // namespace quorix
