#!/usr/bin/env bash
# Builds everything (program, command-line generator, tests, benchmarks) with warnings as
# errors and runs every test; runs each fuzz target over the script reader for a fixed time;
# then cross-builds the Windows programs and runs their tests under Wine, in a Wine prefix and
# on an X display of their own.
#
# JOBS (default: every core) caps the builds and the tests run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${FONT_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" \
    "${WINDOWS_PACKAGES[@]}"

jobs=${JOBS:-$(nproc)}
# The Linux window is built with the two pages of its instructions window, so that its tests see
# the buttons open them; the Windows one without, so that its tests see both buttons disabled.
cmake --preset dev -DQUORVANE_WERROR=ON \
    -DQUORVANE_CONTACT_ADDRESS="https://chat.example.com/msgrd?V=1&Uin=10000&Site=Quorvane&Menu=yes" \
    -DQUORVANE_FORUM_ADDRESS="https://forum.example.com/?fromuid=1"
cmake --build --preset dev --parallel "$jobs"
ctest --preset dev -j "$jobs"

# Each fuzz target for a fixed time, on a copy of its seed corpus, so that what a run adds stays
# in the build folder. A finding (a crash, a sanitizer report, a broken property, an input that
# takes over 10 s) stops the script; the input is kept in build/fuzz/findings.
fuzz() {
  local fuzzer=build/fuzz/tests/fuzz/$1 corpus=build/fuzz/corpus/$2 log=build/fuzz/$1.log
  rm -rf "$corpus"
  mkdir -p "$corpus" build/fuzz/findings
  cp tests/fuzz/corpus/"$2"/* "$corpus"/
  echo "$1: 30 s on $corpus"
  if ! "$fuzzer" "$corpus" -max_total_time=30 -timeout=10 -print_final_stats=1 \
      -artifact_prefix=build/fuzz/findings/ 2>"$log"; then
    # The report from its first line (a broken property's or a sanitizer's); else the log's end.
    local first
    first=$(grep -n -m1 -E 'fuzz property broken|ERROR: |runtime error:' "$log" | cut -d: -f1) || true
    if [[ -n $first ]]; then
      sed -n "${first},$((first + 59))p" "$log" >&2
    else
      tail -n 40 "$log" >&2
    fi
    echo "error: $1 found a fault; the input is in build/fuzz/findings, the whole log in $log" >&2
    exit 1
  fi
  grep -E '^(Done|stat::(average_exec_per_sec|new_units_added|peak_rss_mb))' "$log"
}
cmake --preset fuzz -DQUORVANE_WERROR=ON
cmake --build --preset fuzz --parallel "$jobs"
fuzz read_script_fuzzer read
fuzz round_trip_fuzzer round_trip

cmake --preset windows -DQUORVANE_WERROR=ON -DQUORVANE_CONTACT_ADDRESS= -DQUORVANE_FORUM_ADDRESS=
cmake --build --preset windows --parallel "$jobs"
cmake --build --preset windows --target package  # the ZIP for users
# ctest's wine_session fixture starts the prefix and the display and stops them again.
ctest --preset windows
