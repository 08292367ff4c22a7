#!/usr/bin/env bash
# Median of repeated runs for the script assembly and its allocate-and-copy floor, and their ratio.
# Every benchmark is first run alone, then all of them interleaved at random and repeated, so
# that none depends on what ran before it.
# Usage: bench/core/run.sh [release build dir]   (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages python3

build=${1:-build/release}
bench="$build/bench/core/assemble_bench"
[[ -x $bench ]] || { echo "run.sh: $bench is missing; build $build first (cmake --preset release)" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT

while read -r name; do
  "$bench" --benchmark_filter="^${name}\$" --benchmark_min_time=0.05 >/dev/null ||
    { echo "run.sh: $name fails when run alone" >&2; exit 1; }
done < <("$bench" --benchmark_list_tests)

"$bench" --benchmark_repetitions=30 --benchmark_min_time=0.2 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") in ("median", "stddev"):
        runs.setdefault(b["run_name"], {})[b["aggregate_name"]] = b["real_time"]
def show(label, name):
    r = runs[name]
    return f"{label:28s}{r['median']:8.1f} ns  (stddev {r['stddev']:.1f})"
assemble = runs["AssembleScript"]["median"]
floor = runs["AllocateAndCopyFloor"]["median"]
TIME_TARGET, RATIO_TARGET = 1000, 4
def verdict(met):
    return "met" if met else "MISSED"
print(show("assembleScript median", "AssembleScript")
      + f"  (target <= {TIME_TARGET} ns: {verdict(assemble <= TIME_TARGET)})")
print(show("allocate-and-copy floor", "AllocateAndCopyFloor"))
print(f"{'ratio':28s}{assemble / floor:8.2f}x   (target <= {RATIO_TARGET}x: {verdict(assemble / floor <= RATIO_TARGET)})")
print(show("scriptBytesForGame median", "ScriptBytesForGame"))
# A missed target fails the run.
sys.exit(0 if assemble <= TIME_TARGET and assemble / floor <= RATIO_TARGET else 1)
PY
