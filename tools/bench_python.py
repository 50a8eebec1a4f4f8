#!/usr/bin/env python3
"""Speed of the Python module against quorix-cli and CalcTurbine.

  tools/bench_python.py [BUILD_DIR [CASES [RUNS]]]   (default: build 1000000 5)

1. quorix.turbine_table on CASES seeded cases across the admitted inputs,
   with one thread and with two, and quorix-cli batch on the same cases
   written as CSV, each a whole process timed by farm-bench (medians of
   RUNS, alternating pairs); the table's own call is also timed inside its
   process. The table's rows are checked against the batch's first.
   Then callgrind's instructions per case of each, which repeat exactly.
2. The overhead of a quorix.turbine call over CalcTurbine, reference case
   at efficiency 0.85: timeit medians against bench_turbine's Google
   Benchmark median, and callgrind's instructions per call (the difference
   between 1100 and 100 calls) against callgrind_turbine's.
"""

import csv
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import timeit

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PYTHON = "/usr/bin/python3"  # the module is built for Debian's Python


def farm_bench(command, baseline, runs):
    """Runs farm-bench on A against B and prints its report; returns the
    median wall seconds of A and B and of their ratio."""
    done = subprocess.run(
        ["farm-bench", "-n", str(runs), "--timeout", "3600", "--vs", shlex.join(baseline), "--",
         *command], capture_output=True, text=True, check=True)
    print(done.stdout, end="")
    median = {}
    for name in ("A wall s", "B wall s", "A/B wall"):
        median[name] = float(re.search(re.escape(name) + r"\s+\S+\s+(\S+)", done.stdout).group(1))
    return median


def run_table(path, threads, log):
    """Inside a timed process: the table of the saved cases; its call's
    seconds go to the log."""
    import numpy as np

    import quorix

    cases = np.load(path)
    start = time.perf_counter()
    table = quorix.turbine_table(*cases.T, threads=threads)
    seconds = time.perf_counter() - start
    with open(log, "a", encoding="ascii") as out:
        out.write(f"{seconds}\n")
    return 0 if all(isinstance(error, str) for error in table["error"]) else 1


def call_seconds(log):
    """The median of the table calls logged, less the warm-up run's."""
    with open(log, encoding="ascii") as lines:
        return statistics.median(float(line) for line in list(lines)[1:])


def make_cases(count, folder):
    import numpy as np

    rng = np.random.default_rng(20240611)
    p1 = rng.uniform(1, 190, count)
    by_power = rng.random(count) < 0.5
    cases = np.column_stack([
        p1, rng.uniform(100, 1300, count), p1 * rng.uniform(0.001, 0.95, count),
        rng.uniform(0.5, 1.0, count),
        np.where(by_power, np.nan, rng.uniform(0.1, 500, count)),
        np.where(by_power, rng.uniform(10, 5e5, count), np.nan)])
    npy = os.path.join(folder, "cases.npy")
    np.save(npy, cases)
    text = os.path.join(folder, "cases.csv")
    with open(text, "w", encoding="ascii") as out:
        out.write("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n")
        for row in cases.tolist():
            out.write(",".join("" if v != v else repr(v) for v in row) + "\n")
    return npy, text


def check_against_batch(build, npy, text, folder, rows=20000):
    """The table equals the batch on the first rows (the test suite checks more)."""
    import numpy as np

    import quorix

    head = os.path.join(folder, "head.csv")
    with open(text, encoding="ascii") as full, open(head, "w", encoding="ascii") as out:
        for _ in range(rows + 1):
            out.write(full.readline())
    done = subprocess.run([os.path.join(build, "app/cli/quorix-cli"), "batch", head],
                          capture_output=True, text=True, check=False)
    batch = list(csv.reader(done.stdout.splitlines()))
    table = quorix.turbine_table(*np.load(npy)[:rows].T)
    for j, name in enumerate(batch[0]):
        column = table[name]
        for i, row in enumerate(batch[1:]):
            expected = row[j]
            got = column[i]
            if column.dtype == object:
                same = got == expected
            elif column.dtype.kind == "i":
                same = got == (int(expected) if expected else 0)
            else:
                value = float(expected) if expected else float("nan")
                same = np.float64(got).tobytes() == np.float64(value).tobytes()
            if not same:
                sys.exit(f"table and batch differ at case {i}, {name}: {got!r} {expected!r}")
    print(f"table equals batch on the first {rows} cases")


def instructions(command, env=None):
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *command],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env,
                          check=False)
    return int(re.search(r"refs:\s+([\d,]+)", done.stderr).group(1).replace(",", ""))


CALLS = """
import sys, quorix
for _ in range(int(sys.argv[1])):
    quorix.turbine(80.0, 480.0, 0.07, 0.85, flow_kg_s=1.0)
"""


