#!/usr/bin/env bash
# Makes the Debian package from a built tree with cpack and checks it as a
# user gets it: its control fields against this Debian, its files, and its
# metainfo, desktop entry, icons, manual pages, copyright file, changelog and
# programs as unpacked.
# Usage: check_package.sh CPACK BUILD_DIR SOURCE_DIR VERSION PYTHON|none
# PYTHON: the interpreter the module was built for; none: no module.
set -euo pipefail
cpack=$1 build=$2 source=$3 version=$4 python=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
checks=0
check() { checks=$((checks + 1)); }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$work/out/quorix_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $(basename "$deb")"; exit 1; }

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package=quorix" "Version=$version" "Architecture=$arch" "Section=science"; do
  check
  [ "$(field "${expected%%=*}")" = "${expected#*=}" ] ||
    fail "${expected%%=*} is '$(field "${expected%%=*}")', not '${expected#*=}'"
done
for name in Maintainer Description Homepage; do
  check
  [ -n "$(field "$name")" ] || fail "no $name"
done

# Each relation is met by what this machine has installed, so the names
# are Debian's and the versions are those of this release.
satisfied() {  # "name (op version)"
  local relation=$1 name op wanted installed
  name=${relation%% *}
  installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || return 1
  [[ $relation == *"("* ]] || return 0
  op=$(sed -E 's/.*\(([<>=]+) .*/\1/' <<<"$relation")
  wanted=$(sed -E 's/.*\([<>=]+ ([^)]*)\).*/\1/' <<<"$relation")
  case $op in
    '>=') op=ge ;; '<<') op=lt ;; '<=') op=le ;; '>>') op=gt ;; '=') op=eq ;;
  esac
  dpkg --compare-versions "$installed" "$op" "$wanted"
}
depends=$(field Depends)
recommends=$(field Recommends)
IFS=',' read -ra relations <<<"$depends,$recommends"
for relation in "${relations[@]}"; do
  relation=$(sed -E 's/^ +| +$//g' <<<"$relation")
  [ -n "$relation" ] || continue
  check
  satisfied "$relation" || fail "relation '$relation' is not met on this machine"
done
# From dpkg-shlibdeps: the libraries that the programs link.
wanted_depends=(libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core)
# The module's turbine_table and its type stub need numpy.
[ "$python" != none ] && wanted_depends+=(python3 python3-numpy)
names() { tr ',' '\n' <<<"$1" | sed -E 's/^ +//; s/[ (].*//'; }
for name in "${wanted_depends[@]}"; do
  check
  names "$depends" | grep -xF "$name" > /dev/null || fail "Depends lacks $name: $depends"
done
if [ "$python" != none ]; then
  check
  names "$depends,$recommends" | grep -xF python3-numpy > /dev/null ||
    fail "neither Depends nor Recommends names python3-numpy"
fi

# lintian's tags that the package once had: maintainer scripts calling
# ldconfig for a private module, binaries without -z now or _FORTIFY_SOURCE,
# a desktop entry without Keywords.
lintian_tags=maintscript-calls-ldconfig,hardening-no-bindnow,hardening-no-fortify-functions
lintian_tags+=,desktop-entry-lacks-keywords-entry
check
if lintian --no-cfg --fail-on none -I --pedantic --tags "$lintian_tags" "$deb" > "$work/lintian" 2> "$work/lintian.err"; then
  if grep -E '^[EWIPX]: ' "$work/lintian"; then fail "lintian's tags (above)"; fi
else
  fail "lintian did not run: $(cat "$work/lintian.err")"
fi

# Files: all under /usr, owned by root, programs executable, data not.
dpkg-deb -c "$deb" > "$work/listing"
awk '{print $6}' "$work/listing" | sed 's|^\./||; s|/$||' | grep -v '^$' > "$work/paths"
check
if grep -v '^usr\(/\|$\)' "$work/paths"; then fail "paths outside /usr (above)"; fi
check
if awk '$2 != "root/root"' "$work/listing" | grep .; then fail "files not owned by root (above)"; fi
wanted_files=(
  usr/bin/quorix usr/bin/quorix-cli usr/lib/quorix/quorix-cli-png.so
  usr/share/applications/quorix.desktop
  usr/share/icons/hicolor/scalable/apps/quorix.svg
  usr/share/man/man1/quorix.1.gz usr/share/man/man1/quorix-cli.1.gz
  usr/share/doc/quorix/copyright usr/share/doc/quorix/changelog.gz)
sizes=(32 48 64 128 256)
for size in "${sizes[@]}"; do
  wanted_files+=("usr/share/icons/hicolor/${size}x${size}/apps/quorix.png")
done
for path in "${wanted_files[@]}"; do
  check
  grep -qx "$path" "$work/paths" || fail "missing /$path"
