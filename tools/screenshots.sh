#!/usr/bin/env bash
# Makes the README's pictures of the menu view and of a running show: the built program in its program
# folder (build/app) on Xvfb, clicked with xdotool, photographed with ImageMagick's import.
# Usage: tools/screenshots.sh [build-dir] [output-dir]
set -euo pipefail
build=${1:-build}
out=$(realpath -m "${2:-docs}")
mkdir -p "$out"
display=:$(( 150 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb $program 2>/dev/null' EXIT
program=
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display
(cd "$build/app" && QT_QPA_PLATFORM=xcb exec ./molvek_demo 2>/dev/null) &
program=$!

window=$(xdotool search --sync --onlyvisible --name 'Molvekquell- Demo' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# Clicks a point of the client area given in twips (15 to a pixel).
click() { xdotool mousemove $((X + $1 / 15)) $((Y + $2 / 15)) click 1; }
shoot() { sleep 1; import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1"; }

shoot menu.png
click 6700 5360     # "Demo - Molvekquell"
sleep 0.5
click 9700 6410     # "starten"
xdotool mousemove $((X + 100)) $((Y + 300))
shoot show.png
echo "wrote $out/menu.png and $out/show.png"
