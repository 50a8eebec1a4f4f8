#!/usr/bin/env bash
# Builds and runs every test: the optimised build, then the build under
# AddressSanitizer and UndefinedBehaviorSanitizer, then short fuzzing runs.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# The tests expect the source language unless they choose another.
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C.UTF-8

echo "== Release build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORIX_TESTS=ON -DQUORIX_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIX_SANITIZE=ON -DQUORIX_TESTS=ON -DQUORIX_BENCH=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

if [ -x tools/fuzz.sh ]; then
  echo "== Fuzzing (short runs)"
  tools/fuzz.sh 20
fi
echo "All tests passed."
