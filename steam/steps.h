// The equation of state and the correlation without the flag clearing of
// their public entry, for use inside an evaluation, where every step has
// already tested the flags (reading the status register is slow).
#pragma once

namespace steam::step {

void PropsVT(double v, double t, double& p, double& u, double& h, double& s);
double PressureVT(double v, double t);
double FlowExergy(double h, double h0, double T0, double s, double s0);
double PsatT(double t);

}  // namespace steam::step
