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
#   memory of both: target ratio <= 2. A missed --batch target makes the script exit 1.
#
#   bench/cli/run.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]
#
# OUTPUT_FOLDER defaults to /dev/shm: on a memory file system the fsync that quorvane-cli
# does before its rename costs next to nothing, so the ratio shows the program's own cost.
# Give a folder on disk to see what the flush to disk adds.
#
# hyperfine times one command fully before the next, so a machine that gets busier halfway
# would favour the first. The runs are therefore split into ROUNDS (default 3) that alternate
# the order, and the medians are taken over the samples of all rounds.
set -euo pipefail

build=${1:?usage: run.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]}
cli="$build/cli/quorvane-cli"
floor="$build/bench/cli/quorvane_cli_floor"
parent=${2:-/dev/shm}
[[ -d $parent ]] || parent=${TMPDIR:-/tmp}
rounds=${ROUNDS:-3}
runs=${RUNS:-300}
for program in "$cli" "$floor"; do
  [[ -x $program ]] || { echo "run.sh: $program is missing; build $build first" >&2; exit 1; }
done
batch_floor="$build/bench/cli/quorvane_batch_floor"
[[ -x $batch_floor ]] || { echo "run.sh: $batch_floor is missing; build $build first" >&2; exit 1; }
large="$build/bench/cli/cli_large_values_bench"
[[ -x $large ]] || { echo "run.sh: $large is missing; build $build first" >&2; exit 1; }
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages hyperfine jq time

