#!/usr/bin/env bash
# Instructions per drawing of the h–s chart's view (each paint) and per view
# made afresh with its isotherms (a new zoom, chart or unit), counted by
# callgrind: the difference between 11 and 1 runs, divided by 10.
#   tools/diagram_instructions.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build}/bench/callgrind_diagram"
if [ ! -x "$driver" ]; then
  echo "no $driver: cmake --build ${1:-build} --target callgrind_diagram" >&2
  exit 2
fi
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$driver" "$@" 2>&1 |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}
for mode in scene view; do
  one=$(instructions 1 "$mode")
  many=$(instructions 11 "$mode")
  echo "$mode: $(( (many - one) / 10 )) instructions"
done
