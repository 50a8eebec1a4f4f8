#!/usr/bin/python3
"""Reference figures from python3-iapws (an independent IAPWS-IF97 code) for
the several-section expansions of tests/core/expansion_test.cpp.

    /usr/bin/python3 tools/expansion_reference.py

prints the rows of that test's table: the case's name, then the total shaft
power (kW), the reheat duty (kW), the exhaust's enthalpy (kJ/kg) and
moisture, and each section's outlet enthalpy (kJ/kg). Each section expands
from its inlet (the previous outlet's pressure and enthalpy, or the
reheater's pressure and temperature) to its outlet pressure with
h2 = h1 - efficiency (h1 - h2s); with Baumann's rule the efficiency is the
dry one times 1 - alpha (y1 + y2) / 2, iterated to a fixed point.
"""

from iapws import IAPWS97

# name, p1 bar, T1 °C, inlet flow kg/s, sections:
# (p2 bar, efficiency, extraction fraction, reheat °C or None, Baumann alpha or None)
CASES = [
    ("extraction", 100, 500, 10, [(10, 0.85, 0.2, None, None), (0.1, 0.8, 0, None, None)]),
    ("extraction_ideal", 100, 500, 10, [(10, 1.0, 0.2, None, None), (0.1, 1.0, 0, None, None)]),
    ("reheat_ideal", 100, 500, 10, [(20, 1.0, 0, 500, None), (0.1, 1.0, 0, None, None)]),
    ("reheat", 100, 500, 10, [(20, 0.88, 0, 500, None), (0.1, 0.85, 0, None, None)]),
    ("baumann", 100, 500, 10, [(10, 0.85, 0.2, None, None), (0.1, 0.88, 0, None, 1.0)]),
]


def moisture(state):
    x = state.x
    return 1 - x if 0 <= x < 1 and state.region == 4 else 0.0


def section(inlet, p2, eta, alpha):
    ideal = IAPWS97(P=p2 / 10, s=inlet.s)
    used = eta
    for _ in range(200):
        outlet = IAPWS97(P=p2 / 10, h=inlet.h - used * (inlet.h - ideal.h))
        if alpha is None:
            break
        nxt = eta * (1 - alpha * (moisture(inlet) + moisture(outlet)) / 2)
        if abs(nxt - used) < 1e-15:
            break
        used = nxt
    return outlet


for name, p1, t1, flow, sections in CASES:
    inlet = IAPWS97(P=p1 / 10, T=t1 + 273.15)
    power = reheat = 0.0
    outlets = []
    for p2, eta, fraction, reheat_t, alpha in sections:
        outlet = section(inlet, p2, eta, alpha)
        power += flow * (inlet.h - outlet.h)
        outlets.append(outlet.h)
        flow *= 1 - fraction
        if reheat_t is None:
            inlet = outlet
        else:
            inlet = IAPWS97(P=p2 / 10, T=reheat_t + 273.15)
            reheat += flow * (inlet.h - outlet.h)
    print(f"    {{\"{name}\", {power!r}, {reheat!r}, {outlets[-1]!r}, {moisture(outlet)!r}, "
          f"{{{', '.join(repr(h) for h in outlets)}}}}},")
