#!/usr/bin/env bash
# Times quorvane-cli --from FILE -o OUT against quorvane_from_floor (the file read, converted
# from GBK to UTF-8 and back with iconv once each, and written) on GBK scripts whose name is
# 1 MB and 4 MiB of Chinese with ASCII between, and prints both medians and their ratio
# (target <= 1.2). The two commands alternate order round by round, as run.sh's do; ROUNDS
# (default 6) sets the rounds, RUNS (default 10) the runs in each. Exits with status 1 when the
# target is missed.
#
#   bench/cli/from_run.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]
set -euo pipefail

bench_name=from_run.sh
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/../lib.sh"
build=${1:?usage: from_run.sh RELEASE_BUILD_DIR [OUTPUT_FOLDER]}
cli="$build/cli/quorvane-cli"
floor="$build/bench/cli/quorvane_from_floor"
bench_require_built "$build" "$cli" "$floor"
ensure_packages hyperfine jq python3
bench_make_work "${2:-/dev/shm}" quorvane-from-bench
work=$bench_work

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
  json="$work/$size.json"
  bench_rounds "$json" "${ROUNDS:-6}" from "$cli --from $work/$size.pst -o $work/$size.cli" \
    floor "$floor $work/$size.pst $work/$size.floor" --warmup 3 --runs "${RUNS:-10}"
  bench_compare "$json" "--from of $size bytes" from floor 1.2
done
bench_exit
