#!/usr/bin/env bash
# A Wine session for the Windows tests: a Wine prefix of its own and an Xvfb display of its
# own with openbox on it, in SESSION_DIR, so that nothing of the user's Wine or X server is
# touched.
#
#   scripts/wine-session.sh start SESSION_DIR   # idempotent
#   scripts/wine-session.sh stop SESSION_DIR    # ends only what start started
set -euo pipefail
command=${1:?start or stop}
session=${2:?session folder}
mkdir -p "$session"
session=$(cd "$session" && pwd)
export WINEPREFIX="$session/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine names Unix files in the locale's character set: without a UTF-8 locale (LANG unset, as
# after `su -`) a Chinese file name cannot be made. The session has a locale of its own, as it
# has a prefix of its own; Debian always has C.UTF-8.
export LC_ALL=C.UTF-8
unset LANGUAGE

alive() { [[ -s $1 ]] && kill -0 "$(cat "$1")" 2>/dev/null; }

start() {
  if ! alive "$session/xvfb.pid"; then
    local display_file="$session/display.new"
    : >"$display_file"
    # Xvfb picks a free display and writes its number to descriptor 3.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
      3>"$display_file" </dev/null >/dev/null 2>&1 &
    echo $! >"$session/xvfb.pid"
    for _ in $(seq 200); do [[ -s $display_file ]] && break; sleep 0.05; done
    [[ -s $display_file ]] || { echo "wine-session: Xvfb did not start" >&2; exit 1; }
    echo ":$(head -n1 "$display_file")" >"$session/display"
    rm -f "$display_file"
  fi
  export DISPLAY
  DISPLAY=$(cat "$session/display")
  # A window manager, as every desktop has: windows map and take the focus at once, message
  # boxes included.
  if ! alive "$session/openbox.pid"; then
    setsid openbox --sm-disable </dev/null >/dev/null 2>&1 &
    echo $! >"$session/openbox.pid"
  fi
  # Wine's own services keep the standard output of the wine call that starts them; started
  # here with no pipes, they never hold a test's output open.
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    setsid wineboot -i </dev/null >/dev/null 2>&1
  fi
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  setsid wine cmd /c exit </dev/null >/dev/null 2>&1
  echo "wine session in $session on display $DISPLAY"
}

stop() {
  wineserver -k 2>/dev/null || true
  local pid_file
  for pid_file in "$session/openbox.pid" "$session/xvfb.pid"; do
    alive "$pid_file" && kill "$(cat "$pid_file")" 2>/dev/null
    rm -f "$pid_file"
  done
  rm -f "$session/display"
}

"$command"
