#!/usr/bin/python3
"""Reference states from python3-iapws (an independent IAPWS-IF97 code) for
the if97 library's reference test.

    tools/if97_reference.py     writes tests/data/if97_reference.csv

Run it with Debian's Python (/usr/bin/python3) after
`apt-get install python3-iapws` (or `tools/deps.sh accuracy`). Rows: states
from (p, T) in regions 1, 2, 3 and 5, and from (p, x) inside the dome,
up to the critical pressure. Units: MPa, K, m3/kg, kJ/kg, kJ/(kg K).
"""

import csv
import math
import pathlib

from iapws import IAPWS97

ROOT = pathlib.Path(__file__).resolve().parent.parent
CSV_PATH = ROOT / "tests" / "data" / "if97_reference.csv"

PRESSURES_MPA = [0.001, 0.007, 0.05, 0.101325, 0.5, 1, 3, 8, 12, 16, 18, 20, 22, 25, 30, 40, 50, 70, 100]
TEMPERATURES_K = [275, 300, 350, 400, 450, 500, 550, 600, 620, 630, 640, 650, 660, 680, 700,
                  750, 800, 850, 900, 1000, 1070, 1100, 1300, 1600, 2000, 2273.15]
DOME_PRESSURES_MPA = [0.001, 0.007, 0.1, 1, 5, 10, 16, 17, 19, 21, 22]
DOME_FRACTIONS = [0.0, 0.3, 0.7, 1.0]
# Near the critical point python3-iapws's mixture is not the mixture of its own
# saturated states (3e-3 apart at 22 MPa): there only those are written.
MIXTURE_MAX_MPA = 21.0
# Points this close to the saturation line (K) are left out: there the phase
# each code picks depends on rounding.
SATURATION_MARGIN_K = 0.5


def row(kind, p, second, state):
    return [kind, f"{p:.9g}", f"{second:.9g}", state.region, f"{state.T:.12g}", f"{state.v:.12g}",
            f"{state.h:.12g}", f"{state.s:.12g}", f"{state.u:.12g}", f"{state.x:.12g}"]


def main():
    rows = []
    for p in PRESSURES_MPA:
        for T in TEMPERATURES_K:
            if T > 1073.15 and p > 50:
                continue
            if T < 647.096 and p < 22.064:
                Ts = IAPWS97(P=p, x=0).T
                if abs(T - Ts) < SATURATION_MARGIN_K:
                    continue
            state = IAPWS97(P=p, T=T)
            if state.region not in (1, 2, 3, 5) or not math.isfinite(state.h):
                continue
            rows.append(row("pT", p, T, state))
    for p in DOME_PRESSURES_MPA:
        for x in DOME_FRACTIONS:
            if 0.0 < x < 1.0 and p > MIXTURE_MAX_MPA:
                continue
            rows.append(row("px", p, x, IAPWS97(P=p, x=x)))
    with open(CSV_PATH, "w", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(["kind", "p_MPa", "T_K_or_x", "region", "T_K", "v_m3kg", "h_kJkg", "s_kJkgK", "u_kJkg", "x"])
        out.writerows(rows)
    print(f"{len(rows)} rows -> {CSV_PATH.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
