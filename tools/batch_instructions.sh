#!/usr/bin/env bash
# Instructions per case of "quorix-cli batch --threads 1", CSV in and out,
# counted by callgrind: the run on CASES generated cases less the run on
# the header alone, divided by CASES; and the share of the number output.
# The cases are spread over the admitted inputs (inlet 1-190 bar and up to
# 1300 °C, outlet below the inlet, efficiency 0.5-1, flow or power) by a
# seeded generator in integer arithmetic, so every run reads the same text.
#   tools/batch_instructions.sh [BUILD_DIR [CASES [OUTPUT_CSV [OPTION...]]]]
#   (default: build 20000; OUTPUT_CSV keeps the rows, to compare with cmp,
#   "" for none; OPTIONs go to the batch, e.g. --formulation if97)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cases=${2:-20000}
output=${3:-}
shift $(( $# < 3 ? $# : 3 ))
options=("$@")
cli="$build/app/cli/quorix-cli"
if [ ! -x "$cli" ]; then
  echo "no $cli: cmake --build $build --target quorix-cli" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$cases" 'BEGIN {
  seed = 20240611
  print "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW"
  for (i = 0; i < n; i++) {
    p1 = 1000 + next_int(189000)              # millibar
    t1 = 100 + next_int(1201)
    p2 = 10 + next_int(int(p1 * 0.95) - 10)   # millibar, below the inlet
    efis = 500 + next_int(501)                # thousandths
    line = sprintf("%d.%03d,%d,%d.%03d,%d.%03d", p1 / 1000, p1 % 1000, t1,
                   p2 / 1000, p2 % 1000, efis / 1000, efis % 1000)
    flow = 1 + next_int(5000)                 # tenths of kg/s
    if (next_int(2)) print line "," sprintf("%d.%d", flow / 10, flow % 10) ","
    else print line ",," 10 + next_int(500000)
  }
}
# Park and Miller: every product stays below 2^53, exact in awk arithmetic.
function next_int(range) {
  seed = (seed * 16807) % 2147483647
  return seed % range
}' > "$work/cases.csv"
head -1 "$work/cases.csv" > "$work/header.csv"

total() {
  valgrind --tool=callgrind --callgrind-out-file="$2" "$cli" batch --threads 1 "${options[@]}" "$1" 2> "$2.log" > "$2.csv" || true
  awk '/refs:/ { gsub(",", "", $NF); print $NF }' "$2.log"
}
start=$(total "$work/header.csv" "$work/run-header")
all=$(total "$work/cases.csv" "$work/run-cases")
# awk reads to the end: an early exit would fail the pipe under pipefail.
numbers=$(callgrind_annotate --inclusive=yes "$work/run-cases" 2>/dev/null |
  awk '!found && /quorix::WriteShortestNumber/ { gsub(",", "", $1); print $1; found = 1 }')
per_case=$(( (all - start) / cases ))
echo "$cases cases: $per_case instructions per case (start-up $start once)"
if [ -n "$numbers" ]; then
  echo "number output: $(( numbers / cases )) per case, $(( 100 * numbers / (all - start) )) %"
fi
if [ -n "$output" ]; then
  cp "$work/run-cases.csv" "$output"
fi
