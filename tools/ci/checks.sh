#!/usr/bin/env bash
# The CI checks beyond the ordinary build and tests: code format, clang-tidy, the unit and GUI tests under
# AddressSanitizer + UndefinedBehaviorSanitizer, and each libFuzzer target for a bounded time over its seed
# corpus. Run from anywhere; expects the default build (build/, with compile_commands.json) to exist.
#
#   tools/ci/checks.sh [format|tidy|asan|fuzz]...   (no argument: all of them)
#
# FUZZ_SECONDS (default 60) bounds each fuzz run.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)

step() { printf '\n=== %s (%s)\n' "$1" "$(date +%T)"; }

check_format() {
    step "format of src/, tests/, app/, bench/ and tools/"
    git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

# clang-tidy on the .cpp files of the given folders under src/, tests/ and the like, with `jobs` processes.
tidy_on() {
    local jobs=$1
    shift
    [[ -f build/compile_commands.json ]] || cmake --preset default -B build >/dev/null
    # Qt's generated sources must exist before the files that include them are parsed.
    cmake --build build -j "$jobs" >/dev/null
    local log status=0 folders
    folders=$(IFS='|'; echo "$*")
    log=$(mktemp)
    run-clang-tidy -p build -quiet -j "$jobs" "^$root/($folders)/.*\.cpp\$" >"$log" 2>&1 || status=$?
    # Only the findings: clang-tidy's counts of warnings in headers it was told to skip are chatter.
    sed 's/\x1b\[[0-9;]*m//g' "$log" |
        grep -v -E '^clang-tidy|warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' || true
    rm -f "$log"
    return "$status"
}

check_tidy() {
    step "clang-tidy on src/ and tests/"
    tidy_on "$jobs" src tests
}

check_asan() {
    step "unit and GUI tests under AddressSanitizer + UndefinedBehaviorSanitizer"
    cmake --preset asan -DMOLVEK_WERROR=ON >/dev/null
    # Only what runs under the sanitizers: the unit and GUI tests (end-to-end tests, benchmarks and the
    # generators in tools/ are built, with warnings as errors, by the default build).
    cmake --build --preset asan -j "$jobs" --target molvek_tests
    ctest --preset asan -j "$jobs"
}

check_fuzz() {
    if ! command -v clang++ >/dev/null; then
        step "fuzz: skipped, clang++ is not installed"
        return
    fi
    step "libFuzzer targets"
    cmake --preset fuzz -DMOLVEK_WERROR=ON >/dev/null
    cmake --build --preset fuzz -j "$jobs" --target script_reader_fuzz fitting_fuzz png_rows_fuzz
    local seconds=${FUZZ_SECONDS:-60}
    for target in script_reader fitting png_rows; do
        # New inputs go to a scratch folder; the corpus in the repository stays as it is.
        local scratch
        scratch=$(mktemp -d)
        local max_len=64
        [[ $target == script_reader ]] && max_len=1048576
        [[ $target == png_rows ]] && max_len=65536
        step "fuzz $target for ${seconds}s"
        "build-fuzz/tests/fuzz/${target}_fuzz" "$scratch" "tests/fuzz/corpus/${target%_reader}" \
            -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=4096 -print_final_stats=1 \
            -artifact_prefix="build-fuzz/${target}-" 2>&1 | tail -n 12
        local status=${PIPESTATUS[0]}
        rm -rf "$scratch"
        [[ $status -eq 0 ]] || { echo "fuzz $target failed (status $status)"; return 1; }
    done
}

# All of them: the tidy check of tests/ runs beside the fuzzers, which keep only one core busy for their
# bounded time.
if [[ $# -eq 0 ]]; then
    check_format
    step "clang-tidy on src/"
    tidy_on "$jobs" src
    check_asan
    tidy_log=$(mktemp)
    tidy_on 1 tests >"$tidy_log" 2>&1 &
    tidy_pid=$!
    trap 'kill "$tidy_pid" 2>/dev/null || true' EXIT
    check_fuzz
    tidy_status=0
    wait "$tidy_pid" || tidy_status=$?
    step "clang-tidy on tests/ (beside the fuzzers)"
    cat "$tidy_log"
    rm -f "$tidy_log"
    [[ $tidy_status -eq 0 ]] || exit "$tidy_status"
    step "checks passed"
    exit 0
fi
for s in "$@"; do
    "check_$s"
done
step "checks passed"
