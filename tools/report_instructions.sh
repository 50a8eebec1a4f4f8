#!/usr/bin/env bash
# Instructions per PDF report of docs/' cases (the reference case, the
# acceptance test, the two sections with a reheat: content, h–s scene and
# PDF, each case calculated once), counted by callgrind (the difference
# between 3 and 1 reports, halved: Qt's start-up cancels).
#   tools/report_instructions.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build}/bench/callgrind_report"
if [ ! -x "$driver" ]; then
  echo "no $driver: cmake --build ${1:-build} --target callgrind_report" >&2
  exit 2
fi
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$driver" "$@" 2>&1 |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}
for report in reference test reheat; do
  one=$(instructions 1 "$report")
  three=$(instructions 3 "$report")
  echo "$report: $(( (three - one) / 2 )) instructions"
done
