#!/usr/bin/python3
"""Reference values of water from IAPWS-95 and IAPWS-IF97 for the accuracy test.

    tools/accuracy_reference.py                   writes tests/data/iapws_reference.csv
                                                  and prints the turbine reference case
    tools/accuracy_reference.py --plot DEV.csv    draws docs/accuracy.png from the
                                                  deviations that the accuracy test
                                                  writes (QUORIX_ACCURACY_DEVIATIONS=DEV.csv)

Run it with Debian's Python (/usr/bin/python3); it installs python3-iapws (and
python3-matplotlib for --plot) through tools/deps.sh when they are missing.
"""

import argparse
import csv
import importlib
import math
import pathlib
import subprocess
import sys
import warnings

ROOT = pathlib.Path(__file__).resolve().parent.parent
CSV_PATH = ROOT / "tests" / "data" / "iapws_reference.csv"
PLOT_PATH = ROOT / "docs" / "accuracy.png"

KELVIN = 273.15            # K at 0 °C
BAR_PER_MPA = 10.0
TRIPLE_POINT_K = 273.16    # the zero of u and s in both formulations
CRITICAL_T_95_C = 373.946  # IAPWS-95
CRITICAL_T_PRODUCT_C = 374.136  # where the product's region 4 begins
# Above this IAPWS-IF97 leaves its region 2 for region 5 (to 2000 °C at up to
# 500 bar); IAPWS-95 is fitted up to 1000 °C and extrapolates well beyond.
IF97_REGION_5_FROM_C = 800.0

# State grid: pressures (bar, log-spaced, rounded to 4 significant digits)
# and temperatures (°C), up to the window's inlet limit of 1300 °C.
GRID_P_MIN_BAR, GRID_P_MAX_BAR, GRID_P_COUNT = 0.01, 190.0, 20
GRID_TEMPERATURES_C = [1.0, 5.0] + [float(t) for t in range(10, 1301, 10)]
# Points this close to the saturation temperature (K) are left out: there the
# phase that each formulation picks depends on its own saturation curve.
SATURATION_MARGIN_K = 1.0

# Saturation line: from just above the triple-point pressure to 190 bar.
SAT_P_MIN_BAR, SAT_P_MAX_BAR, SAT_P_COUNT = 0.00612, 190.0, 40

# Isentropic expansions (p1 bar, t1 °C, p2 bar): the window's initial inputs,
# and the hottest inlet the window admits, at its highest pressure.
TURBINE_CASES = [(80.0, 480.0, 0.07), (190.0, 1300.0, 1.0)]

HEADER = ["kind", "formulation", "p_bar", "t_C", "v_dm3_kg", "h_kJ_kg", "s_kJ_kgK"]


def import_or_install(module):
    try:
        return importlib.import_module(module)
    except ImportError:
        subprocess.run([str(ROOT / "tools" / "deps.sh"), "accuracy"], check=True)
        return importlib.import_module(module)


def log_spaced(lo, hi, count):
    values = [lo * (hi / lo) ** (i / (count - 1)) for i in range(count)]
    values = [float(f"{v:.4g}") for v in values]
    values[0], values[-1] = lo, hi
    return values


def formulations(iapws):
    return {"IAPWS-95": iapws.IAPWS95, "IAPWS-IF97": iapws.IAPWS97}


def state_row(kind, name, p_bar, t_c, st):
    # v in m3/kg -> dm3/kg (= cm3/g, the product's unit)
    return [kind, name, p_bar, t_c, st.v * 1000.0, st.h, st.s]


def tsat_c(model, p_bar):
    return model(P=p_bar / BAR_PER_MPA, x=0).T - KELVIN


def region_of(t_c, tsat):
    if abs(t_c - tsat) < SATURATION_MARGIN_K:
        return None
    if t_c < tsat:
        return "liquid"
    if t_c < CRITICAL_T_95_C - SATURATION_MARGIN_K:
        return "vapour"
    if t_c > IF97_REGION_5_FROM_C:
        return "hot"
    if t_c > CRITICAL_T_PRODUCT_C + SATURATION_MARGIN_K:
        return "supercritical"
    return None  # between the two critical temperatures the region names disagree


def check_agreement(row95, row97):
    """IAPWS-IF97 reproduces IAPWS-95 closely; a wide gap means a failed solve."""
    dv = abs(row97[4] / row95[4] - 1.0)
    dh = abs(row97[5] - row95[5])
    if dv > 2e-3 or dh > 2.0:
        raise RuntimeError(f"formulations disagree at {row95[2]} bar, {row95[3]} °C: {row95} {row97}")


def grid_rows(iapws):
    models = formulations(iapws)
    rows = []
    for p_bar in log_spaced(GRID_P_MIN_BAR, GRID_P_MAX_BAR, GRID_P_COUNT):
        tsat = tsat_c(iapws.IAPWS95, p_bar)
        for t_c in GRID_TEMPERATURES_C:
            kind = region_of(t_c, tsat)
            if kind is None:
                continue
            pair = [state_row(kind, name, p_bar, t_c, model(P=p_bar / BAR_PER_MPA, T=t_c + KELVIN))
                    for name, model in models.items()]
            check_agreement(*pair)
            rows += pair
    return rows


def reference_rows(iapws):
    # The saturated liquid at the triple point: IAPWS-95 sets u = s = 0 there.
    rows = []
    for name, model in formulations(iapws).items():
        st = model(T=TRIPLE_POINT_K, x=0)
        rows.append(state_row("reference", name, st.P * BAR_PER_MPA, TRIPLE_POINT_K - KELVIN, st))
    return rows


