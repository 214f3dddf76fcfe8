#!/usr/bin/env bash
# An in-process micro-benchmark: prints start-up and slide-step figures that the program's own code times
# (bench/session.cpp) on a real X server (Xvfb), in the program folder
# of the build tree (build/app, with the bundled demonstration). Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
session=$(realpath "$build/bench/molvek_session")
folder=$(realpath "$build/app")
display=:$(( 150 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
# The session runs beside the bundled demonstration, as the program does.
cp "$session" "$folder/molvek_session"
trap 'kill $xvfb 2>/dev/null; rm -f "$folder/molvek_session"' EXIT
echo "in-process micro-benchmark (times taken inside the program); on-screen figures: make bench"
for run in $(seq "$runs"); do
    echo "run $run"
    (cd "$folder" && DISPLAY=$display QT_QPA_PLATFORM=xcb ./molvek_session "$(date +%s%N)" 2>/dev/null) | sed 's/^/  /'
done
