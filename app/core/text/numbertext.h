// Conversions between a field's text and a double, with the decimal
// separator in force at the call. Independent of the C library's locale.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "app/core/text/refusal.h"

namespace quorix {

// Numbers on the command line and in files use a point, whatever the locale.
inline constexpr char kDecimalPoint = '.';

// "'<text>' is not a valid floating point value", the text shortened and
// escaped as InputExcerpt shows it.
class NumberTextError : public Refusal {
public:
    explicit NumberTextError(std::string_view text);
};

// Reads the whole text as a number: blanks, sign, digits, separator and
// digits, exponent, blanks. Throws NumberTextError for a refused text and
// steam::FloatingPointFault (overflow) for a value beyond the double range;
// a value beyond the extended range is refused like a malformed text. The
// result is the correctly rounded double; a zero, or a value that rounds
// below the smallest denormal, reads as +0.
double ReadNumber(std::string_view text, char decimalSeparator);

// "%15.5e": five significant digits, rounded half up from the value's
// eighteen-digit text, at least three exponent digits, padded to 15
// characters. Either zero is "0.0000E+000"; infinities and NaN, which no
// calculation returns, are "INF", "-INF" and "NAN".
std::string FormatNumber(double value, char decimalSeparator);

// printf's "%.*f" (fixed) or "%.*g" (general) of the value, with the given
// decimal separator.
std::string NumberText(double value, std::chars_format format, int precision,
                       char decimalSeparator);

}  // namespace quorix
