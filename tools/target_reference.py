#!/usr/bin/python3
"""Reference solutions of targets from IAPWS-IF97 (python3-iapws), for
tests/core/target_test.cpp, where they are pasted as a fixture table.

    tools/target_reference.py     prints the table's rows

Each row solves one turbine input by bisection on python3-iapws's states,
so that the reference shares no code with Quorix. Run it with Debian's Python
(/usr/bin/python3); tools/deps.sh accuracy installs python3-iapws.
"""

from iapws import IAPWS97

KELVIN = 273.15
MPA_PER_BAR = 0.1


def outlet(p1_bar, t1_c, p2_bar, efis):
    """Inlet and outlet enthalpies (kJ/kg) and the outlet's quality."""
    inlet = IAPWS97(P=p1_bar * MPA_PER_BAR, T=t1_c + KELVIN)
    p2 = p2_bar * MPA_PER_BAR
    h2 = inlet.h - efis * (inlet.h - IAPWS97(P=p2, s=inlet.s).h)
    liquid, vapour = IAPWS97(P=p2, x=0.0), IAPWS97(P=p2, x=1.0)
    return inlet.h, h2, (h2 - liquid.h) / (vapour.h - liquid.h)


def bisect(f, low, high, steps=80):
    """The root of an increasing f between low and high."""
    for _ in range(steps):
        middle = (low + high) / 2
        low, high = (middle, high) if f(middle) < 0 else (low, middle)
    return (low + high) / 2


def efficiency_for_outlet_temperature(p1_bar, t1_c, p2_bar, t2_c):
    """A measured superheated outlet: efis = (h1 - h2) / (h1 - h2s), no iteration."""
    inlet = IAPWS97(P=p1_bar * MPA_PER_BAR, T=t1_c + KELVIN)
    h2 = IAPWS97(P=p2_bar * MPA_PER_BAR, T=t2_c + KELVIN).h
    h2s = IAPWS97(P=p2_bar * MPA_PER_BAR, s=inlet.s).h
    return (inlet.h - h2) / (inlet.h - h2s)


def main():
    # The lowest inlet temperature at 100 bar keeping x2 >= 0.88 (0.08 bar, efis 0.85).
    t1 = bisect(lambda t: outlet(100.0, t, 0.08, 0.85)[2] - 0.88, 400.0, 700.0)
    h1, h2, _ = outlet(100.0, t1, 0.08, 0.85)
    print(f"    {{\"t1 for x2 = 0.88\", SolveVariable::T1, {t1!r}, {h1!r}, {h2!r}}},")
    # 40 bar, 400 °C to 4 bar with the exhaust at 210 °C: the efficiency.
    efis = efficiency_for_outlet_temperature(40.0, 400.0, 4.0, 210.0)
    h1, h2, _ = outlet(40.0, 400.0, 4.0, efis)
    print(f"    {{\"efis for t2 = 210 C\", SolveVariable::Efis, {efis!r}, {h1!r}, {h2!r}}},")


if __name__ == "__main__":
    main()
