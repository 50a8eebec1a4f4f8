#!/usr/bin/env bash
# Instructions per target solve (the issue's question: t1 at 100 bar for
# x2 = 0.88) and per forward case with each formulation, counted by
# callgrind: the difference between 11 and 1 runs, divided by 10.
#   tools/target_instructions.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build}/bench/callgrind_target"
if [ ! -x "$driver" ]; then
  echo "no $driver: cmake --build ${1:-build} --target callgrind_target" >&2
  exit 2
fi
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$driver" "$@" 2>&1 |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}
for formulation in 1969 if97; do
  for mode in solve forward; do
    one=$(instructions 1 "$formulation" "$mode")
    many=$(instructions 11 "$formulation" "$mode")
    echo "$formulation, $mode: $(( (many - one) / 10 )) instructions"
  done
  "$driver" 1 "$formulation" | sed "s/^/$formulation: /"
done
