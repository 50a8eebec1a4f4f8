// Conversions between a field's text and a double, with the decimal
// separator in force at the call. Independent of the C library's locale.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorix {

// "'<text>' is not a valid floating point value", with the whole text.
class NumberTextError : public std::runtime_error {
public:
    explicit NumberTextError(std::string_view text);
};

// Reads the whole text as a number: blanks, sign, digits, separator and
// digits, exponent, blanks. Throws NumberTextError for a refused text and
// steam::FloatingPointFault (overflow) for a value beyond the double range.
double ReadNumber(std::string_view text, char decimalSeparator);

// "%15.5e": five significant digits, three-digit exponent, 15 characters.
std::string FormatNumber(double value, char decimalSeparator);

}  // namespace quorix
