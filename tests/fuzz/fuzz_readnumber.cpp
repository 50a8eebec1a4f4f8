// ReadNumber under both separators: any text is either refused with the
// conversion message, an overflow, or a finite number that survives a round
// trip through FormatNumber. The message quotes a short, printable excerpt
// of the text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "app/core/text/inputexcerpt.h"
#include "app/core/text/numbertext.h"
#include "steam/fpfault.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr std::string_view kRefusal = "' is not a valid floating point value";
constexpr std::string_view kEllipsis = "\u2026";
// Four bytes per character at most: a UTF-8 sequence or an escape "\x00".
constexpr std::size_t kMaxExcerptBytes = 4 * quorix::kExcerptCharacters + kEllipsis.size();

bool IsPlainAscii(std::string_view text)
{
    for (const char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// One line, no NUL, bounded; a short plain text is quoted as it is.
void CheckExcerpt(std::string_view text, std::string_view shown)
{
    Check(shown.size() <= kMaxExcerptBytes);
    for (const char c : shown)
        Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    if (text.size() <= quorix::kExcerptCharacters && IsPlainAscii(text))
        Check(shown == text);
    if (shown.ends_with(kEllipsis) && !text.ends_with(kEllipsis))
        Check(text.size() > quorix::kExcerptCharacters);
}

void ReadOne(std::string_view text, char separator)
{
    double value;
    try {
        value = quorix::ReadNumber(text, separator);
    } catch (const quorix::NumberTextError& e) {
        const std::string_view message = e.what();
        Check(message.size() >= kRefusal.size() + 1 && message.front() == '\'' && message.ends_with(kRefusal));
        const std::string_view shown = message.substr(1, message.size() - 1 - kRefusal.size());
        Check(shown == quorix::InputExcerpt(text));
        CheckExcerpt(text, shown);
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
