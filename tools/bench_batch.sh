#!/usr/bin/env bash
# Times "quorix-cli batch" on generated turbine cases, with one thread and
# with one thread per processor: median wall time, peak memory and speed-up.
#   tools/bench_batch.sh [BUILD_DIR [CASES [RUNS]]]    (default: build 100000 3)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cases=${2:-100000}
runs=${3:-3}
cli="$build/app/cli/quorix-cli"
if [ ! -x "$cli" ]; then
  echo "no $cli: cmake --build $build --target quorix-cli" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Cases across the admitted inputs, written with integer arithmetic only so
# the text never depends on a locale; flow and power alternate.
awk -v n="$cases" 'BEGIN {
  print "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW"
  for (i = 0; i < n; i++) {
    p1 = 20 + (i * 7) % 161
    t1 = 350 + (i * 13) % 451
    p2 = sprintf("0.%02d", 5 + (i * 3) % 95)
    efis = sprintf("0.%02d", 70 + (i * 11) % 30)
    if (i % 2) print p1 "," t1 "," p2 "," efis ",,1000"
    else print p1 "," t1 "," p2 "," efis ",2.5,"
  }
}' > "$work/cases.csv"

all=$(nproc)
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A wall rss
for threads in 1 "$all"; do
  : > "$work/times.$threads"
  for ((r = 0; r < runs; r++)); do
    /usr/bin/time -f "%e %M" -o "$work/time" \
      "$cli" batch "$work/cases.csv" --threads "$threads" > "$work/out.$threads" || true
    cat "$work/time" >> "$work/times.$threads"
  done
  wall[$threads]=$(cut -d' ' -f1 "$work/times.$threads" | median)
  rss[$threads]=$(cut -d' ' -f2 "$work/times.$threads" | median)
  echo "threads $threads: median wall ${wall[$threads]} s, peak RSS ${rss[$threads]} KiB ($runs runs, $cases cases)"
done
cmp -s "$work/out.1" "$work/out.$all" || { echo "outputs differ between 1 and $all threads" >&2; exit 1; }
awk -v a="${wall[1]}" -v b="${wall[$all]}" -v t="$all" \
  'BEGIN { if (b > 0) printf "speed-up 1 -> %d threads: %.2f\n", t, a / b }'
