#!/usr/bin/env bash
# Builds the Debian package: a Release build of the window, quorix-cli and
# the Python module, without tests or benchmarks, then cpack.
# Writes build-package/quorix_<version>_<arch>.deb; install it with
#   sudo apt-get install ./build-package/quorix_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh package

dir=build-package
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUORIX_GUI=ON -DQUORIX_PYTHON=ON \
  -DQUORIX_TESTS=OFF -DQUORIX_BENCH=OFF -DQUORIX_SANITIZE=OFF -DQUORIX_FUZZ=OFF
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && cpack -G DEB)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
deb=$dir/quorix_${version}_$(dpkg --print-architecture).deb
# The package is the window, the command line and the Python module together.
if ! dpkg-deb -c "$deb" | grep '/dist-packages/quorix.*\.so$' > /dev/null; then
  echo "package.sh: $deb lacks the Python module (pybind11 not found?)" >&2
  exit 1
fi
echo "$deb"
