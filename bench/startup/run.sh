#!/usr/bin/env bash
# Start-up time and peak memory of quorvane against an empty Qt window, same platform, same run.
#
#   bench/startup/run.sh [BUILD_DIR] [PLATFORM]
#
# BUILD_DIR defaults to build/qt-release (configured and built as a release build when it lacks
# the two programs). PLATFORM is a Qt platform plugin, offscreen by default.
# Targets: time ≤ 1.3 × the floor's, peak resident memory ≤ 1.2 × the floor's. A third program,
# the empty window with one line of Chinese, is shown for reference: it is what any Chinese
# text costs (font database, a CJK font's pages) before the program does anything of its own.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/qt-release}
platform=${2:-offscreen}
program=$build/bench/startup/quorvane_startup
floor=$build/bench/startup/quorvane_startup_floor
text_floor=$build/bench/startup/quorvane_startup_text_floor
runs=${RUNS:-60}
memory_runs=${MEMORY_RUNS:-21}

if [[ ! -x $program || ! -x $floor || ! -x $text_floor ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target quorvane_startup quorvane_startup_floor quorvane_startup_text_floor >/dev/null
fi

export QT_QPA_PLATFORM=$platform
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

hyperfine --style basic --warmup 5 --runs "$runs" --export-json "$results/time.json" \
  --command-name floor "$floor" --command-name text "$text_floor" --command-name quorvane "$program" \
  >"$results/hyperfine.log" 2>&1 ||
  { cat "$results/hyperfine.log"; exit 1; }

peak_kib() {
  for _ in $(seq "$memory_runs"); do
    /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n1
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
floor_kib=$(peak_kib "$floor")
text_kib=$(peak_kib "$text_floor")
program_kib=$(peak_kib "$program")

python3 - "$results/time.json" "$floor_kib" "$text_kib" "$program_kib" "$platform" "$runs" "$memory_runs" <<'PY'
import json, sys
path, floor_kib, text_kib, program_kib, platform, runs, memory_runs = sys.argv[1:]
ms = {r["command"]: r["median"] * 1000 for r in json.load(open(path))["results"]}
mib = {"floor": int(floor_kib) / 1024, "text": int(text_kib) / 1024, "quorvane": int(program_kib) / 1024}
print(f"platform {platform}; medians of {runs} timed runs and {memory_runs} memory runs each")
print(f"{'':24}{'floor':>10}{'+ Chinese':>11}{'quorvane':>10}  ratio to floor (target)   to + Chinese")
for what, values, unit, target in (("start to first paint", ms, "ms", 1.3), ("peak resident memory", mib, "MiB", 1.2)):
    ratio = values["quorvane"] / values["floor"]
    verdict = "met" if ratio <= target else "MISSED"
    print(f"{what + ' (' + unit + ')':24}{values['floor']:10.1f}{values['text']:11.1f}{values['quorvane']:10.1f}"
          f"  {ratio:5.2f} (<= {target:.1f}: {verdict:6})    {values['quorvane'] / values['text']:5.2f}")
PY
