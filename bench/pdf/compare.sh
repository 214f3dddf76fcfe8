#!/bin/bash
# Qt PDF beside Poppler's Qt 6 binding, as the kiosk's document view uses a PDF library: a process that
# opens a document and renders every page to fit a stand screen. Runs interleaved, prints the median of
# each figure and Poppler's ratio to Qt PDF from the same run.
#
#   bench/pdf/compare.sh [BUILD] [RUNS] [WIDTHxHEIGHT]      (defaults: build, 15, 1920x1080)
set -euo pipefail
build=${1:-build}
runs=${2:-15}
screen=${3:-1920x1080}
width=${screen%x*}
height=${screen#*x}
here=$(cd "$(dirname "$0")" && pwd)
libraries=(qtpdf poppler)
for library in "${libraries[@]}"; do
    [[ -x $build/bench/pdf/pdf_render_$library ]] || {
        echo "missing $build/bench/pdf/pdf_render_$library (poppler: install libpoppler-qt6-dev)" >&2
        exit 1
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-10s %-8s %10s %10s %14s %12s %10s\n' document library "process ms" "open ms" "first page ms" "all pages ms" "peak MiB"
for document in "$here"/../../demo/*.pdf; do
    name=$(basename "$document" .pdf)
    for ((run = 0; run < runs; ++run)); do
        for library in "${libraries[@]}"; do
            begin=$(date +%s%N)
            line=$(QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
                "$build/bench/pdf/pdf_render_$library" "$document" "$width" "$height" 2>/dev/null)
            end=$(date +%s%N)
            echo "wall_ms=$(((end - begin) / 1000)) $line" >>"$work/$name-$library"
        done
    done
    for library in "${libraries[@]}"; do
        figure() { grep -o "$1=[0-9.]*" "$work/$name-$library" | cut -d= -f2 | median; }
        wall=$(figure wall_ms | awk '{ print $1 / 1000 }')
        peak=$(figure peak_kib | awk '{ print $1 / 1024 }')
        printf '%-10s %-8s %10.1f %10.1f %14.1f %12.1f %10.1f\n' "$name" "$library" "$wall" \
            "$(figure open_ms)" "$(figure first_page_ms)" "$(figure all_pages_ms)" "$peak" | tee -a "$work/table"
    done
done
echo
echo "Poppler / Qt PDF (median of $runs runs, $screen):"
awk '{ key = $1; if ($2 == "qtpdf") { for (i = 3; i <= 7; ++i) q[key, i] = $i } else {
         printf "%-10s process %.2f  open %.2f  first page %.2f  all pages %.2f  peak memory %.2f\n", key,
                $3 / q[key, 3], $4 / q[key, 4], $5 / q[key, 5], $6 / q[key, 6], $7 / q[key, 7] } }' "$work/table"
