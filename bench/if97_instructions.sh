#!/usr/bin/env bash
# Instructions per IAPWS-IF97 call (FromPT, FromPH, FromPS at the reference
# turbine points, and the three-state turbine sequence), counted by
# callgrind: the difference between 1001 and 1 calls, divided by 1000.
#   bench/if97_instructions.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build}/bench/callgrind_if97"
if [ ! -x "$driver" ]; then
  echo "no $driver: cmake --build ${1:-build} --target callgrind_if97" >&2
  exit 2
fi
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$driver" "$1" "$2" 2>&1 |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}
for what in pt ph ps turbine; do
  one=$(instructions "$what" 1)
  many=$(instructions "$what" 1001)
  echo "$what: $(( (many - one) / 1000 )) instructions per call"
done
