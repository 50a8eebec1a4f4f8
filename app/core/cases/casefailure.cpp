#include "app/core/cases/casefailure.h"

#include <string_view>
#include <utility>

#include "app/core/calc/inputlimits.h"
#include "app/core/cases/target.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/text/language.h"
#include "app/core/text/refusal.h"
#include "app/core/text/texts.h"
#include "app/core/text/wordedrefusal.h"
#include "app/core/cases/windowmodel.h"
#include "if97/if97.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace quorix {

namespace {

template <typename Failure>
bool Is(const std::exception& e)
{
    return dynamic_cast<const Failure*>(&e) != nullptr;
}

struct KindOfFailure {
    bool (*is)(const std::exception&);
    FailureKind kind;
};

// A failure's kind is its first row's here: the refusals before the
// calculation, then the property libraries' failures. The steam library's
// quality, its only refusal, is no Refusal (the library stands below the
// core): it is named here by its own type, as a bare std::invalid_argument
// from that library is a programming error.
constexpr KindOfFailure kKinds[] = {
    {Is<NumberTextError>, FailureKind::MalformedInput},
    {Is<TargetNotConverged>, FailureKind::NotConverged},
    {Is<CaseError>, FailureKind::MalformedInput},
    {Is<Refusal>, FailureKind::RefusedInput},
    {Is<steam::QualityOutOfRange>, FailureKind::RefusedInput},
    {Is<steam::PressureOutOfRange>, FailureKind::PressureOutOfRange},
    {Is<if97::OutOfValidity>, FailureKind::OutsideValidity},
    {Is<steam::NotConverged>, FailureKind::NotConverged},
    {Is<if97::SolverFailure>, FailureKind::NotConverged},
    {Is<steam::RedundantSystem>, FailureKind::RedundantSystem},
    {Is<steam::FloatingPointFault>, FailureKind::FloatingPointFault},
};

// The libraries write their messages in Portuguese, with a fixed lead that
// the catalogue translates and figures that stay.
std::string TranslatedMessage(const std::exception& failure)
{
    if (const auto* refusal = dynamic_cast<const if97::Error*>(&failure)) {
        std::string text(Translate(refusal->lead()));
        text.append(": ").append(refusal->detail());
        if (!refusal->note().empty())
            text.append("; ").append(Translate(refusal->note()));
        return text;
    }
    const std::string_view message = failure.what();
    if (Is<steam::QualityOutOfRange>(failure)) {
        const std::string_view lead = steam::QualityOutOfRange::kLead;
        return std::string(Translate(lead)).append(message.substr(lead.size()));
    }
    return std::string(Translate(message));
}

std::string Message(const std::exception& failure, const UnitSystem& units, FailureWording wording)
{
    // The property library names its range in MPa; the messages speak bar, or the units.
    if (Is<steam::PressureOutOfRange>(failure))
        return PressureRangeMessage(wording.decimalSeparator, units);
    const Unit temperature = units[Quantity::Temperature];
    if (Is<TemperatureOutOfRange>(failure) && !IsBaseUnit(temperature))
        return TemperatureRangeMessage(temperature, wording.decimalSeparator);
    if (const auto* worded = dynamic_cast<const WordedRefusal*>(&failure))
        return worded->Message(units, wording.decimalSeparator);
    if (const auto* notOne = dynamic_cast<const NotOneOfFlowAndPower*>(&failure))
        return wording.window ? std::string(Text(TextId::StudyFlowOrPower)) : notOne->Message();
    return TranslatedMessage(failure);
}

std::string WithFullStop(std::string message)
{
    // Bytes compare unsigned, so a message ending in a UTF-8 letter gets its stop too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

// The kind of a failure that reports another (a target's calculation, an
// expansion's section) is its cause's.
std::optional<FailureKind> KindOf(const std::exception& failure)
{
    if (const auto* worded = dynamic_cast<const WordedRefusal*>(&failure); worded && worded->Cause()) {
        try {
            std::rethrow_exception(worded->Cause());
        } catch (const std::exception& cause) {
            return KindOf(cause);
        }
    }
    for (const KindOfFailure& row : kKinds)
        if (row.is(failure))
            return row.kind;
    return std::nullopt;
}

}  // namespace

std::optional<CaseFailure> ClassifyFailure(const std::exception& failure, const UnitSystem& units,
                                           FailureWording wording)
{
    const std::optional<FailureKind> kind = KindOf(failure);
    if (!kind)
        return std::nullopt;
    std::string message = Message(failure, units, wording);
    return CaseFailure{*kind, wording.window ? WithFullStop(std::move(message)) : std::move(message)};
}

std::string AnyFailureMessage(const std::exception& failure, const UnitSystem& units, FailureWording wording)
{
    if (auto classified = ClassifyFailure(failure, units, wording))
        return std::move(classified->message);
    return wording.window ? WithFullStop(failure.what()) : std::string(failure.what());
}

}  // namespace quorix
