#!/usr/bin/python3
"""Reference states from python3-iapws (an independent IAPWS-IF97 code) for
the if97 library's reference test.

    tools/if97_reference.py     writes tests/data/if97_reference.csv

Run it with Debian's Python (/usr/bin/python3) after
`apt-get install python3-iapws` (or `tools/deps.sh accuracy`). Rows: states
from (p, T) in regions 1, 2, 3 and 5, from (p, x) inside the dome,
up to the critical pressure, and region 3's saturated states at their
pressure. Units: MPa, K, m3/kg, kJ/kg, kJ/(kg K).
"""

import csv
import math
import pathlib

from iapws import IAPWS97
from iapws import iapws97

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
# Above 16.529 MPa python3-iapws takes the saturated states at the densities of
# the backward equations v(p, T) of region 3 (IAPWS SR5-05), on which the
# region-3 equation misses p (6e-7 at 19 MPa, more nearer pc). These rows take each
# phase on its branch where the region-3 equation gives back p at Ts(p): the
# secant method on python3-iapws's region 3 from the backward density.
REGION3_SATURATION_MPA = [16.6, 17, 19, 21, 22]
SECANT_STEPS = 50


def region3_saturated(p, x):
    T = iapws97._TSat_P(p)
    def miss(rho):
        return iapws97._Region3(rho, T)["P"] - p
    r0 = 1.0 / iapws97._Backward3_sat_v_P(p, T, x)
    r1 = r0 * (1.0 + 1e-7)
    f0, f1 = miss(r0), miss(r1)
    for _ in range(SECANT_STEPS):
        if f1 == 0.0 or f1 == f0:
            break
        r0, r1 = r1, r1 - f1 * (r1 - r0) / (f1 - f0)
        f0, f1 = f1, miss(r1)
        if abs(r1 - r0) <= 1e-15 * r1:
            break
    state = iapws97._Region3(r1, T)
    u = state["h"] - 1000.0 * p * state["v"]
    return ["sat3", f"{p:.9g}", f"{x:.9g}", 3] + [f"{value:.12g}" for value in
                                                  (T, state["v"], state["h"], state["s"], u, x)]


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
    for p in REGION3_SATURATION_MPA:
        for x in (0.0, 1.0):
            rows.append(region3_saturated(p, x))
    with open(CSV_PATH, "w", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(["kind", "p_MPa", "T_K_or_x", "region", "T_K", "v_m3kg", "h_kJkg", "s_kJkgK", "u_kJkg", "x"])
        out.writerows(rows)
    print(f"{len(rows)} rows -> {CSV_PATH.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
