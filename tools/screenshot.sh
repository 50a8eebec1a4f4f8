#!/usr/bin/env bash
# Takes a screenshot of the real window after one press of "Calcular" with
# an isentropic efficiency of 0.85 (so that 2s and 2 part on the diagram), on
# a virtual X display; then, by the keys alone, a sweep of p2 (Ctrl+R) and its
# chart (Ctrl+G), and a second screenshot of the table's rows beside the
# chart; then the README's extraction turbine opened in the several-section
# dialog (Ctrl+M, Ctrl+O) and its part load (Ctrl+L) at 60 % of the design
# flow, throttled, with the loads from 30 % to 100 %: the point's results
# beside the range's table and chart. Builds nothing.
#
#   tools/screenshot.sh BUILD/app/window/quorix [OUTPUT.png [STUDY.png [PARTLOAD.png]]]
#   (default docs/screenshot.png, docs/screenshot-study.png and docs/screenshot-partload.png)
#   QUORIX_SCREENSHOT_LANG=en tools/screenshot.sh ...   the window in English
#
# Needs Debian's xvfb, xdotool and imagemagick (for import and convert).
set -euo pipefail

quorix=${1:?usage: tools/screenshot.sh path/to/quorix [output.png]}
output=${2:-"$(cd "$(dirname "$0")/.." && pwd)/docs/screenshot.png"}
study_output=${3:-"$(cd "$(dirname "$0")/.." && pwd)/docs/screenshot-study.png"}
partload_output=${4:-"$(cd "$(dirname "$0")/.." && pwd)/docs/screenshot-partload.png"}
screen_size=1280x720  # the panels, the diagram beside them and the footer, at 96 dpi

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool not found (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
[ -x "$quorix" ] || { echo "screenshot: $quorix is not an executable" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid= quorix_pid=
cleanup() {
  [ -n "$quorix_pid" ] && kill "$quorix_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "screenshot: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# A point as the decimal separator, whatever the caller's locale; settings of
# its own, so the default formulation shows whatever the caller chose.
# The messages' language apart from the numbers' locale.
messages=C.UTF-8
[ "${QUORIX_SCREENSHOT_LANG:-pt}" = en ] && messages=en_US.UTF-8
env -u WAYLAND_DISPLAY -u LC_ALL -u LANGUAGE QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_NUMERIC=C.UTF-8 \
  LC_MESSAGES="$messages" XDG_CONFIG_HOME="$work/config" \
  "$quorix" >"$work/quorix.log" 2>&1 &
quorix_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Turbina a Vapor|Steam Turbine' | head -n 1)
[ -n "$window" ] || { echo "screenshot: the window did not appear" >&2; cat "$work/quorix.log" >&2; exit 1; }

# No window manager: maximize by hand. The focus starts in EP1; four tabs
# lead to Eefis, where the efficiency is typed and Enter pressed.
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" ${screen_size/x/ }
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key Tab Tab Tab Tab ctrl+a
xdotool type 0.85
xdotool key Return
sleep 0.5

if xdotool search --onlyvisible --name '^Quorix$' >/dev/null; then
  echo "screenshot: the press failed with a message box" >&2
  exit 1
fi
import -window root "$output"
echo "screenshot: wrote $output"

# The power's "0" (four tabs on from Eefis) makes the sweep give the flow.
# The sweep dialog starts at its choice: p2 is the third; from the field's
# 0.07 to 1 bar in eight cases.
xdotool key Tab Tab Tab Tab ctrl+a
xdotool type 0
xdotool key ctrl+r
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name 'Variar parâmetro|Sweep a parameter' | head -n 1)
[ -n "$dialog" ] || { echo "screenshot: the sweep dialog did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$dialog"
xdotool key Down Down Tab Tab
xdotool type 1
xdotool key Tab ctrl+a
xdotool type 8
xdotool key Return
sleep 0.5
xdotool windowfocus --sync "$window"
xdotool key ctrl+g
chart=$(timeout 10 xdotool search --sync --onlyvisible --name 'Gráfico da variação|Sweep chart' | head -n 1)
[ -n "$chart" ] || { echo "screenshot: the sweep chart did not appear" >&2; exit 1; }
# Over the diagram, clear of the table below the formulation's panel.
xdotool windowmove --sync "$chart" 620 250
sleep 0.5
import -window root "$study_output"
echo "screenshot: wrote $study_output"

# The design from a file: the sections dialog's Ctrl+O asks for it in Qt's
# own file dialog, whose name box has the focus.
cat >"$work/design.json" <<'EOF'
{"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10,
 "sections": [{"p_bar": 10, "efis": 0.85, "extraction_fraction": 0.2}, {"p_bar": 0.1, "efis": 0.8}]}
EOF
xdotool windowfocus --sync "$window"
xdotool key ctrl+m
sections=$(timeout 10 xdotool search --sync --onlyvisible --name 'Turbina de Várias Seções|Turbine of Several Sections' | head -n 1)
[ -n "$sections" ] || { echo "screenshot: the sections dialog did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$sections"
xdotool key ctrl+o
opener=$(timeout 10 xdotool search --sync --onlyvisible --name 'Abrir seções|Open sections' | head -n 1)
[ -n "$opener" ] || { echo "screenshot: the file dialog did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$opener"
xdotool type "$work/design.json"
xdotool key Return
sleep 0.5
xdotool windowfocus --sync "$sections"
xdotool key ctrl+l
partload=$(timeout 10 xdotool search --sync --onlyvisible --name '^(Carga Parcial|Part Load)$' | head -n 1)
[ -n "$partload" ] || { echo "screenshot: the part-load dialog did not appear" >&2; exit 1; }
xdotool windowmove --sync "$partload" 0 0
xdotool windowfocus --sync "$partload"
# The keys start at what gives the point: Tab to its value; the point alone
# first, its results' tab then; the range (three tabs on), its tab shown.
xdotool key Tab ctrl+a
xdotool type 0.6
xdotool key Return
sleep 0.5
import -window "$partload" "$work/point.png"
xdotool key Tab Tab Tab
xdotool type 0.3
xdotool key Tab
xdotool type 1
xdotool key Tab
xdotool type 0.1
xdotool key Return
sleep 0.5
import -window "$partload" "$work/range.png"
convert "$work/point.png" "$work/range.png" +append "$partload_output"
echo "screenshot: wrote $partload_output"
