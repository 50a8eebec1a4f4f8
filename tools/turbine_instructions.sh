#!/usr/bin/env bash
# Instructions per CalcTurbine of the reference case with each formulation,
# counted by callgrind: the difference between 101 and 1 calculations,
# divided by 100.
#   tools/turbine_instructions.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build}/bench/callgrind_turbine"
if [ ! -x "$driver" ]; then
  echo "no $driver: cmake --build ${1:-build} --target callgrind_turbine" >&2
  exit 2
fi
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$driver" "$@" 2>&1 |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}
for formulation in 1969 if97; do
  for efis in 1 0.85; do
    one=$(instructions 1 "$efis" "$formulation")
    many=$(instructions 101 "$efis" "$formulation")
    echo "$formulation, efficiency $efis: $(( (many - one) / 100 )) instructions per CalcTurbine"
  done
done
