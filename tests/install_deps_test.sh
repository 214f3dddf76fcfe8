#!/usr/bin/env bash
# The package installer as a user without sudo (a Debian installed with a root password): it says in one
# line what to run as root and ends with status 2, touching nothing. Played with a PATH that holds no sudo
# and an `id` that answers a user's number.
# Usage: tests/install_deps_test.sh <source-dir>
set -uo pipefail
source=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$(command -v dpkg-query)" "$bin/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
chmod +x "$bin/id"

said=$(PATH="$bin" /bin/bash "$source/tools/install-deps.sh" molvek-no-such-package 2>&1)
status=$?
failures=0
[[ $status -eq 2 ]] || { echo "FAIL: status $status, not 2" >&2; failures=1; }
[[ $(wc -l <<<"$said") -eq 1 ]] || { echo "FAIL: more than one line:" >&2; failures=1; }
[[ $said == *"su -c 'apt-get install --no-install-recommends molvek-no-such-package'"* ]] ||
    { echo "FAIL: no advice to run apt-get as root" >&2; failures=1; }
echo "$said"
exit $failures
