#include "app/core/cases/casefailure.h"

#include <stdexcept>

#include "app/core/calc/inputlimits.h"
#include "app/core/text/localmessage.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "app/core/cases/windowmodel.h"
#include "if97/if97.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace quorix {

namespace {

template <typename... Failures>
bool IsOneOf(const std::exception& e)
{
    return (... || (dynamic_cast<const Failures*>(&e) != nullptr));
}

}  // namespace

std::optional<std::string> CaseFailureMessage(std::exception_ptr error, const UnitSystem& units)
{
    const Unit pressure = units[Quantity::Pressure];
    const Unit temperature = units[Quantity::Temperature];
    try {
        std::rethrow_exception(error);
    } catch (const steam::PressureOutOfRange&) {
        return PressureRangeMessage(kDecimalPoint, pressure);
    } catch (const TemperatureOutOfRange& e) {
        if (IsBaseUnit(temperature))
            return LocalMessage(e);
        return TemperatureRangeMessage(temperature, kDecimalPoint);
    } catch (const std::exception& e) {
        // The failures of a case's calculation; anything else is no case's.
        if (IsOneOf<NumberTextError, steam::FloatingPointFault, steam::RedundantSystem, steam::NotConverged,
                    if97::Error, CaseError, std::invalid_argument>(e))
            return LocalMessage(e);
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

void CheckOneOfFlowAndPower(bool flowGiven, bool powerGiven, const CaseUnits& units)
{
    if (flowGiven == powerGiven)
        throw CaseError(FlowOrPowerMessage(units));
}

std::string FlowOrPowerMessage(const CaseUnits& units)
{
    return "fill exactly one of " + CaseColumnName(kFlowColumn, units) + " and " + CaseColumnName(kPowerColumn, units);
}

}  // namespace quorix
