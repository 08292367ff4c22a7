#!/usr/bin/env bash
# What the recovery file costs: reading the form into its bytes on the window's thread (arg 0 a
# typical fighter, 1 with a code box as full as it takes), and the synced atomic replace on
# the writer's thread, in QUORVANE_BENCH_FOLDER (default: the system's temporary folder; name
# the disk ~/.local/state is on to measure that disk).
#
#   bench/recovery/run.sh [BUILD_DIR] [benchmark options...]
#
# BUILD_DIR defaults to build/release (configured and built when it lacks the benchmark).
set -euo pipefail

# shellcheck source=bench/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
build=${1:-$bench_root/build/release}
shift || true
bench_run_window "$build" quorvane_recovery_bench "$build/bench/recovery/quorvane_recovery_bench" "$@"
