#!/usr/bin/env bash
# Builds the window and the command-line calculator, then opens the window.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh run

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORIX_TESTS=OFF -DQUORIX_BENCH=OFF
cmake --build build -j"$(nproc)" --target quorix quorix-cli quorix-cli-png

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Quorix: no display available (DISPLAY and WAYLAND_DISPLAY are unset); built build/app/window/quorix, window not opened." >&2
  exit 1
fi
exec build/app/window/quorix
