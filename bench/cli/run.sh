#!/usr/bin/env bash
# Times quorvane-cli writing a fighter's script with -o against the floor program (the same
# arguments put into the script, converted with iconv once and written, nothing else), and
# prints both medians, their ratio and its target; it exits with status 1 when one is missed:
# - a typical fighter, with hyperfine: target ratio <= 1.5;
# - every field at 1 KB and at 100 KB (mixed Chinese and ASCII), with cli_large_values_bench,
#   since such arguments do not fit one hyperfine command: target ratio <= 1.3;
# - --batch of tables of 1,000 and 10,000 fighters (BATCH_ROWS) against quorvane_batch_floor
#   (the same files, each written with write, fsync and rename): target ratio <= 1.3, in
#   BATCH_ROUNDS (default 10) of BATCH_RUNS (default 10) runs each; at the largest table the peak
#   memory of both: target ratio <= 2.
#
#   bench/cli/run.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]
#
# OUTPUT_FOLDER defaults to /dev/shm: on a memory file system the fsync that quorvane-cli
# does before its rename costs next to nothing, so the ratio shows the program's own cost.
# Give a folder on disk to see what the flush to disk adds.
#
# The -o runs are split into ROUNDS (default 3) of RUNS (default 300) that alternate the order
# of the two commands.
set -euo pipefail

bench_name=run.sh
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/../lib.sh"
build=${1:?usage: run.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]}
cli="$build/cli/quorvane-cli"
floor="$build/bench/cli/quorvane_cli_floor"
batch_floor="$build/bench/cli/quorvane_batch_floor"
large="$build/bench/cli/cli_large_values_bench"
bench_require_built "$build" "$cli" "$floor" "$batch_floor" "$large"
ensure_packages hyperfine jq time
bench_make_work "${2:-/dev/shm}" quorvane-cli-bench
work=$bench_work

# The floor puts the values in the order given, so they are given in script order; the cmp
# below checks that both wrote the same bytes.
fighter="--name 孟星魂 --model 0 --weapon 6 --weapon2 15 --team 1 --view 500 --think 50"
fighter+=" --attack1 30 --attack2 20 --attack3 10 --guard 40 --dodge 10 --jump 20 --look 30"
fighter+=" --burst 10 --aim 80 --get-item 50 --spawn 2 --hp 1000 --behaviour kill:敌人"

# shellcheck disable=SC2086 # the fighter's words are meant to split
"$cli" $fighter -o "$work/cli.txt"
# shellcheck disable=SC2086
"$floor" $fighter -o "$work/floor.txt"
if ! cmp -s "$work/cli.txt" "$work/floor.txt"; then
  echo "run.sh: quorvane-cli and the floor wrote different bytes; the comparison would mean nothing" >&2
  exit 1
fi

json=${JSON_OUT:-$build/bench-cli.json}
bench_rounds "$json" "${ROUNDS:-3}" quorvane-cli "$cli $fighter -o $work/cli.txt" \
  floor "$floor $fighter -o $work/floor.txt" --warmup 20 --runs "${RUNS:-300}"
bench_compare "$json" "-o of a typical fighter" quorvane-cli floor 1.5

echo "values of 1 KB and 100 KB in every field (median, quartiles in µs; ratio of medians, quartiles of paired ratios):"
for bytes in 1000 100000; do
  "$large" "$cli" "$floor" "$work" "$bytes" "${LARGE_RUNS:-200}" >"$work/large.json"
  jq -r '"  \(.bytes_per_field) B/field: quorvane-cli \(.cli_us[1]) [\(.cli_us[0])–\(.cli_us[2])], floor \(.floor_us[1]) [\(.floor_us[0])–\(.floor_us[2])], ratio \(.ratio) (pairs \(.pair_ratio_quartiles[0])–\(.pair_ratio_quartiles[2])) (target <= 1.3)"' "$work/large.json"
  bench_check "values of $bytes B" "$(jq -r .ratio "$work/large.json")" 1.3
done

# The median of BATCH_MEMORY_RUNS runs' peak memory (GNU time's maximum resident set size).
peak() { # COMMAND...
  local samples=() run
  for ((run = 0; run < ${BATCH_MEMORY_RUNS:-5}; run++)); do
    samples+=("$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1)")
  done
  printf '%s\n' "${samples[@]}" | sort -n | sed -n "$(((${#samples[@]} + 1) / 2))p"
}

# Each table is timed against the batch floor, in shorter rounds than above and more of them: a
# run here is long enough for the machine's load to change between the two commands of one
# round. At the largest table the peak memory of both is compared.
read -ra batch_sizes <<<"${BATCH_ROWS:-1000 10000}"
largest=${batch_sizes[-1]}
for rows in "${batch_sizes[@]}"; do
  table="$work/fighters-$rows.csv"
  bench_fighters_table "$rows" >"$table"
  rm -rf "$work/batch-cli" "$work/batch-floor"
  mkdir -p "$work/batch-cli" "$work/batch-floor"
  "$cli" --batch "$table" --out-dir "$work/batch-cli" 2>/dev/null
  "$batch_floor" "$table" "$work/batch-floor"
  if ! diff -rq "$work/batch-cli" "$work/batch-floor" >/dev/null; then
    echo "run.sh: --batch and the batch floor wrote different files; the comparison would mean nothing" >&2
    exit 1
  fi
  json="${BATCH_JSON_OUT:-$build/bench-cli-batch}-$rows.json"
  bench_rounds "$json" "${BATCH_ROUNDS:-10}" batch "$cli --batch $table --out-dir $work/batch-cli" \
    batch-floor "$batch_floor $table $work/batch-floor" --warmup 2 --runs "${BATCH_RUNS:-10}"
  bench_compare "$json" "--batch of $rows rows" batch batch-floor 1.3 "$rows" file

  if ((rows == largest)); then
    cli_peak=$(peak "$cli" --batch "$table" --out-dir "$work/batch-cli")
    floor_peak=$(peak "$batch_floor" "$table" "$work/batch-floor")
    memory_ratio=$(jq -n "$cli_peak / $floor_peak * 100 | round / 100")
    echo "peak memory at $rows rows: --batch $cli_peak KiB, floor $floor_peak KiB, ratio $memory_ratio (target <= 2)"
    bench_check "peak memory at $rows rows" "$(jq -n "$cli_peak / $floor_peak")" 2
  fi
done
bench_exit
