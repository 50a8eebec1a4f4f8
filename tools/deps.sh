#!/usr/bin/env bash
# Installs the Debian packages that building, testing or running needs,
# only those that are missing.
# Usage: tools/deps.sh build|test|run|package|screenshot|accuracy
set -euo pipefail

# gettext: msgfmt checks and compiles the English catalogue (po/en.po).
# libdragonbox-dev: the digits of the shortest number text (header-only).
# libboost-math-dev: the bracketed root finder (TOMS 748) that solves a
# target for one input (header-only; the headers come with libboost-dev).
# nlohmann-json3-dev: reads and writes the sections file of a turbine of
# several sections (header-only).
build=(g++ make cmake pkg-config qt6-base-dev fonts-dejavu-core gettext
       python3 python3-dev pybind11-dev python3-pybind11 python3-numpy libdragonbox-dev
       libboost-math-dev nlohmann-json3-dev)
# poppler-utils: pdftotext and pdfinfo read back the PDF report in the tests.
test=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev python3-matplotlib poppler-utils)
# Making the Debian package: cpack's dpkg-shlibdeps finds its Depends, and
# cpack needs file to tell which installed files are programs.
package=(dpkg-dev file)
# Checking the package (ctest's package.deb): the validators of its
# metainfo, desktop entry and manual pages, and lintian for the tags that
# the package must not have (ldconfig, hardening, the desktop's Keywords).
package_check=(appstream desktop-file-utils groff-base lintian)
screenshot=(xvfb imagemagick x11-utils xdotool)
accuracy=(python3 python3-iapws python3-matplotlib)

case "${1:-build}" in
  build|run) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${test[@]}" "${package[@]}" "${package_check[@]}") ;;
  package) wanted=("${build[@]}" "${package[@]}") ;;
  screenshot) wanted=("${build[@]}" "${screenshot[@]}") ;;
  accuracy) wanted=("${accuracy[@]}") ;;
  *) echo "usage: $0 build|test|run|package|screenshot|accuracy" >&2; exit 2 ;;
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
