#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks it without installing it: its files, its control
# fields, the desktop entry and the AppStream metadata (both validators must report nothing at all), and
# lintian's errors and warnings (none).
# Usage: tests/package_test.sh <cpack> <build-dir> <source-dir> <scratch-dir>
set -euo pipefail
cpack=$1
build=$(realpath "$2")
source=$(realpath "$3")
work=$4
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    exit 1
fi
debs=("$work"/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    echo "FAIL: expected one .deb in $work, found: ${debs[*]}" >&2
    exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# --- control fields ---
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == molvek-demo ]] || fail "Package is '$(field Package)'"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(basename "$deb") == "molvek-demo_$(field Version)_$(field Architecture).deb" ]] ||
    fail "file name $(basename "$deb") does not follow Debian's <name>_<version>_<arch>.deb"
for name in Version Maintainer Description Section Installed-Size; do
    [[ -n $(field "$name") ]] || fail "control field $name is empty"
done
depends=$(field Depends)
echo "Depends: $depends"
# Libraries from dpkg-shlibdeps, and what the program needs at run time that no library shows.
packages=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6pdf6 fonts-liberation fonts-dejavu-core xdg-utils; do
    grep -qxF "$need" <<<"$packages" || fail "Depends lacks $need"
done

# --- the file list: exactly these files, nothing else ---
expected=(
    usr/bin/molvek_demo
    usr/lib/molvek_demo/molvek_demo
    usr/lib/molvek_demo/molvek.dmo
    usr/lib/molvek_demo/molvek.pdf
    usr/lib/molvek_demo/modules/molvek_pdf.so
    usr/lib/molvek_demo/tumo.pdf
    usr/lib/systemd/user/molvek-demo-stand.service
    usr/share/applications/molvek_demo.desktop
    usr/share/icons/hicolor/scalable/apps/molvek_demo.svg
    usr/share/metainfo/org.example.molvek_demo.metainfo.xml
    usr/share/man/man1/molvek_demo.1.gz
    usr/share/doc/molvek-demo/copyright
    usr/share/doc/molvek-demo/changelog.gz
    usr/share/lintian/overrides/molvek-demo
)
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/molvek_demo.png")
done
while IFS= read -r picture; do
    expected+=("usr/lib/molvek_demo/movapics/$picture")
done < <(cd "$source/demo/movapics" && find . -type f ! -name '.*' -printf '%P\n')
# dpkg-deb -c: the path is the sixth column; a link adds "-> target".
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ $actual != "$wanted" ]]; then
    fail "file list differs from what is expected (< package, > expected):"
    diff <(echo "$actual") <(echo "$wanted") >&2 || true
fi

root=$work/root
dpkg-deb -x "$deb" "$root"

[[ $(readlink "$root/usr/bin/molvek_demo") == ../lib/molvek_demo/molvek_demo ]] ||
    fail "/usr/bin/molvek_demo is no link to the program folder's executable"
[[ -x $root/usr/lib/molvek_demo/molvek_demo ]] || fail "the program is not executable"
for name in molvek.dmo molvek.pdf tumo.pdf; do
    cmp -s "$source/demo/$name" "$root/usr/lib/molvek_demo/$name" || fail "$name differs from demo/$name"
done

for size in "${sizes[@]}"; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/molvek_demo.png
    [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] ||
        fail "icon ${size}x${size}: $(file -b "$icon")"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/molvek_demo.svg" || fail "the scalable icon is no SVG"

# --- desktop entry and AppStream metadata ---
desktop=$root/usr/share/applications/molvek_demo.desktop
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $report ]]; then
    fail "desktop-file-validate: $report"
fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -e $root/usr/bin/${exec_line%% *} ]] || fail "the desktop entry's Exec '$exec_line' is not in /usr/bin"
[[ $(sed -n 's/^Icon=//p' "$desktop") == molvek_demo ]] || fail "the desktop entry's Icon is not molvek_demo"

metainfo=$root/usr/share/metainfo/org.example.molvek_demo.metainfo.xml
if ! report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || grep -qE '^[EWIP]:' <<<"$report"; then
    fail "appstreamcli validate: $report"
fi
grep -q '<launchable type="desktop-id">molvek_demo.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not name the desktop entry"
grep -q '<summary>Selbstlaufende Vorführung' "$metainfo" || fail "the metadata lacks the German summary"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metadata has no screenshot"

# --- lintian: no error and no warning (pedantic notes, P:, are not counted) ---
if command -v lintian >/dev/null; then
    report=$(lintian --pedantic "$deb" 2>&1 || true)
    if grep -qE '^[EW]: ' <<<"$report"; then
        fail "lintian: $(grep -E '^[EW]: ' <<<"$report")"
    fi
else
    echo "lintian is not installed: not checked"
fi

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checks pass"
