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

build=${1:?usage: export.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]}
cli="$build/cli/quorvane-cli"
floor="$build/bench/cli/quorvane_export_floor"
parent=${2:-/dev/shm}
[[ -d $parent ]] || parent=${TMPDIR:-/tmp}
for program in "$cli" "$floor"; do
  [[ -x $program ]] || { echo "export.sh: $program is missing; build $build first" >&2; exit 1; }
done
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages hyperfine jq

work=$(mktemp -d "$parent/quorvane-export-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The scripts of a table as a spreadsheet saves it, written by the batch itself.
rows=${EXPORT_ROWS:-1000}
{
  printf '\xEF\xBB\xBFname,model,weapon,weapon2,team,view,think,attack1,attack2,attack3,guard,dodge,jump,look,'
  printf 'burst,aim,get-item,spawn,hp,behaviour\r\n'
  for ((row = 1; row <= rows; row++)); do
    printf '剑客%d,%d,%d,15,1,500,50,30,20,10,40,10,20,30,10,80,50,2,1000,kill:敌人%d\r\n' \
      "$row" $((row % 21)) $((row % 58 + 1)) "$row"
  done
} >"$work/fighters.csv"
mkdir "$work/scripts"
"$cli" --batch "$work/fighters.csv" --out-dir "$work/scripts" 2>/dev/null
files=("$work"/scripts/*.pst)

"$cli" --export-csv "${files[@]}" >"$work/cli.csv"
"$floor" "${files[@]}" >"$work/floor.csv"
if ! cmp -s "$work/cli.csv" "$work/floor.csv"; then
  echo "export.sh: --export-csv and the floor wrote different tables; the comparison would mean nothing" >&2
  exit 1
fi

cli_command=(--command-name export "$cli --export-csv ${files[*]}")
floor_command=(--command-name export-floor "$floor ${files[*]}")
for ((round = 1; round <= ${ROUNDS:-6}; round++)); do
  if ((round % 2)); then order=("${cli_command[@]}" "${floor_command[@]}"); else order=("${floor_command[@]}" "${cli_command[@]}"); fi
  hyperfine --shell=none --warmup 3 --runs "${RUNS:-30}" --output=null \
    --export-json "$work/round$(printf %02d "$round").json" "${order[@]}" >&2
done
jq -s '.' "$work"/round*.json >"${JSON_OUT:-$build/bench-cli-export.json}"

target=1.5
ratio=$(jq -r '
  def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
  def medianOf($name): [.[].results[] | select(.command == $name) | .times[]] | median;
  medianOf("export") / medianOf("export-floor") * 1000 | round / 1000' "${JSON_OUT:-$build/bench-cli-export.json}")
jq -r --argjson rows "$rows" --arg target "$target" '
  def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
  def medianOf($name): [.[].results[] | select(.command == $name) | .times[]] | median;
  def micro: . * 1e6 | round;
  medianOf("export") as $cli | medianOf("export-floor") as $floor
  | "--export-csv of \($rows) files: \($cli | micro) µs, \($cli / $rows * 1e6 * 10 | round / 10) µs per file",
    "export floor:            \($floor | micro) µs, \($floor / $rows * 1e6 * 10 | round / 10) µs per file",
    "ratio:                   \($cli / $floor * 1000 | round / 1000) (target <= \($target))",
    "ratio per round:         \([.[] | .results | map({(.command): .median}) | add | .export / .["export-floor"] * 100 | round / 100] | map(tostring) | join(" "))"
' "${JSON_OUT:-$build/bench-cli-export.json}"
if awk -v ratio="$ratio" -v target="$target" 'BEGIN { exit !(ratio > target) }'; then
  echo "export.sh: --export-csv missed its target: ratio $ratio > $target" >&2
  exit 1
fi
