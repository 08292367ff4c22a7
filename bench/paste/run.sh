#!/usr/bin/env bash
# How long the main window takes to answer after a megabyte paste into a box (ASCII, Chinese,
# mixed; target 1000 ms), with every box full (a key 50 ms, a repaint 20 ms), and to generate
# and copy with every box full (1000 ms).
# Then, with every box full of mixed text, the bounds the window is held to: a key 150 ms, a
# paste of the largest script 2 s, 生成代码 + 复制代码 2 s, and 复制代码 at most twice its floor
# (the same text on the clipboard and the same message shown). Each is printed with what was
# measured; the exit status is non-zero when one is missed. --targets_only (the last option)
# measures these alone.
#
#   bench/paste/run.sh [BUILD_DIR] [benchmark options...]
#
# BUILD_DIR defaults to build/release (configured and built when it lacks the benchmark).
# Installs what its build needs when missing (the program's and the tests' packages), as the
# other benchmark scripts do.
# Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
# Names in the output: box 0 AI姓名, 1 the kill target box, 2 the code box; value 0 ASCII,
# 1 Chinese, 2 alternating; next 0 a key, 1 a click, 2 a repaint (a cursor blink). In
# BM_EveryBoxFull, box 0 is AI姓名 and 1 the code box, where the key goes; paint 0 paints what
# the event changed, as the event loop does, paint 1 the whole window. In
# BM_OneBoxRepaintedEveryBoxFull, box 0 is AI姓名 and 1 the code box, repainted alone.
set -euo pipefail

# shellcheck source=bench/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
build=${1:-$bench_root/build/release}
shift || true
bench_run_window "$build" quorvane_paste_bench "$build/bench/paste/quorvane_paste_bench" "$@"