def call_overhead(build):
    import quorix

    call = timeit.Timer("f(80.0, 480.0, 0.07, 0.85, flow_kg_s=1.0)", globals={"f": quorix.turbine})
    per_call = statistics.median(t / 20000 for t in call.repeat(repeat=15, number=20000)) * 1e6
    print(f"quorix.turbine: median {per_call:.2f} us a call (timeit, 15 x 20000)")
    bench = os.path.join(build, "bench/bench_turbine")
    if os.path.exists(bench):
        done = subprocess.run([bench, "--benchmark_filter=^BM_CalcTurbine_Efis085$",
                               "--benchmark_repetitions=15", "--benchmark_report_aggregates_only=true"],
                              capture_output=True, text=True, check=True)
        median = re.search(r"_median\s+(\d+) ns\s+(\d+) ns", done.stdout)
        wall, cpu = (int(median.group(k)) / 1000 for k in (1, 2))
        print(f"CalcTurbine: median {wall:.2f} us wall, {cpu:.2f} us cpu (bench_turbine, 15 repetitions)")
        print(f"overhead of the call: {per_call - wall:.2f} us over the wall median")
    driver = os.path.join(build, "bench/callgrind_turbine")
    if shutil.which("valgrind") and os.path.exists(driver):
        env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"))
        python = [instructions([PYTHON, "-c", CALLS, str(n)], env) for n in (100, 1100)]
        native = [instructions([driver, str(n), "0.85", "1969"]) for n in (1, 101)]
        per_python = (python[1] - python[0]) // 1000
        per_native = (native[1] - native[0]) // 100
        print(f"instructions: {per_python} a quorix.turbine call, {per_native} a CalcTurbine, "
              f"{per_python - per_native} more")


def table_instructions(build, npy, text, folder):
    """Instructions per case of the table and of the batch, one thread each:
    callgrind's count on the first 2200 cases less that on the first 200."""
    import numpy as np

    cases = np.load(npy)
    env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"))
    cli = os.path.join(build, "app/cli/quorix-cli")
    with open(text, encoding="ascii") as full:
        lines = [full.readline() for _ in range(2201)]
    counts = {}
    for rows in (200, 2200):
        part = os.path.join(folder, f"part{rows}")
        np.save(part + ".npy", cases[:rows])
        with open(part + ".csv", "w", encoding="ascii") as out:
            out.writelines(lines[:rows + 1])
        counts["table", rows] = instructions(
            [PYTHON, os.path.abspath(__file__), "--run-table", part + ".npy", "1", part + ".log"], env)
        counts["batch", rows] = instructions([cli, "batch", "--threads", "1", part + ".csv"])
    table, batch = ((counts[name, 2200] - counts[name, 200]) // 2000 for name in ("table", "batch"))
    print(f"instructions per case, one thread: table {table}, batch {batch} "
          f"(table/batch {table / batch:.3f})")


def main(argv):
    if len(argv) >= 2 and argv[1] == "--run-table":
        return run_table(argv[2], int(argv[3]), argv[4])
    build = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(ROOT, "build"))
    count = int(argv[2]) if len(argv) > 2 else 1_000_000
    runs = int(argv[3]) if len(argv) > 3 else 5
    sys.path.insert(0, os.path.join(build, "python"))
    cli = os.path.join(build, "app/cli/quorix-cli")
    with tempfile.TemporaryDirectory() as folder:
        npy, text = make_cases(count, folder)
        check_against_batch(build, npy, text, folder)

        def table(threads, log):
            return ["env", f"PYTHONPATH={os.path.join(build, 'python')}", PYTHON,
                    os.path.abspath(__file__), "--run-table", npy, str(threads),
                    os.path.join(folder, log)]

        def batch(threads):
            return ["sh", "-c", f"exec {shlex.quote(cli)} batch {shlex.quote(text)} "
                                f"--threads {threads} > /dev/null"]

        print(f"== {count} cases, {runs} runs of each command")
        print("-- turbine_table: two threads (A) against one (B)")
        scaling = farm_bench(table(2, "two"), table(1, "one"), runs)
        print("-- turbine_table (A) against quorix-cli batch (B), two threads")
        versus2 = farm_bench(table(2, "two-b"), batch(2), runs)
        print("-- turbine_table (A) against quorix-cli batch (B), one thread")
        versus1 = farm_bench(table(1, "one-b"), batch(1), runs)
        calls = {name: call_seconds(os.path.join(folder, name))
                 for name in ("one", "two", "two-b", "one-b")}
        if shutil.which("valgrind"):
            table_instructions(build, npy, text, folder)
    print("== summary (medians)")
    print(f"turbine_table speed-up from one thread to two: {1 / scaling['A/B wall']:.2f} "
          f"(whole process), {calls['one'] / calls['two']:.2f} (the call alone)")
    for threads, versus, call in ((2, versus2, calls["two-b"]), (1, versus1, calls["one-b"])):
        print(f"{threads} thread(s): table call {call:.2f} s, its process {versus['A wall s']:.2f} s; "
              f"batch {versus['B wall s']:.2f} s; process ratio table/batch {versus['A/B wall']:.3f}, "
              f"call/batch {call / versus['B wall s']:.3f}")
    print("-- a quorix.turbine call")
    call_overhead(build)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
