#!/usr/bin/env bash
# Times quorvane-cli writing a fighter's script with -o against the floor program (the same
# arguments put into the script, converted with iconv once and written, nothing else), and
# prints both medians and their ratio:
# - a typical fighter, with hyperfine: target ratio <= 1.5;
# - every field at 1 KB and at 100 KB (mixed Chinese and ASCII), with cli_large_values_bench,
#   since such arguments do not fit one hyperfine command: target ratio <= 1.3.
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
large="$build/bench/cli/cli_large_values_bench"
[[ -x $large ]] || { echo "run.sh: $large is missing; build $build first" >&2; exit 1; }
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages hyperfine jq

work=$(mktemp -d "$parent/quorvane-cli-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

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

echo "values of 1 KB and 100 KB in every field (median, quartiles in µs; ratio of medians, quartiles of paired ratios):"
for bytes in 1000 100000; do
  "$large" "$cli" "$floor" "$work" "$bytes" "${LARGE_RUNS:-200}" |
    jq -r '"  \(.bytes_per_field) B/field: quorvane-cli \(.cli_us[1]) [\(.cli_us[0])–\(.cli_us[2])], floor \(.floor_us[1]) [\(.floor_us[0])–\(.floor_us[2])], ratio \(.ratio) (pairs \(.pair_ratio_quartiles[0])–\(.pair_ratio_quartiles[2])) (target <= 1.3)"'
done