work=$(mktemp -d "$parent/quorvane-cli-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each ratio above its target is named on standard error, and the script then exits with 1.
missed=0
check_target() { # WHAT RATIO TARGET
  if awk -v ratio="$2" -v target="$3" 'BEGIN { exit !(ratio > target) }'; then
    echo "run.sh: $1 missed its target: ratio $2 > $3" >&2
    missed=1
  fi
}
# The ratio of the medians of two commands over every round of a hyperfine JSON list.
median_ratio() { # JSON COMMAND FLOOR_COMMAND
  jq -r --arg cli "$2" --arg floor "$3" '
    def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
    def medianOf($name): [.[].results[] | select(.command == $name) | .times[]] | median;
    medianOf($cli) / medianOf($floor) * 1000 | round / 1000' "$1"
}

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

cli_command=(--command-name quorvane-cli "$cli $fighter -o $work/cli.txt")
floor_command=(--command-name floor "$floor $fighter -o $work/floor.txt")
for ((round = 1; round <= rounds; round++)); do
  if ((round % 2)); then order=("${cli_command[@]}" "${floor_command[@]}"); else order=("${floor_command[@]}" "${cli_command[@]}"); fi
  hyperfine --shell=none --warmup 20 --runs "$runs" --export-json "$work/round$round.json" "${order[@]}" >&2
done
jq -s '.' "$work"/round*.json >"${JSON_OUT:-$build/bench-cli.json}"

jq -r '
  def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
  def medianOf($name): [.[].results[] | select(.command == $name) | .times[]] | median;
  def micro: . * 1e6 | round;
  medianOf("quorvane-cli") as $cli | medianOf("floor") as $floor
  | "quorvane-cli median: \($cli | micro) µs",
    "floor median:        \($floor | micro) µs",
    "ratio:               \($cli / $floor * 1000 | round / 1000) (target <= 1.5)",
    "ratio per round:     \([.[] | .results | map({(.command): .median}) | add | .["quorvane-cli"] / .floor * 100 | round / 100] | map(tostring) | join(" "))"
' "${JSON_OUT:-$build/bench-cli.json}"
check_target "-o" "$(median_ratio "${JSON_OUT:-$build/bench-cli.json}" quorvane-cli floor)" 1.5

echo "values of 1 KB and 100 KB in every field (median, quartiles in µs; ratio of medians, quartiles of paired ratios):"
for bytes in 1000 100000; do
  "$large" "$cli" "$floor" "$work" "$bytes" "${LARGE_RUNS:-200}" >"$work/large.json"
  jq -r '"  \(.bytes_per_field) B/field: quorvane-cli \(.cli_us[1]) [\(.cli_us[0])–\(.cli_us[2])], floor \(.floor_us[1]) [\(.floor_us[0])–\(.floor_us[2])], ratio \(.ratio) (pairs \(.pair_ratio_quartiles[0])–\(.pair_ratio_quartiles[2])) (target <= 1.3)"' "$work/large.json"
  check_target "values of $bytes B" "$(jq -r .ratio "$work/large.json")" 1.3
done

# Tables of 1,000 and 10,000 fighters, as a spreadsheet saves them: UTF-8 with a byte order
# mark, CR LF. Each is timed against the batch floor and, at the largest, the peak memory of
# both is compared (GNU time's maximum resident set size, median of BATCH_MEMORY_RUNS runs).
batch_missed=0
batch_sizes=(${BATCH_ROWS:-1000 10000})
largest=${batch_sizes[-1]}
for rows in "${batch_sizes[@]}"; do
  table="$work/fighters-$rows.csv"
  {
    printf '\xEF\xBB\xBFname,model,weapon,weapon2,team,view,think,attack1,attack2,attack3,guard,dodge,jump,look,'
    printf 'burst,aim,get-item,spawn,hp,behaviour\r\n'
    for ((row = 1; row <= rows; row++)); do
      printf '剑客%d,%d,%d,15,1,500,50,30,20,10,40,10,20,30,10,80,50,2,1000,kill:敌人%d\r\n' \
        "$row" $((row % 21)) $((row % 58 + 1)) "$row"
    done
  } >"$table"
  rm -rf "$work/batch-cli" "$work/batch-floor"
  mkdir -p "$work/batch-cli" "$work/batch-floor"
  "$cli" --batch "$table" --out-dir "$work/batch-cli" 2>/dev/null
  "$batch_floor" "$table" "$work/batch-floor"
  if ! diff -rq "$work/batch-cli" "$work/batch-floor" >/dev/null; then
    echo "run.sh: --batch and the batch floor wrote different files; the comparison would mean nothing" >&2
    exit 1
  fi
  batch_cli_command=(--command-name batch "$cli --batch $table --out-dir $work/batch-cli")
  batch_floor_command=(--command-name batch-floor "$batch_floor $table $work/batch-floor")
  # Shorter rounds than above, and more of them: a run here is long enough for the machine's
  # load to change between the two commands of one round.
  batch_rounds=${BATCH_ROUNDS:-10}
  rm -f "$work"/batch-round*.json
  for ((round = 1; round <= batch_rounds; round++)); do
    if ((round % 2)); then order=("${batch_cli_command[@]}" "${batch_floor_command[@]}"); else order=("${batch_floor_command[@]}" "${batch_cli_command[@]}"); fi
    hyperfine --shell=none --warmup 2 --runs "${BATCH_RUNS:-10}" --export-json "$work/batch-round$(printf %02d "$round").json" "${order[@]}" >&2
  done
  json="${BATCH_JSON_OUT:-$build/bench-cli-batch}-$rows.json"
  jq -s '.' "$work"/batch-round*.json >"$json"
  jq -r --argjson rows "$rows" '
    def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
    def medianOf($name): [.[].results[] | select(.command == $name) | .times[]] | median;
    def micro: . * 1e6 | round;
    medianOf("batch") as $cli | medianOf("batch-floor") as $floor
    | "--batch of \($rows) rows: \($cli | micro) µs, \($cli / $rows * 1e6 * 10 | round / 10) µs per row",
      "batch floor:          \($floor | micro) µs, \($floor / $rows * 1e6 * 10 | round / 10) µs per file",
      "ratio:                \($cli / $floor * 1000 | round / 1000) (target <= 1.3)",
      "ratio per round:      \([.[] | .results | map({(.command): .median}) | add | .batch / .["batch-floor"] * 100 | round / 100] | map(tostring) | join(" "))"
  ' "$json"
  jq -e '
    def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
    def medianOf($name): [.[].results[] | select(.command == $name) | .times[]] | median;
    medianOf("batch") / medianOf("batch-floor") <= 1.3' "$json" >/dev/null || batch_missed=1

  if ((rows == largest)); then
    peak() {
      local samples=()
      for ((run = 0; run < ${BATCH_MEMORY_RUNS:-5}; run++)); do
        samples+=("$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1)")
      done
      printf '%s\n' "${samples[@]}" | sort -n | sed -n "$(((${#samples[@]} + 1) / 2))p"
    }
    cli_peak=$(peak "$cli" --batch "$table" --out-dir "$work/batch-cli")
    floor_peak=$(peak "$batch_floor" "$table" "$work/batch-floor")
    echo "peak memory at $rows rows: --batch $cli_peak KiB, floor $floor_peak KiB, ratio $(jq -n "$cli_peak / $floor_peak * 100 | round / 100") (target <= 2)"
    ((cli_peak <= 2 * floor_peak)) || batch_missed=1
  fi
done
((batch_missed == 0)) || missed=1
exit "$missed"