done
check
[ "$(grep -c '^usr/share/metainfo/.*\.metainfo\.xml$' "$work/paths")" = 1 ] || fail "not one metainfo file"
python_module=$(grep -E '^usr/lib/python3/dist-packages/quorix[^/]*\.so$' "$work/paths" || true)
check
if [ "$python" != none ]; then
  [ -n "$python_module" ] || fail "the Python module is missing"
else
  [ -z "$python_module" ] || fail "a Python module in a build without it"
fi
check
if awk '$1 ~ /^-/ && $6 ~ /usr\/bin\// && $1 != "-rwxr-xr-x"' "$work/listing" | grep .; then
  fail "programs not mode 755 (above)"
fi
check
if awk '$1 ~ /^-/ && $6 ~ /usr\/share\// && $1 != "-rw-r--r--"' "$work/listing" | grep .; then
  fail "data not mode 644 (above)"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"

# The desktop entry, and the metainfo with its link to it and the icons.
desktop=$root/usr/share/applications/quorix.desktop
check
desktop-file-validate "$desktop" || fail "desktop-file-validate"
check
grep -qx 'Exec=quorix' "$desktop" && grep -qx 'Icon=quorix' "$desktop" ||
  fail "the desktop entry does not start quorix with its icon"
check
appstreamcli validate-tree --no-net --pedantic "$root" || fail "appstreamcli validate-tree"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
latest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
check
[ "$latest" = "$version" ] || fail "the metainfo's latest release is $latest, not $version"
for tag in '<project_license>MIT</project_license>' '<launchable type="desktop-id">quorix.desktop</launchable>'; do
  check
  grep -qF "$tag" "$metainfo" || fail "the metainfo lacks $tag"
done
screenshot=$(grep -o '<image>[^<]*</image>' "$metainfo" | head -n1 | sed 's|<[^>]*>||g')
check
[[ $screenshot == https://*/docs/screenshot.png && -f $source/docs/screenshot.png ]] ||
  fail "the screenshot $screenshot is not the repository's docs/screenshot.png over https"

# Each PNG icon has the size of its folder (width and height in the header).
for size in "${sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/quorix.png
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  check
  [ $(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))x$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3)) = "${size}x${size}" ] ||
    fail "the ${size}x${size} icon has another size"
done

# Manual pages: gzipped, free of troff warnings, of this version.
for page in quorix quorix-cli; do
  gz=$root/usr/share/man/man1/$page.1.gz
  check
  gzip -t "$gz" || fail "$page.1.gz is no gzip file"
  warnings=$(zcat "$gz" | groff -man -Tutf8 -ww -z 2>&1 || echo "groff failed")
  check
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  check
  zcat "$gz" | grep "^\.TH .*\"Quorix $version\"" > /dev/null || fail "$page.1 does not name version $version"
done

# Copyright: the machine-readable format, MIT, with the text of LICENSE.
copyright=$root/usr/share/doc/quorix/copyright
check
[ "$(head -n1 "$copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
  fail "the copyright file is not in the machine-readable format"
check
grep -qx 'Copyright: 2026 The Quorix developers' "$copyright" || fail "the copyright file lacks its holder"
check
[ "$(grep -c '^License: MIT$' "$copyright")" = 2 ] || fail "the copyright file does not name MIT for the files and with its text"
sed -n '/^License: MIT$/h; //!H; ${x; p}' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' > "$work/license"
check
diff <(sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$source/LICENSE") "$work/license" > /dev/null ||
  fail "the copyright file's licence text is not LICENSE's"

# Changelog: its latest entry is this version.
zcat "$root/usr/share/doc/quorix/changelog.gz" > "$work/changelog"
check
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not $version"

# The programs as unpacked: versions without a display, and a PNG chart
# through the module found relative to quorix-cli, not in the build tree.
check
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/quorix" --version 2>&1) &&
  [ "$out" = "quorix $version" ] || fail "quorix --version said '$out'"
check
out=$("$root/usr/bin/quorix-cli" --version 2>&1) && [ "$out" = "quorix-cli $version" ] ||
  fail "quorix-cli --version said '$out'"
check
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/quorix-cli" turbine --p1 80 --t1 480 \
  --p2 0.07 --efis 0.85 --flow 1 --plot "$work/chart.png" > /dev/null &&
  [ "$(od -An -c -j1 -N3 "$work/chart.png" | tr -d ' ')" = PNG ] || fail "quorix-cli --plot FILE.png from the package"
if [ "$python" != none ]; then
  check
  site=$root/usr/lib/python3/dist-packages
  "$python" -c "import sys; sys.path.insert(0, sys.argv[1]); import quorix
assert quorix.__file__.startswith(sys.argv[1]), quorix.__file__" "$site" || fail "import quorix from the package"
fi

echo "$(basename "$deb"): $((checks - failures)) of $checks checks passed"
[ "$failures" = 0 ]
