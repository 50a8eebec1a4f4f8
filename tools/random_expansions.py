#!/usr/bin/env python3
"""Random ordinary expansions as quorix-cli batch input, from a fixed seed.

    tools/random_expansions.py COUNT [SEED] > cases.csv

Inlet 0.006109 to 190 bar and 0 to 1300 °C, outlet pressure between
0.006109 bar and the inlet's, isentropic efficiency 0.5 to 1, all uniform;
flow 1 kg/s. Numbers are written in the shortest form that reads
back to the same double.
"""
import random
import sys

P_MIN, P_MAX = 0.006109, 190.0  # bar
T_MAX = 1300.0  # °C
EFIS_MIN, EFIS_MAX = 0.5, 1.0


def uniform(rng, lo, hi):
    return lo + (hi - lo) * rng.random()


def main():
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    out = sys.stdout
    out.write("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n")
    for _ in range(count):
        p1 = uniform(rng, P_MIN, P_MAX)
        p2 = uniform(rng, P_MIN, p1)
        t1 = uniform(rng, 0.0, T_MAX)
        efis = uniform(rng, EFIS_MIN, EFIS_MAX)
        out.write(f"{p1!r},{t1!r},{p2!r},{efis!r},1,\n")


if __name__ == "__main__":
    main()
