#!/bin/sh
# Runs a Windows program under Wine inside a test session that scripts/wine-session.sh
# started: its own Wine prefix and, when it has one, its own X display.
#
#   scripts/wine-run.sh SESSION_DIR PROGRAM.exe [ARGUMENT...]
set -eu
session=$1
shift
export WINEPREFIX="$session/prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
# The session's own locale (scripts/wine-session.sh says why).
export LOCPATH="$session/locale"
export LC_ALL=zh_CN.UTF-8
unset LANGUAGE
if [ -s "$session/display" ]; then
  DISPLAY=$(cat "$session/display")
  export DISPLAY
fi
exec wine "$@"
