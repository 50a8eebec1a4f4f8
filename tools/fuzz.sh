#!/usr/bin/env bash
# Runs each fuzz target for the given number of seconds (default 20) from its
# seed corpus. New inputs go to build-fuzz/corpus, not into the repository.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(readnumber press batch)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORIX_FUZZ=ON -DQUORIX_SANITIZE=ON -DQUORIX_GUI=OFF -DQUORIX_BENCH=OFF -DQUORIX_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
  work=build-fuzz/corpus/$target
  mkdir -p "$work" build-fuzz/crashes
  echo "== fuzz_$target for ${seconds}s"
  log=build-fuzz/fuzz_$target.log
  status=0
  build-fuzz/tests/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/crashes/"$target"- -print_final_stats=1 \
    "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  grep -E "^stat::(number_of_executed_units|new_units_added)|DONE|ERROR|SUMMARY" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "fuzz_$target failed; the input is in build-fuzz/crashes" >&2
    exit 1
  fi
done
