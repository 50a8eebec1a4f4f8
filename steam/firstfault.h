// Public routines of many steps test the fault flags once, and step by step
// only when that finds a fault.
//
// The fast pass runs the routine's Checks::AtEnd form, holding back its
// diagnostic lines, and tests the flags after it. When no fault flag is set,
// no step of the step-by-step form would have found one either: both forms
// do the same operations on the same numbers, so the results and the lines
// are the same, and the held lines are written. Otherwise (a fault flag, or
// anything thrown, since after a fault NaNs may take other branches or end
// in another error) the held lines are dropped and the routine runs again
// step by step; that run decides the outcome, the first fault and the lines.
#pragma once

#include "diagnostics.h"
#include "fpfault.h"

namespace steam {

inline thread_local constinit bool tStepByStepOnly = false;

// While one lives, the public routines on its thread skip the fast pass and
// run step by step only: the reference that the fast pass is tested against.
class StepByStepOnly {
public:
    StepByStepOnly() noexcept : outer_(tStepByStepOnly) { tStepByStepOnly = true; }
    ~StepByStepOnly() { tStepByStepOnly = outer_; }
    StepByStepOnly(const StepByStepOnly&) = delete;
    StepByStepOnly& operator=(const StepByStepOnly&) = delete;

private:
    bool outer_;
};

// The public entry of a routine whose two forms are
// routine.template operator()<C>(), each returning the routine's results;
// prepareReplay() runs before the step-by-step run that follows a failed
// fast pass. The fast form must be out of line, so that all of its
// arithmetic is done before the test.
template <class Routine, class PrepareReplay>
auto FirstFaultEntry(Routine routine, PrepareReplay prepareReplay)
{
    ClearFpFaults();
    if (!tStepByStepOnly) {
        HeldDiagnostics held;
        try {
            auto results = routine.template operator()<Checks::AtEnd>();
            if (!FpFaultRaised()) {
                held.Release();
                return results;
            }
        } catch (...) {
            // The step-by-step run below throws what it finds.
        }
        ClearFpFaults();
        prepareReplay();
    }
    return routine.template operator()<Checks::EachStep>();
}

}  // namespace steam
