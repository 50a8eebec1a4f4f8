#!/usr/bin/env bash
# Instructions per three-section expansion (100 bar, 500 °C to 30, 5 and
# 0.08 bar, an extraction after the first), per the same sections as three
# turbine cases, and per the expansion with Baumann's rule on its wet last
# section, with each formulation, counted by callgrind: the difference
# between 11 and 1 runs, divided by 10.
#   tools/expansion_instructions.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build}/bench/callgrind_expansion"
if [ ! -x "$driver" ]; then
  echo "no $driver: cmake --build ${1:-build} --target callgrind_expansion" >&2
  exit 2
fi
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$driver" "$@" 2>&1 |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}
for formulation in 1969 if97; do
  for mode in turbines expansion baumann; do
    one=$(instructions 1 "$formulation" "$mode")
    many=$(instructions 11 "$formulation" "$mode")
    echo "$formulation, $mode: $(( (many - one) / 10 )) instructions"
  done
  "$driver" 1 "$formulation" baumann | sed "s/^/$formulation: /"
done
