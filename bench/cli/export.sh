#!/usr/bin/env bash
# Times quorvane-cli --export-csv of the scripts a batch of 1,000 fighters wrote, against
# quorvane_export_floor (each file read whole, converted from GBK with iconv once and cut into
# its row, nothing checked), and prints both medians, their ratio and the target: ratio <= 1.5.
# Exits with status 1 when the target is missed.
#
#   bench/cli/export.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]
#
# OUTPUT_FOLDER (default /dev/shm) holds the scripts; EXPORT_ROWS (default 1000) sets how many,
# ROUNDS (default 6) the rounds that alternate the order of the two commands and RUNS (default
# 30) the runs of each command in a round. The medians are taken over the samples of all rounds.
set -euo pipefail

bench_name=export.sh
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/../lib.sh"
build=${1:?usage: export.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]}
cli="$build/cli/quorvane-cli"
floor="$build/bench/cli/quorvane_export_floor"
bench_require_built "$build" "$cli" "$floor"
ensure_packages hyperfine jq
bench_make_work "${2:-/dev/shm}" quorvane-export-bench
work=$bench_work

# The scripts of a table as a spreadsheet saves it, written by the batch itself.
rows=${EXPORT_ROWS:-1000}
bench_fighters_table "$rows" >"$work/fighters.csv"
mkdir "$work/scripts"
"$cli" --batch "$work/fighters.csv" --out-dir "$work/scripts" 2>/dev/null
files=("$work"/scripts/*.pst)

"$cli" --export-csv "${files[@]}" >"$work/cli.csv"
"$floor" "${files[@]}" >"$work/floor.csv"
if ! cmp -s "$work/cli.csv" "$work/floor.csv"; then
  echo "export.sh: --export-csv and the floor wrote different tables; the comparison would mean nothing" >&2
  exit 1
fi

json=${JSON_OUT:-$build/bench-cli-export.json}
bench_rounds "$json" "${ROUNDS:-6}" export "$cli --export-csv ${files[*]}" export-floor "$floor ${files[*]}" \
  --warmup 3 --runs "${RUNS:-30}" --output=null
bench_compare "$json" "--export-csv of $rows files" export export-floor 1.5 "$rows" file
bench_exit
