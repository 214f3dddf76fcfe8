#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet.
# Runs apt-get as root, or through sudo for other users; downloads nothing else. Without sudo it says what
# to run as root and ends with status 2.
set -euo pipefail
missing=()
for pkg in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        # A Debian installed with a root password has no sudo: say in one line what to run as root instead.
        echo "Missing packages, and no sudo to install them: run as root  su -c 'apt-get install --no-install-recommends ${missing[*]}'  then this again." >&2
        exit 2
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# On a fresh machine the daily upgrade often holds apt's lock for a while: wait for it (seconds).
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${wait_for_lock[@]}" update -q
"${sudo[@]}" apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
