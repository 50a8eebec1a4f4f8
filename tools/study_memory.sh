#!/usr/bin/env bash
# The window's peak memory for a large study: generated cases through
# "quorix-cli batch" make the study, which the window opens, shows and saves
# (bench_study_memory), with the peak resident size of each step.
#   tools/study_memory.sh [BUILD_DIR [CASES]]    (default: build 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cases=${2:-1000000}
cli="$build/app/cli/quorix-cli"
driver="$build/bench/window/bench_study_memory"
for program in "$cli" "$driver"; do
  if [ ! -x "$program" ]; then
    echo "no $program: cmake --build $build --target quorix-cli bench_study_memory" >&2
    exit 2
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Cases across the admitted inputs with several digits each, written with
# integer arithmetic only so the text never depends on a locale; flow and
# power alternate.
awk -v n="$cases" 'BEGIN {
  print "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW"
  for (i = 0; i < n; i++) {
    p1 = sprintf("%d.%04d", 20 + (i * 7) % 161, (i * 7919) % 10000)
    t1 = sprintf("%d.%03d", 350 + (i * 13) % 451, (i * 104729) % 1000)
    p2 = sprintf("0.%02d%03d", 5 + (i * 3) % 95, (i * 31) % 1000)
    efis = sprintf("0.%02d%02d", 70 + (i * 11) % 30, (i * 17) % 100)
    if (i % 2) print p1 "," t1 "," p2 "," efis ",," sprintf("%d.%03d", 500 + (i * 37) % 5000, (i * 13) % 1000)
    else print p1 "," t1 "," p2 "," efis "," sprintf("%d.%04d", 1 + (i * 5) % 50, (i * 71) % 10000) ","
  }
}' > "$work/cases.csv"
status=0
"$cli" batch "$work/cases.csv" > "$work/study.csv" || status=$?
[ "$status" -le 1 ] || exit "$status"  # 1: some cases failed, which a study keeps
echo "study of $cases cases: $(stat -c %s "$work/study.csv") bytes"
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$driver" "$work/study.csv" "$work/saved.csv"
