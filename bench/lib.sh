# shellcheck shell=bash
# Sourced by the benchmark scripts: hyperfine rounds of two commands, their medians and ratio,
# the targets, and the exit status. A script names itself in bench_name, for its messages,
# before it sources this; every missed target is named on standard error and makes bench_exit
# exit with 1.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/packages.sh
. "$bench_root/scripts/packages.sh"

: "${bench_name:=benchmark}"
bench_missed=0

# Stops the script when a program the benchmark runs was not built.
bench_require_built() { # BUILD PROGRAM...
  local build=$1 program
  shift
  for program in "$@"; do
    [[ -x $program ]] || { echo "$bench_name: $program is missing; build $build first" >&2; exit 1; }
  done
}

# Runs PROGRAM, a benchmark of the window, with its options: first built into BUILD (a release
# build with the benchmarks) as TARGET when it is not there, and run on Qt's offscreen platform
# unless QT_QPA_PLATFORM names another.
bench_run_window() { # BUILD TARGET PROGRAM [OPTION...]
  local build=$1 target=$2 program=$3
  shift 3
  ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  if [[ ! -x $program ]]; then
    cmake -S "$bench_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_BENCH=ON >/dev/null
    cmake --build "$build" --target "$target" >/dev/null
  fi
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  "$program" "$@"
}

# A scratch folder in PARENT (a system's temporary folder when PARENT is not a folder), named
# in bench_work and removed when the script exits.
bench_make_work() { # PARENT PREFIX
  local parent=$1
  [[ -d $parent ]] || parent=${TMPDIR:-/tmp}
  bench_work=$(mktemp -d "$parent/$2.XXXXXX")
  trap 'rm -rf "$bench_work"' EXIT
}

# A table of ROWS fighters as a spreadsheet saves it: UTF-8 with a byte order mark, CR LF.
bench_fighters_table() { # ROWS
  printf '\xEF\xBB\xBFname,model,weapon,weapon2,team,view,think,attack1,attack2,attack3,guard,dodge,jump,look,'
  printf 'burst,aim,get-item,spawn,hp,behaviour\r\n'
  local row
  for ((row = 1; row <= $1; row++)); do
    printf '剑客%d,%d,%d,15,1,500,50,30,20,10,40,10,20,30,10,80,50,2,1000,kill:敌人%d\r\n' \
      "$row" $((row % 21)) $((row % 58 + 1)) "$row"
  done
}

# hyperfine times one command fully before the next, so a machine that gets busier halfway
# would favour the first: ROUNDS rounds alternate which goes first, and OUT holds every round's
# results as one JSON list, over which the medians are taken.
bench_rounds() { # OUT ROUNDS NAME COMMAND FLOOR_NAME FLOOR_COMMAND [HYPERFINE_OPTION...]
  local out=$1 rounds=$2 round order
  local first=(--command-name "$3" "$4") second=(--command-name "$5" "$6")
  shift 6
  local folder
  folder=$(mktemp -d "${bench_work:-${TMPDIR:-/tmp}}/rounds.XXXXXX")
  for ((round = 1; round <= rounds; round++)); do
    if ((round % 2)); then order=("${first[@]}" "${second[@]}"); else order=("${second[@]}" "${first[@]}"); fi
    hyperfine --shell=none "$@" --export-json "$folder/round$(printf %03d "$round").json" "${order[@]}" >&2
  done
  jq -s '.' "$folder"/round*.json >"$out"
  rm -rf "$folder"
}

# shellcheck disable=SC2016 # jq's own variables
bench_jq_medians='
  def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
  def medianOf($name): [.[].results[] | select(.command == $name) | .times[]] | median;'

# The median in seconds of the command NAME over every round of JSON.
bench_median() { # JSON NAME
  jq -r --arg name "$2" "$bench_jq_medians"' medianOf($name)' "$1"
}

# The ratio of two commands' medians over every round of JSON, to three decimals.
bench_ratio() { # JSON NAME FLOOR_NAME
  jq -r --arg a "$2" --arg b "$3" "$bench_jq_medians"' medianOf($a) / medianOf($b) * 1000 | round / 1000' "$1"
}

# Each round's ratio of the two commands' medians, to two decimals.
bench_round_ratios() { # JSON NAME FLOOR_NAME
  jq -r --arg a "$2" --arg b "$3" '
    [.[] | .results | map({(.command): .median}) | add | .[$a] / .[$b] * 100 | round / 100]
    | map(tostring) | join(" ")' "$1"
}

# Prints WHAT, then the medians of NAME and FLOOR_NAME over every round of JSON (in µs, and
# per one of COUNT items when given), their ratio beside TARGET and each round's ratio; a ratio
# above TARGET is a missed target.
bench_compare() { # JSON WHAT NAME FLOOR_NAME TARGET [COUNT ITEM]
  local json=$1 what=$2 name=$3 floor=$4 target=$5 count=${6:-} item=${7:-} which median ratio
  echo "$what:"
  for which in "$name" "$floor"; do
    median=$(bench_median "$json" "$which")
    printf '  %-16s %s µs' "$which:" "$(jq -n "$median * 1e6 | round")"
    [[ -z $count ]] || printf ', %s µs per %s' "$(jq -n "$median / $count * 1e7 | round / 10")" "$item"
    printf '\n'
  done
  ratio=$(bench_ratio "$json" "$name" "$floor")
  printf '  %-16s %s (target <= %s)\n' "ratio:" "$ratio" "$target"
  printf '  %-16s %s\n' "per round:" "$(bench_round_ratios "$json" "$name" "$floor")"
  bench_check "$what" "$ratio" "$target"
}

# Names WHAT on standard error when VALUE is above TARGET, and makes bench_exit fail.
bench_check() { # WHAT VALUE TARGET
  if awk -v value="$2" -v target="$3" 'BEGIN { exit !(value > target) }'; then
    echo "$bench_name: $1 missed its target: $2 > $3" >&2
    bench_missed=1
  fi
}

bench_exit() { exit "$bench_missed"; }
