#!/usr/bin/env bash
# Times quorvane-cli --from FILE -o OUT against quorvane_from_floor (the file read, converted
# from GBK to UTF-8 and back with iconv once each, and written) on GBK scripts whose name is
# 1 MB and 4 MiB of Chinese with ASCII between, and prints both medians and their ratio
# (target <= 1.2). The two commands alternate order round by round, as run.sh's do.
#
#   bench/cli/from_run.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]
set -euo pipefail

build=${1:?usage: from_run.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]}
cli="$build/cli/quorvane-cli"
floor="$build/bench/cli/quorvane_from_floor"
parent=${2:-/dev/shm}
[[ -d $parent ]] || parent=${TMPDIR:-/tmp}
rounds=${ROUNDS:-6}
runs=${RUNS:-10}
for program in "$cli" "$floor"; do
  [[ -x $program ]] || { echo "from_run.sh: $program is missing; build $build first" >&2; exit 1; }
done
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages hyperfine jq python3

work=$(mktemp -d "$parent/quorvane-from-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$cli" --name @ --model 0 --weapon 6 --weapon2 15 --team 1 --view 500 --think 50 --attack1 30 --attack2 20 \
  --attack3 10 --guard 40 --dodge 10 --jump 20 --look 30 --burst 10 --aim 80 --get-item 50 --spawn 2 --hp 1000 \
  --behaviour kill:敌人 -o "$work/small.pst"
for size in 1000000 4194304; do
  python3 - "$work/small.pst" "$work/$size.pst" "$size" <<'PY'
import sys
script = open(sys.argv[1], "rb").read()
size = int(sys.argv[3])
piece = "孟星魂 Boss 夜行侠 12 叶翔 高老大 ".encode("gbk")
name = (piece * (size // len(piece) + 1))[: size - (len(script) - 1)]
while True:  # never a character cut in two at the end

    try:
        name.decode("gbk")
        break
    except UnicodeDecodeError:
        name = name[:-1] + b" "
out = script.replace(b"@", name, 1)
assert len(out) == size, len(out)
open(sys.argv[2], "wb").write(out)
PY
  "$cli" --from "$work/$size.pst" -o "$work/$size.cli"
  "$floor" "$work/$size.pst" "$work/$size.floor"
  if ! cmp -s "$work/$size.cli" "$work/$size.floor" || ! cmp -s "$work/$size.cli" "$work/$size.pst"; then
    echo "from_run.sh: --from and the floor wrote different bytes; the comparison would mean nothing" >&2
    exit 1
  fi
  cli_command=(--command-name from "$cli --from $work/$size.pst -o $work/$size.cli")
  floor_command=(--command-name floor "$floor $work/$size.pst $work/$size.floor")
  for ((round = 1; round <= rounds; round++)); do
    if ((round % 2)); then order=("${cli_command[@]}" "${floor_command[@]}"); else order=("${floor_command[@]}" "${cli_command[@]}"); fi
    hyperfine --shell=none --warmup 3 --runs "$runs" --export-json "$work/$size-round$(printf %02d "$round").json" "${order[@]}" >&2
  done
  jq -s '.' "$work/$size"-round*.json >"$work/$size.json"
  jq -r --arg size "$size" '
    def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
    def medianOf($name): [.[].results[] | select(.command == $name) | .times[]] | median;
    def milli: . * 1e4 | round / 10;
    medianOf("from") as $cli | medianOf("floor") as $floor
    | "--from of \($size) bytes: \($cli | milli) ms, floor \($floor | milli) ms, ratio \($cli / $floor * 1000 | round / 1000) (target <= 1.2)",
      "  ratio per round: \([.[] | .results | map({(.command): .median}) | add | .from / .floor * 100 | round / 100] | map(tostring) | join(" "))"
  ' "$work/$size.json"
done
