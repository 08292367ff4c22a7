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

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/release}
shift || true
bench=$build/bench/recovery/quorvane_recovery_bench

# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

if [[ ! -x $bench ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_BENCH=ON >/dev/null
  cmake --build "$build" --target quorvane_recovery_bench >/dev/null
fi

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
"$bench" "$@"
