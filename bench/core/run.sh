#!/usr/bin/env bash
# Median of repeated runs for the script assembly and its allocate-and-copy floor, and their ratio.
# Usage: bench/core/run.sh [release build dir]   (default build/release)
set -euo pipefail
build=${1:-build/release}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/core/assemble_bench" --benchmark_repetitions=30 --benchmark_min_time=0.2 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
assemble = runs["AssembleScript"]["real_time"]
floor = runs["AllocateAndCopyFloor"]["real_time"]
game = runs["ScriptBytesForGame"]["real_time"]
print(f"assembleScript median       {assemble:8.1f} ns  (target <= 1000 ns)")
print(f"allocate-and-copy floor     {floor:8.1f} ns")
print(f"ratio                       {assemble / floor:8.2f}x   (target <= 3x)")
print(f"scriptBytesForGame median   {game:8.1f} ns")
PY
