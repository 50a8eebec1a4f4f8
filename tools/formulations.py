#!/usr/bin/python3
"""The 1969 formulation less IAPWS-IF97 over typical turbine cases, from the
built quorix-cli: specific work and second-law efficiency.

    tools/formulations.py BUILD/app/cli/quorix-cli            tables on stdout
    tools/formulations.py BUILD/app/cli/quorix-cli --plot     also docs/formulations.png

The cases: inlet pressures from 10 to 190 bar, inlet temperatures from 400 to
650 °C (and 800 and 1000 °C, the hot end of the window's range), expanded
to a condenser (0.05 and 0.1 bar) or to a back pressure (1 and 5 bar) with
an isentropic efficiency of 0.85: every inlet is superheated (190 bar boils
at 361.5 °C). `batch` calculates each case with either formulation.
The plot needs Debian's python3-matplotlib (tools/deps.sh accuracy).
"""

import csv
import io
import pathlib
import statistics
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PLOT_PATH = ROOT / "docs" / "formulations.png"

INLET_PRESSURES_BAR = [10, 20, 40, 60, 80, 100, 120, 140, 160, 190]
INLET_TEMPERATURES_C = [400, 450, 500, 550, 600, 650, 800, 1000]
OUTLET_PRESSURES_BAR = [0.05, 0.1, 1, 5]
EFFICIENCY = 0.85
FLOW_KG_S = 1


def cases():
    for p2 in OUTLET_PRESSURES_BAR:
        for T1 in INLET_TEMPERATURES_C:
            for p1 in INLET_PRESSURES_BAR:
                yield p1, T1, p2


def run_batch(cli, formulation, rows):
    text = "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n" + "".join(
        f"{p1},{T1},{p2},{EFFICIENCY},{FLOW_KG_S},\n" for p1, T1, p2 in rows)
    out = subprocess.run([cli, "batch", "--threads", "1", "--formulation", formulation], input=text,
                         capture_output=True, text=True, check=True).stdout
    results = list(csv.DictReader(io.StringIO(out)))
    for r in results:
        if r["error"]:
            sys.exit(f"formulations: {formulation} failed at {r['p1_bar']} bar, {r['t1_C']} °C "
                     f"to {r['p2_bar']} bar: {r['error']}")
    return results


def differences(cli):
    rows = list(cases())
    old, new = run_batch(cli, "1969", rows), run_batch(cli, "if97", rows)
    out = []
    for (p1, T1, p2), a, b in zip(rows, old, new):
        w69, w97 = float(a["turbine_specific_work_kJ_kg"]), float(b["turbine_specific_work_kJ_kg"])
        e69, e97 = float(a["turbine_second_law_efficiency"]), float(b["turbine_second_law_efficiency"])
        out.append({"p1": p1, "T1": T1, "p2": p2, "w69": w69, "w97": w97, "dw": w69 - w97,
                    "dw_pct": 100 * (w69 - w97) / w97, "def2L": 100 * (e69 - e97)})
    return out


def worst(values, key):
    return max(values, key=lambda d: abs(d[key]))


def print_tables(diffs):
    print(f"{len(diffs)} cases, efficiency {EFFICIENCY}\n")
    print("| Outlet | Cases | Wesp 1969 − IF97, largest (kJ/kg) | Median (kJ/kg) | Largest (%) "
          "| ef2L 1969 − IF97, largest (points) | Median (points) | Worst case |")
    print("|---|---|---|---|---|---|---|---|")
    for p2 in OUTLET_PRESSURES_BAR:
        group = [d for d in diffs if d["p2"] == p2]
        w = worst(group, "dw")
        e = worst(group, "def2L")
        print(f"| {p2:g} bar | {len(group)} | {w['dw']:+.2f} | {statistics.median(d['dw'] for d in group):+.2f} "
              f"| {worst(group, 'dw_pct')['dw_pct']:+.3f} | {e['def2L']:+.3f} "
              f"| {statistics.median(d['def2L'] for d in group):+.3f} | {w['p1']} bar, {w['T1']} °C |")
    print()
    condensing = [d for d in diffs if d["p2"] == 0.1]
    print("Condensing at 0.1 bar, Wesp 1969 − IF97 in kJ/kg:\n")
    print("| T1 \\ p1 | " + " | ".join(f"{p} bar" for p in INLET_PRESSURES_BAR) + " |")
    print("|---" * (len(INLET_PRESSURES_BAR) + 1) + "|")
    for T1 in INLET_TEMPERATURES_C:
        cells = []
        for p1 in INLET_PRESSURES_BAR:
            d = next((d for d in condensing if d["p1"] == p1 and d["T1"] == T1), None)
            cells.append(f"{d['dw']:+.2f}" if d else "")
        print(f"| {T1} °C | " + " | ".join(cells) + " |")


def plot(diffs):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, axes = plt.subplots(2, len(OUTLET_PRESSURES_BAR), figsize=(15, 7.5), sharex=True, sharey="row")
    colours = plt.cm.viridis([i / (len(INLET_TEMPERATURES_C) - 1) for i in range(len(INLET_TEMPERATURES_C))])
    for column, p2 in enumerate(OUTLET_PRESSURES_BAR):
        for colour, T1 in zip(colours, INLET_TEMPERATURES_C):
            line = sorted((d for d in diffs if d["p2"] == p2 and d["T1"] == T1), key=lambda d: d["p1"])
            if not line:
                continue
            p1 = [d["p1"] for d in line]
            axes[0][column].plot(p1, [d["dw"] for d in line], marker="o", ms=3, color=colour, label=f"{T1} °C")
            axes[1][column].plot(p1, [d["def2L"] for d in line], marker="o", ms=3, color=colour)
        axes[0][column].set_title(f"p2 = {p2:g} bar")
        axes[1][column].set_xlabel("p1 (bar)")
        for row in axes:
            row[column].axhline(0, color="grey", lw=0.6)
            row[column].grid(alpha=0.3)
    axes[0][0].set_ylabel("Wesp 1969 − IF97 (kJ/kg)")
    axes[1][0].set_ylabel("ef2L 1969 − IF97 (percentage points)")
    handles, labels = axes[0][0].get_legend_handles_labels()
    fig.legend(handles, labels, title="T1", loc="center right", fontsize=9)
    fig.suptitle(f"The 1969 formulation less IAPWS-IF97, isentropic efficiency {EFFICIENCY}")
    fig.tight_layout(rect=(0, 0, 0.93, 1))
    fig.savefig(PLOT_PATH, dpi=80)
    print(f"\nwrote {PLOT_PATH.relative_to(ROOT)}")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    diffs = differences(sys.argv[1])
    print_tables(diffs)
    if "--plot" in sys.argv[2:]:
        plot(diffs)


if __name__ == "__main__":
    main()
