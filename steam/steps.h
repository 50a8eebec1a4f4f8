// The equation of state and the correlation without the flag clearing of
// their public entry, for use inside an evaluation, where the steps before
// have already tested the flags (Checks::EachStep) or leave the test to the
// end of the evaluation (Checks::AtEnd).
#pragma once

#include "fpfault.h"

namespace steam::step {

template <Checks C = Checks::EachStep>
void PropsVT(double v, double t, double& p, double& u, double& h, double& s);
template <Checks C = Checks::EachStep>
double PressureVT(double v, double t);
template <Checks C = Checks::EachStep>
double FlowExergy(double h, double h0, double T0, double s, double s0);
template <Checks C = Checks::EachStep>
double PsatT(double t);

}  // namespace steam::step
