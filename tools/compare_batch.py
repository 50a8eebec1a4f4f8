#!/usr/bin/env python3
"""Compares two quorix-cli batch outputs of the same input, row by row.

    tools/compare_batch.py BEFORE.csv AFTER.csv

Counts the failures of each (by message, per million cases), checks that
every row that succeeded before is byte for byte the same after, and lists
the rows whose outcome changed. Exit status 1 when a row that succeeded
before differs.
"""
import collections
import sys


def rows(path):
    with open(path, encoding="utf-8") as f:
        header = f.readline()
        for line in f:
            yield line.rstrip("\n")


def error_of(row):
    return row.rsplit(",", 1)[1]


def main():
    before_path, after_path = sys.argv[1], sys.argv[2]
    total = 0
    identical = 0
    changed_success = []
    newly_failed = collections.Counter()
    newly_succeeded = collections.Counter()
    failures_before = collections.Counter()
    failures_after = collections.Counter()
    examples = []
    for before, after in zip(rows(before_path), rows(after_path), strict=True):
        total += 1
        eb, ea = error_of(before), error_of(after)
        if eb:
            failures_before[eb] += 1
        if ea:
            failures_after[ea] += 1
        if not eb:
            if before == after:
                identical += 1
            elif ea:
                newly_failed[ea] += 1
                if len(examples) < 10:
                    examples.append(("now fails", after.split(",")[:4], ea))
            else:
                changed_success.append(before.split(",")[:4])
        elif not ea:
            newly_succeeded[eb] += 1
            if len(examples) < 10:
                examples.append(("now succeeds", after.split(",")[:4], eb))

    per_million = 1e6 / total if total else 0.0
    print(f"{total} cases; {identical} rows that succeeded before are byte for byte the same")
    print(f"{len(changed_success)} rows that succeeded before differ")
    for name, counter in (("failures before", failures_before), ("failures after", failures_after)):
        for message, n in sorted(counter.items()):
            print(f"{name}: {n} ({n * per_million:.2f} per million) \"{message}\"")
    for message, n in sorted(newly_failed.items()):
        print(f"succeeded before, now fails: {n} \"{message}\"")
    for message, n in sorted(newly_succeeded.items()):
        print(f"failed before (\"{message}\"), now succeeds: {n}")
    for what, inputs, message in examples:
        print(f"  {what}: {','.join(inputs)} ({message})")
    for inputs in changed_success[:10]:
        print(f"  differs: {','.join(inputs)}")
    return 1 if changed_success else 0


if __name__ == "__main__":
    sys.exit(main())
