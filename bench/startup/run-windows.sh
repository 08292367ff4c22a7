#!/usr/bin/env bash
# Start-up of quorvane.exe to the end of its main window's first paint, under Wine on Xvfb,
# against two Win32 floors in the same run: an empty window, and the main window's 64
# controls with a Chinese font and nothing else. A third floor is shown for reference: the
# same controls with the program's manifest, i.e. common controls 6, the themed controls the
# program asks for, which load comctl32 and uxtheme.
#
#   bench/startup/run-windows.sh
#
# Builds the four programs in the windows preset (build/windows), strips them as the ZIP
# ships them, and runs them in a Wine prefix and on an X display of their own
# (build/windows/bench-startup; the prefix stays there, warm, for the next run). The programs
# take turns: ROUNDS rounds (default 10) of RUNS runs (default 3) of each, the order turning
# every round. Time: hyperfine, wall clock from starting wine to the process's end. Memory:
# the peak resident set of the program's process (GNU time's maximum RSS; wine execs its way
# into the program, so that one process is all the run waits for). Wine's own processes that
# all programs share (wineserver, services, the desktop) are counted for none.
# Target: quorvane ≤ 1.2 × the controls floor, in time and in memory.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/packages.sh"
# What scripts/test.sh installs (the windows preset configures its tests too), and the timers.
ensure_packages "${BUILD_PACKAGES[@]}" "${FONT_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
  hyperfine jq time
rounds=${ROUNDS:-10}
runs=${RUNS:-3}

names=(floor controls controls6 quorvane)
targets=(quorvane_win32_startup_floor quorvane_win32_startup_controls_floor quorvane_win32_startup_controls6_floor
         quorvane_win32_startup)

cd "$root"
cmake --preset windows -DQUORVANE_STARTUP_BENCH=ON >/dev/null
# The shipped program too, whose size the report ends with.
cmake --build --preset windows --target "${targets[@]}" quorvane >/dev/null

build=$root/build/windows
session=$build/bench-startup
results=$(mktemp -d)
mkdir -p "$session/programs"
stop() {
  "$root/scripts/wine-session.sh" stop "$session" >/dev/null
  rm -rf "$results"
}
trap stop EXIT
"$root/scripts/wine-session.sh" start "$session" >/dev/null

for i in "${!names[@]}"; do
  x86_64-w64-mingw32-strip -o "$session/programs/${names[i]}.exe" "$build/bench/startup/win32/${targets[i]}.exe"
done

# One run of NAME, its peak memory appended to NAME.kib.
command_for() {
  echo "/usr/bin/time -f %M -a -o $results/$1.kib $root/scripts/wine-run.sh $session $session/programs/$1.exe"
}

# A program that never paints would hang hyperfine; each must end by itself first. These runs
# also warm the prefix's files and Wine's services.
for name in "${names[@]}"; do
  timeout 60 "$root/scripts/wine-run.sh" "$session" "$session/programs/$name.exe" ||
    { echo "run-windows.sh: $name.exe did not end after its first paint" >&2; exit 1; }
done

for round in $(seq "$rounds"); do
  turn=$((round % ${#names[@]}))
  order=("${names[@]:turn}" "${names[@]:0:turn}")
  arguments=()
  for name in "${order[@]}"; do
    arguments+=(--command-name "$name" "$(command_for "$name")")
  done
  hyperfine -N --style none --runs "$runs" --export-json "$results/round-$round.json" \
    "${arguments[@]}" >"$results/hyperfine.log" 2>&1 || { cat "$results/hyperfine.log" >&2; exit 1; }
done
for name in "${names[@]}"; do
  jq -r --arg name "$name" '.results[] | select(.command == $name) | .times[] * 1000' "$results"/round-*.json \
    >"$results/$name.ms"
done

# First quartile, median and third quartile of a column of numbers.
quartiles() {
  sort -g "$1" | awk '{ v[NR] = $1 } END {
    printf "%.1f %.1f %.1f\n", v[int((NR + 3) / 4)], (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2,
      v[int((3 * NR + 3) / 4)] }'
}

echo "Wine $(WINEDEBUG=-all wine --version | sed 's/^wine-//') on Xvfb; $rounds rounds of $runs runs each, in turns"
printf '%-10s %12s %19s %12s %19s %10s\n' program "time (ms)" "quartiles" "memory (MiB)" "quartiles" "exe (KiB)"
declare -A time_median memory_median
for name in "${names[@]}"; do
  read -r t1 t2 t3 < <(quartiles "$results/$name.ms")
  awk '{ print $1 / 1024 }' "$results/$name.kib" >"$results/$name.mib"
  read -r m1 m2 m3 < <(quartiles "$results/$name.mib")
  time_median[$name]=$t2
  memory_median[$name]=$m2
  size=$(stat -c %s "$session/programs/$name.exe")
  printf '%-10s %12.1f %19s %12.1f %19s %10.1f\n' "$name" "$t2" "$t1 – $t3" "$m2" "$m1 – $m3" \
    "$(awk -v s="$size" 'BEGIN { print s / 1024 }')"
done
echo "quorvane.exe as built: $(stat -c %s "$build/shell/win32/quorvane.exe") bytes"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" 'BEGIN { print r <= 1.2 ? "met" : "MISSED" }'; }
time_ratio=$(ratio "${time_median[quorvane]}" "${time_median[controls]}")
memory_ratio=$(ratio "${memory_median[quorvane]}" "${memory_median[controls]}")
echo "quorvane / controls floor, target ≤ 1.2: time $time_ratio ($(verdict "$time_ratio"))," \
  "memory $memory_ratio ($(verdict "$memory_ratio"))"
echo "quorvane / controls6 (reference): time $(ratio "${time_median[quorvane]}" "${time_median[controls6]}")," \
  "memory $(ratio "${memory_median[quorvane]}" "${memory_median[controls6]}")"
# A missed target fails the run, as bench/startup/run.sh's do.
[[ $(verdict "$time_ratio") == met && $(verdict "$memory_ratio") == met ]]
