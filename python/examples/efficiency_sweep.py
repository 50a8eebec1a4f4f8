#!/usr/bin/env python3
"""Power and second-law efficiency of a steam turbine against its isentropic
efficiency: 10 kg/s of steam at 80 bar and 480 °C expanding to 0.07 bar.

Usage: efficiency_sweep.py PICTURE.png
"""

import sys

import matplotlib

matplotlib.use("Agg")  # a file, no window
import matplotlib.pyplot as plt
import numpy as np

import quorix


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    efis = np.linspace(0.5, 1.0, 51)
    # One call for the whole sweep: the inlet, outlet and flow broadcast
    # against the array of efficiencies.
    table = quorix.turbine_table(p1_bar=80, t1_C=480, p2_bar=0.07, efis=efis, flow_kg_s=10)
    failed = [error for error in table["error"] if error]
    if failed:
        print(f"{len(failed)} cases failed: {failed[0]}", file=sys.stderr)
        return 1

    figure, power_axis = plt.subplots(figsize=(8, 5), dpi=100)
    power_axis.plot(efis, table["turbine_power_kW"] / 1000, color="tab:blue")
    power_axis.set_xlabel("Isentropic efficiency")
    power_axis.set_ylabel("Power (MW)", color="tab:blue")
    power_axis.tick_params(axis="y", labelcolor="tab:blue")
    power_axis.grid(True, alpha=0.3)

    efficiency_axis = power_axis.twinx()
    efficiency_axis.plot(efis, table["turbine_second_law_efficiency"], color="tab:red")
    efficiency_axis.set_ylabel("Second-law efficiency", color="tab:red")
    efficiency_axis.tick_params(axis="y", labelcolor="tab:red")

    power_axis.set_title("Steam turbine: 10 kg/s, 80 bar and 480 °C to 0.07 bar")
    figure.tight_layout()
    figure.savefig(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
