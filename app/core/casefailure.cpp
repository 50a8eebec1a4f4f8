/*
 * Turns a captured calculation exception into the message a user reads, or into nothing for an
 * exception it does not know, and checks that a case gives exactly one of flow and power.
 * CaseFailureMessage rethrows the pointer so that the first matching catch chooses the text.
 * CheckOneOfFlowAndPower throws a CaseError whose text FlowOrPowerMessage builds from the case's
 * column names.
 */
#include "app/core/casefailure.h"

#include <stdexcept>

#include "app/core/inputlimits.h"
#include "app/core/localmessage.h"
#include "app/core/numbertext.h"
#include "app/core/texts.h"
#include "app/core/windowmodel.h"
#include "if97/if97.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace quorix {

// The pressure and temperature range messages are written here in the given units rather than
// taken from the exception's own text. Any exception without a named handler gives nullopt, which
// leaves the caller to decide what to do with it.
std::optional<std::string> CaseFailureMessage(std::exception_ptr error, const UnitSystem& units)
{
    const Unit pressure = units[Quantity::Pressure];
    const Unit temperature = units[Quantity::Temperature];
    try {
        std::rethrow_exception(error);
    } catch (const steam::PressureOutOfRange&) {
        return PressureRangeMessage(kDecimalPoint, pressure);
    } catch (const TemperatureOutOfRange& e) {
        // A temperature shown in the base unit keeps the exception's own message, since its
        // figures already match.
        if (IsBaseUnit(temperature))
            return LocalMessage(e);
        return TemperatureRangeMessage(temperature, kDecimalPoint);
    } catch (const NumberTextError& e) {
        return LocalMessage(e);
    } catch (const steam::FloatingPointFault& e) {
        return LocalMessage(e);
    } catch (const steam::RedundantSystem& e) {
        return LocalMessage(e);
    } catch (const steam::NotConverged& e) {
        return LocalMessage(e);
    } catch (const if97::OutOfValidity& e) {
        return LocalMessage(e);
    } catch (const if97::SolverFailure& e) {
        return LocalMessage(e);
    } catch (const CaseError& e) {
        return LocalMessage(e);
    } catch (const std::invalid_argument& e) {
        return LocalMessage(e);  // a quality outside 0..1
    } catch (...) {
        return std::nullopt;
    }
}

void CheckOneOfFlowAndPower(bool flowGiven, bool powerGiven, const CaseUnits& units)
{
    // Equal flags mean both cells are given or both are blank, and either case is refused.
    if (flowGiven == powerGiven)
        throw CaseError(FlowOrPowerMessage(units));
}

std::string FlowOrPowerMessage(const CaseUnits& units)
{
    return "fill exactly one of " + CaseColumnName(kFlowColumn, units) + " and " + CaseColumnName(kPowerColumn, units);
}

}  // namespace quorix
