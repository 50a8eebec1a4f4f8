// ReadNumber under both separators: any text is either refused with the
// conversion message, an overflow, or a finite number that survives a round
// trip through FormatNumber.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "app/core/numbertext.h"
#include "steam/fpfault.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadOne(std::string_view text, char separator)
{
    double value;
    try {
        value = quorix::ReadNumber(text, separator);
    } catch (const quorix::NumberTextError& e) {
        // Compared as C strings: a text holding a NUL ends what() there too.
        const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
        Check(std::strcmp(e.what(), expected.c_str()) == 0);
        return;
    } catch (const steam::FloatingPointFault& e) {
        Check(e.kind() == steam::FpFaultKind::Overflow);
        return;
    }
    Check(std::isfinite(value));
    const std::string shown = quorix::FormatNumber(value, separator);
    Check(shown.size() == 15 || (shown.size() == 16 && value < 0));
    // Five significant digits read back and format to the same text; a
    // denormal carries too few bits for that.
    if (value != 0.0 && std::fabs(value) < std::numeric_limits<double>::min())
        return;
    double again = 0.0;
    try {
        again = quorix::ReadNumber(shown, separator);
    } catch (const steam::FloatingPointFault&) {
        // Rounding up to five digits can step over the largest double.
        Check(std::fabs(value) > 1.7976e308);
        return;
    }
    Check(quorix::FormatNumber(again, separator) == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadOne(text, '.');
    ReadOne(text, ',');
    return 0;
}
