#!/usr/bin/python3
"""Reference figures from python3-iapws (an independent IAPWS-IF97 code) for
the one-section part-load cases of tests/core/offdesign_test.cpp.

    /usr/bin/python3 tools/offdesign_reference.py

The design: 100 bar, 500 °C to 0.1 bar, efficiency 0.85, 10 kg/s. Its cone
constant K = m / sqrt((p1^2 - p2^2) / (p1 v1)); at another flow m the inlet
pressure p solves p^2 = p2^2 + (m / K)^2 p v(p), v at the design inlet's
enthalpy (throttle) or temperature (sliding), by plain substitution. Prints
each case's load, governing, the inlet pressure after the valve (bar), the
shaft power (kW), the exhaust's enthalpy (kJ/kg) and the throttle loss
(kW, m T0 (s - s_design), T0 = 298.15 K).
"""

from math import sqrt

from iapws import IAPWS97

P1, T1, P2, ETA, FLOW = 100.0, 500.0, 0.1, 0.85, 10.0
T0 = 298.15


def inlet(p, governing, design):
    if governing == "throttle":
        return IAPWS97(P=p / 10, h=design.h)
    return IAPWS97(P=p / 10, T=design.T)


def case(load, governing):
    design = IAPWS97(P=P1 / 10, T=T1 + 273.15)
    K = FLOW / sqrt((P1**2 - P2**2) / (P1 * design.v))
    m = load * FLOW
    p = P1
    for _ in range(200):
        state = inlet(p, governing, design)
        p = sqrt(P2**2 + (m / K) ** 2 * p * state.v)
    state = inlet(p, governing, design)
    ideal = IAPWS97(P=P2 / 10, s=state.s)
    work = ETA * (state.h - ideal.h)
    loss = m * T0 * (state.s - design.s) if governing == "throttle" else 0.0
    return p, m * work, state.h - work, loss


for load, governing in [(0.6, "throttle"), (0.3, "throttle"), (0.6, "sliding"), (1.1, "sliding")]:
    p, power, h2, loss = case(load, governing)
    print(f"{{{load}, Governing::{governing.capitalize()}, {p:.12g}, {power:.12g}, {h2:.12g}, {loss:.12g}}},")
