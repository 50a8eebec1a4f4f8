#!/usr/bin/env bash
# Installs the Debian packages that building, testing or running needs,
# only those that are missing. Usage: tools/deps.sh build|test|run|screenshot
set -euo pipefail

build=(g++ make cmake pkg-config qt6-base-dev fonts-dejavu-core)
test=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev)
screenshot=(xvfb imagemagick x11-utils xdotool)
accuracy=(python3 python3-iapws python3-matplotlib)

case "${1:-build}" in
  build|run) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${test[@]}") ;;
  screenshot) wanted=("${build[@]}" "${screenshot[@]}") ;;
  accuracy) wanted=("${accuracy[@]}") ;;
  *) echo "usage: $0 build|test|run|screenshot|accuracy" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