def saturation_rows(iapws):
    return [["saturation", name, p_bar, tsat_c(model, p_bar), "", "", ""]
            for p_bar in log_spaced(SAT_P_MIN_BAR, SAT_P_MAX_BAR, SAT_P_COUNT)
            for name, model in formulations(iapws).items()]


def isentropic_outlet(model, p_bar, s):
    """(t °C, v dm3/kg, h) at p_bar and entropy s; mixed by hand in the wet region,
    where the library's own (P, s) solve is not reliable."""
    f, g = model(P=p_bar / BAR_PER_MPA, x=0), model(P=p_bar / BAR_PER_MPA, x=1)
    if f.s <= s <= g.s:
        x = (s - f.s) / (g.s - f.s)
        return f.T - KELVIN, 1000.0 * (f.v + x * (g.v - f.v)), f.h + x * (g.h - f.h)
    st = model(P=p_bar / BAR_PER_MPA, s=s)
    return st.T - KELVIN, 1000.0 * st.v, st.h


def turbine_rows(iapws):
    """Each case's inlet row followed by its isentropic outlet row."""
    rows = []
    for p1, t1, p2 in TURBINE_CASES:
        for name, model in formulations(iapws).items():
            inlet = model(P=p1 / BAR_PER_MPA, T=t1 + KELVIN)
            t2, v2, h2 = isentropic_outlet(model, p2, inlet.s)
            rows.append(state_row("turbine_inlet", name, p1, t1, inlet))
            rows.append(["turbine_outlet", name, p2, t2, v2, h2, inlet.s])
    return rows


def number_text(value):
    return value if isinstance(value, str) else f"{value:.10g}"


def write_reference(iapws):
    rows = reference_rows(iapws) + grid_rows(iapws) + saturation_rows(iapws) + turbine_rows(iapws)
    CSV_PATH.parent.mkdir(parents=True, exist_ok=True)
    with open(CSV_PATH, "w", newline="") as out:
        out.write(f"# Water from IAPWS-95 and IAPWS-IF97 (python iapws {iapws.__version__}), "
                  "made by tools/accuracy_reference.py.\n"
                  "# v dm3/kg, h kJ/kg, s kJ/(kg K); supercritical rows end at 800 °C, hot rows "
                  "go on to 1300 °C; saturation rows give the saturation temperature in t_C; "
                  "each turbine_outlet is the isentropic outlet of the turbine_inlet before it.\n")
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(HEADER)
        writer.writerows([number_text(v) for v in row] for row in rows)
    print(f"{CSV_PATH.relative_to(ROOT)}: {len(rows)} rows")
    return rows


def print_turbine_cases(rows):
    inlets = [r for r in rows if r[0] == "turbine_inlet"]
    outlets = [r for r in rows if r[0] == "turbine_outlet"]
    for inlet, outlet in zip(inlets, outlets):
        print(f"Isentropic expansion {inlet[2]:g} bar, {inlet[3]:g} °C -> {outlet[2]:g} bar, "
              f"{inlet[1]:10s} h1 {inlet[5]:.2f} kJ/kg  s1 {inlet[6]:.5f} kJ/(kg K)  "
              f"h2s {outlet[5]:.2f} kJ/kg  t2s {outlet[3]:.3f} °C  Wesp {inlet[5] - outlet[5]:.2f} kJ/kg")


def plot(deviations_csv):
    matplotlib = import_or_install("matplotlib")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    with open(deviations_csv) as f:
        rows = [r for r in csv.DictReader(f) if r["formulation"] == "IAPWS-95"]
    states = [r for r in rows if r["kind"] != "saturation"]
    sat = [r for r in rows if r["kind"] == "saturation"]

    fig, axes = plt.subplots(2, 2, figsize=(11, 7.5), layout="constrained")
    panels = [("dv_rel", 100.0, "specific volume, %"), ("dh", 1.0, "enthalpy, kJ/kg"),
              ("ds", 1.0, "entropy, kJ/(kg K)")]
    for ax, (column, scale, label) in zip(axes.flat, panels):
        points = ax.scatter([float(r["t_C"]) for r in states],
                            [float(r[column]) * scale for r in states],
                            c=[math.log10(float(r["p_bar"])) for r in states], s=6, cmap="viridis")
        ax.set_xlabel("temperature, °C")
        ax.set_ylabel(label)
        ax.axhline(0.0, color="grey", lw=0.5)
        ax.axvline(IF97_REGION_5_FROM_C, color="grey", lw=0.5, ls=":")
    fig.colorbar(points, ax=axes, shrink=0.6, label="log10(pressure / bar), state panels")
    ax = axes.flat[3]
    ax.semilogx([float(r["p_bar"]) for r in sat], [float(r["dtsat"]) for r in sat], "o-", ms=3)
    ax.set_xlabel("pressure, bar")
    ax.set_ylabel("saturation temperature, K")
    ax.axhline(0.0, color="grey", lw=0.5)
    fig.suptitle("Quorix minus IAPWS-95 (h and s from the triple-point liquid of each)")
    PLOT_PATH.parent.mkdir(parents=True, exist_ok=True)
    fig.savefig(PLOT_PATH, dpi=90)
    print(f"{PLOT_PATH.relative_to(ROOT)} written")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--plot", metavar="DEVIATIONS_CSV", help="draw docs/accuracy.png")
    args = parser.parse_args()
    if args.plot:
        plot(args.plot)
        return
    iapws = import_or_install("iapws")
    # A solve that did not converge must stop the script, not leave a wrong value.
    warnings.simplefilter("error", RuntimeWarning)
    warnings.simplefilter("ignore", DeprecationWarning)
    print_turbine_cases(write_reference(iapws))


if __name__ == "__main__":
    sys.exit(main())
