#include "failure.h"

#include <stdexcept>

#include "app/core/numbertext.h"
#include "app/core/windowmodel.h"
#include "if97/if97.h"
#include "steam/faults.h"
#include "steam/fpfault.h"
#include "turbinecase.h"
#include "units.h"

namespace quorix::cli {

std::optional<std::string> CalculationFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const steam::PressureOutOfRange&) {
        return PressureRangeMessage(kDecimalPoint);
    } catch (const NumberTextError& e) {
        return e.what();
    } catch (const steam::FloatingPointFault& e) {
        return e.what();
    } catch (const steam::RedundantSystem& e) {
        return e.what();
    } catch (const steam::NotConverged& e) {
        return e.what();
    } catch (const if97::OutOfValidity& e) {
        return e.what();
    } catch (const if97::SolverFailure& e) {
        return e.what();
    } catch (const CaseError& e) {
        return e.what();
    } catch (const std::invalid_argument& e) {
        return e.what();  // a quality outside 0..1
    } catch (...) {
        return std::nullopt;
    }
}

void CheckWritten(const std::ostream& out)
{
    if (!out)
        throw std::runtime_error("cannot write the standard output");
}

}  // namespace quorix::cli
