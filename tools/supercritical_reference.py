#!/usr/bin/python3
"""Reference figures from python3-iapws (an independent IAPWS-IF97 code) for
the supercritical turbines of tests/core/inlet_test.cpp.

    /usr/bin/python3 tools/supercritical_reference.py

prints the rows of that test's table: p1 (bar), T1 (°C), p2 (bar), the
efficiency, then h1, s1, h2s and h2 (kJ/kg, kJ/(kg K)), h2s at p2 and s1,
h2 = h1 - efficiency (h1 - h2s).
"""

from iapws import IAPWS97

CASES = [  # p1 bar, T1 °C, p2 bar, efficiency
    (250, 600, 0.05, 0.9),
    (300, 650, 0.05, 0.9),
    (350, 720, 0.05, 0.9),
    (250, 380, 0.05, 0.9),   # region 3 inlet
    (1000, 800, 0.05, 0.9),  # the top of IF97's pressures
    (500, 2000, 0.05, 0.9),  # region 5
    (350, 720, 250, 0.9),    # an outlet above the critical pressure
]

for p1, t1, p2, eta in CASES:
    inlet = IAPWS97(P=p1 / 10, T=t1 + 273.15)
    ideal = IAPWS97(P=p2 / 10, s=inlet.s)
    h2 = inlet.h - eta * (inlet.h - ideal.h)
    print(f"    {{{p1}, {t1}, {p2}, {eta}, {inlet.h!r}, {inlet.s!r}, {ideal.h!r}, {h2!r}}},")
