#!/usr/bin/env python3
"""Power and second-law efficiency of a steam turbine against its isentropic
efficiency: 10 kg/s of steam at 80 bar, at three inlet temperatures, expanding
to 0.07 bar.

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
    t1 = np.array([400.0, 480.0, 560.0])
    # One call for the whole sweep: a row for each efficiency and a column
    # for each inlet temperature, the scalars broadcast against both.
    table = quorix.turbine_table(p1_bar=80, t1_C=t1[np.newaxis, :], p2_bar=0.07,
                                 efis=efis[:, np.newaxis], flow_kg_s=10)
    failed = [error for error in table["error"].flat if error]
    if failed:
        print(f"{len(failed)} cases failed: {failed[0]}", file=sys.stderr)
        return 1

    figure, (power_axis, efficiency_axis) = plt.subplots(
        2, 1, sharex=True, figsize=(8, 7), dpi=100)
    for column, temperature in enumerate(t1):
        label = f"{temperature:.0f} °C"
        power_axis.plot(efis, table["turbine_power_kW"][:, column] / 1000, label=label)
        efficiency_axis.plot(efis, table["turbine_second_law_efficiency"][:, column], label=label)
    efficiency_axis.plot(efis, efis, color="grey", linestyle="--", linewidth=1,
                         label="equal to the isentropic")

    power_axis.set_ylabel("Power (MW)")
    power_axis.set_title("Steam turbine: 10 kg/s at 80 bar expanding to 0.07 bar")
    efficiency_axis.set_ylabel("Second-law efficiency")
    efficiency_axis.set_xlabel("Isentropic efficiency")
    for axis in (power_axis, efficiency_axis):
        axis.grid(True, alpha=0.3)
        axis.legend(title="Inlet" if axis is power_axis else None, loc="upper left")
    figure.tight_layout()
    figure.savefig(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
