#!/usr/bin/env bash
# Remakes the reports in docs/ and a PNG of each first page: the reference
# case, a performance test with its uncertainties, and a turbine of two
# sections with a reheat (docs/examples/reheat.json); on A4 whatever the
# locale, so that they do not depend on who remakes them.
# Usage: tools/docs-reports.sh [QUORIX_CLI]  (default build/app/cli/quorix-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/app/cli/quorix-cli}
resolution=70  # dots per inch of the PNGs: small enough for the README

first_page_png() {
  pdftoppm -r "$resolution" -png -singlefile -f 1 -l 1 "docs/$1.pdf" "docs/$1"
}

"$cli" turbine --p1 80 --t1 480 --p2 0.07 --efis 0.85 --flow 1 --lang en --paper a4 \
  --title "Reference case" --report docs/report-reference.pdf >/dev/null
first_page_png report-reference

"$cli" turbine --p1 40 --t1 400 --p2 4 --t2 210 --flow 10 --u-p1 0.2 --u-t1 1 --u-p2 0.05 --u-t2 1 \
  --eta-mechanical 0.98 --eta-generator 0.97 --lang en --paper a4 \
  --title "Acceptance test" --report docs/report-test.pdf >/dev/null
first_page_png report-test

"$cli" expansion docs/examples/reheat.json --lang en --paper a4 --title "HP and LP with reheat" \
  --notes "Reheat to 500 °C at 20 bar without pressure drop; IAPWS-IF97." \
  --report docs/report-reheat.pdf >/dev/null
first_page_png report-reheat
