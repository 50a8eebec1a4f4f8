#!/usr/bin/env bash
# Instructions per part-load point of the three-section expansion (100 bar,
# 500 °C to 30, 5 and 0.08 bar, a tenth extracted after the first) at 60 %
# of its design flow: throttled, sliding, and found from its power, with
# each formulation, counted by callgrind (the difference between 11 and 1
# runs, divided by 10), and the whole expansions each took; against one
# forward expansion (tools/expansion_instructions.sh).
#   tools/offdesign_instructions.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build}/bench/callgrind_offdesign"
if [ ! -x "$driver" ]; then
  echo "no $driver: cmake --build ${1:-build} --target callgrind_offdesign" >&2
  exit 2
fi
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$driver" "$@" 2>&1 |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}
for formulation in 1969 if97; do
  for mode in throttle sliding power; do
    one=$(instructions 1 "$formulation" "$mode")
    many=$(instructions 11 "$formulation" "$mode")
    echo "$formulation, $mode: $(( (many - one) / 10 )) instructions; $("$driver" 1 "$formulation" "$mode" | sed 's/.*, //')"
  done
done
