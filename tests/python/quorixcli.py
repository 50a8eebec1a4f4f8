"""The built quorix-cli, run as a user runs it, for comparison with the module."""

import csv
import io
import os
import subprocess

CLI = os.environ["QUORIX_CLI"]


def run(args, stdin=""):
    """(exit status, standard output, standard error) of quorix-cli."""
    done = subprocess.run([CLI, *args], input=stdin, capture_output=True, text=True, check=False)
    return done.returncode, done.stdout, done.stderr


def message(stderr):
    """The failure message of quorix-cli's standard error, without its name."""
    last = stderr.splitlines()[-1]
    prefix = "quorix-cli: "
    assert last.startswith(prefix), stderr
    return last[len(prefix):]


def text(value):
    """A number as Python writes it, which reads back to the same double; a
    NaN flow or power is the batch's blank field."""
    return repr(float(value))


def batch(rows, formulation="1969", threads=2,
          header="p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW", optional=(4, 5)):
    """The batch's output for rows of (p1, t1, p2, efis, flow, power) numbers,
    NaN flow or power written blank (NaN in any column of `optional`), under
    another header if given: (header, list of rows of texts)."""
    lines = [header]
    for row in rows:
        fields = ["" if k in optional and v != v else text(v) for k, v in enumerate(row)]
        lines.append(",".join(fields))
    status, out, err = run(["batch", "--threads", str(threads), "--formulation", formulation],
                           "\n".join(lines) + "\n")
    assert status in (0, 1), err
    table = list(csv.reader(io.StringIO(out)))
    return table[0], table[1:]
