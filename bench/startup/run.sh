#!/usr/bin/env bash
# Start-up time and peak memory of quorvane against three floors, measured in the same run in
# alternating rounds, on each Qt platform given:
#
#   bench/startup/run.sh [BUILD_DIR] [PLATFORM...]
#
# BUILD_DIR defaults to build/qt-release (configured and built as a release build when it lacks
# the programs). PLATFORMs are Qt platform plugins, offscreen and xcb by default; xcb runs on a
# virtual X server of its own. ROUNDS (default 60) and WARMUP (default 5) set the rounds.
#
# Floors: "empty", an empty Qt window; "chinese", a Qt window that draws one line of Chinese;
# "stock", the main window's units as stock widgets with the same texts and faces, doing
# nothing else. Each program is measured twice: to the end of its first paint (it then ends at
# once), and as a whole process (it shuts down as when closed). Targets:
#   to first paint   quorvane ≤ 1.1 × stock, in time and in peak memory (chinese for reference)
#   whole process    quorvane ≤ 1.3 × empty in time, ≤ 1.2 × empty in peak memory; on
#                    offscreen, ≤ 1.1 × stock in time (report.py says why)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/packages.sh"
build=${1:-$root/build/qt-release}
shift || true
platforms=("$@")
[[ ${#platforms[@]} -gt 0 ]] || platforms=(offscreen xcb)
rounds=${ROUNDS:-60}
warmup=${WARMUP:-5}

needed=("${BUILD_PACKAGES[@]}" "${FONT_PACKAGES[@]}" "${TEST_PACKAGES[@]}" python3)  # Google Benchmark for bench/core
for platform in "${platforms[@]}"; do
  [[ $platform == xcb ]] && needed+=(xvfb xauth)
done
ensure_packages "${needed[@]}"

programs=(quorvane_startup quorvane_startup_floor quorvane_startup_text_floor quorvane_startup_stock_floor)
for program in "${programs[@]}"; do
  if [[ ! -x $build/bench/startup/$program ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON >/dev/null
    cmake --build "$build" --target "${programs[@]}" >/dev/null
    break
  fi
done
bin=$build/bench/startup

xvfb_pid=""
results=$(mktemp -d)
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$results"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$results}

start_xvfb() {
  local display_file=$results/display
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.05; done
  [[ -s $display_file ]] || { echo "error: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(head -n1 "$display_file")
}

missed=0
for platform in "${platforms[@]}"; do
  [[ $platform == xcb && -z $xvfb_pid ]] && start_xvfb
  QT_QPA_PLATFORM=$platform python3 "$root/bench/startup/measure.py" "$rounds" "$warmup" \
    "empty=$bin/quorvane_startup_floor first-paint" -- "chinese=$bin/quorvane_startup_text_floor first-paint" -- \
    "stock=$bin/quorvane_startup_stock_floor first-paint" -- \
    "quorvane=$bin/quorvane_startup first-paint" -- "empty-whole=$bin/quorvane_startup_floor" -- \
    "chinese-whole=$bin/quorvane_startup_text_floor" -- "stock-whole=$bin/quorvane_startup_stock_floor" -- \
    "quorvane-whole=$bin/quorvane_startup" \
    >"$results/$platform.json"
  python3 "$root/bench/startup/report.py" "$platform" "$rounds" "$results/$platform.json" || missed=1
done
exit "$missed"
