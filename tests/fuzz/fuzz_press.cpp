// One press of "Calcular" from six field texts (separated by newlines):
// it either writes twenty finite results or fails with a known message,
// having changed nothing but the limit texts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <string_view>

#include "app/core/calc/inputlimits.h"
#include "app/core/cases/casefailure.h"
#include "app/core/text/numbertext.h"
#include "app/core/cases/press.h"
#include "app/core/calc/turbine.h"
#include "steam/faults.h"
#include "steam/fpfault.h"
#include "steam/diagnostics.h"

namespace {

using quorix::Field;

// Fields in the order the input's lines fill them; lines after the sixth are ignored, and missing
// lines leave empty texts.
constexpr Field kInputs[] = {Field::EP1, Field::ET1, Field::EP2, Field::Eefis, Field::Emvap, Field::EW};

// Aborting makes the fuzzer record the input as a crash.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Discards every diagnostic text, so runs print nothing.
void Silence(std::string_view) {}

bool KnownMessage(const std::string& message, char separator)
{
    const std::string known[] = {
        steam::FpFaultMessage(steam::FpFaultKind::InvalidOperation),
        steam::FpFaultMessage(steam::FpFaultKind::DivisionByZero),
        steam::FpFaultMessage(steam::FpFaultKind::Overflow),
        quorix::PressureRangeMessage(separator),
        steam::RedundantSystem().what(),
        steam::NotConverged().what(),
        quorix::NotAnExpansion().what(),
        quorix::EfficiencyOutOfRange(quorix::TextId::IsentropicEfficiencyRange).what(),
    };
    // Each known text is matched with a full stop appended.
    for (const std::string& text : known)
        if (message == text + ".")
            return true;
    // A conversion refusal quotes the field text at its front, so only its ending can be matched.
    return message.ends_with("' is not a valid floating point value.");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    steam::SetDiagnosticSink(&Silence);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // A leading comma selects the comma separator for the whole press; an empty input or any other
    // first byte selects the point.
    const char separator = !input.empty() && input.front() == ',' ? ',' : '.';

    std::map<Field, std::string> texts;
    for (Field field : kInputs) {
        // For example, "8\n480" gives EP1 "8" and ET1 "480"; once no newline is left, the input
        // becomes empty and later fields get "".
        const std::size_t end = input.find('\n');
        texts[field] = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    const auto before = texts;
    int writes = 0;
    // The reader uses operator[], which inserts an empty text for an absent field, so reads count
    // toward the map's size too.
    const quorix::FieldAccess fields{
        [&](Field f) { return texts[f]; },
        [&](Field f, const std::string& text) {
            texts[f] = text;
            ++writes;
        },
    };
    try {
        quorix::Press(fields, separator);
    } catch (const std::exception& failure) {
        const auto classified = quorix::ClassifyFailure(failure, {}, quorix::WindowWording(separator));
        Check(classified && KnownMessage(classified->message, separator));
        // After a failure, every field but EP1 and ET1 must hold exactly its input text.
        for (const auto& [field, text] : texts)
            Check(text == before.at(field) || field == Field::EP1 || field == Field::ET1);
        return 0;
    }
    // The six inputs plus every field read or written must come to twenty entries.
    Check(texts.size() == 20);
    for (const auto& [field, text] : texts) {
        const double value = quorix::ReadNumber(text, separator);
        Check(std::isfinite(value));
    }
    return 0;
}
