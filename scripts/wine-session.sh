#!/usr/bin/env bash
# A Wine session for the Windows tests and for trying quorvane.exe: a Wine prefix of its own,
# set up as a Chinese Windows is, and an Xvfb display of its own with openbox on it, in
# SESSION_DIR, so that nothing of the user's Wine or X server is touched.
#
#   scripts/wine-session.sh start SESSION_DIR     # idempotent
#   scripts/wine-session.sh stop SESSION_DIR      # ends only what start started
#   scripts/wine-session.sh prepare SESSION_DIR   # the prefix and locale alone, for a desktop
set -euo pipefail
command=${1:?start or stop}
session=${2:?session folder}
mkdir -p "$session"
session=$(cd "$session" && pwd)
export WINEPREFIX="$session/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# A Chinese Windows' language: Wine takes the system's words (是(Y), 否(N), 取消, the file
# dialogs) from the locale, and names Unix files in its character set, where UTF-8 makes any
# Chinese name. The session has a locale of its own, as it has a prefix of its own, made from
# the system's locale sources without root.
export LOCPATH="$session/locale"
# (This shell sees no locale of that folder, and would warn.)
{ export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
unset LANGUAGE

make_locale() {
  [[ -d $LOCPATH/zh_CN.UTF-8 ]] && return
  mkdir -p "$LOCPATH"
  # localedef warns about the sources and exits 1 though the locale is whole.
  localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" >/dev/null 2>&1 || true
  [[ -d $LOCPATH/zh_CN.UTF-8 ]] || { echo "wine-session: cannot make zh_CN.UTF-8 (package locales)" >&2; exit 1; }
}

# A LOGFONTW of 宋体 at 12 pixels for the Chinese character set, as hex bytes: height, width,
# escapement, orientation, weight, then italic … pitch, then the face name.
system_font() {
  local weight=$1
  printf 'f4ffffff000000000000000000000000%02x%02x0000' $((weight & 255)) $((weight >> 8))
  printf '0000008600000000'
  printf '8b5b534f'                     # 宋体 in UTF-16LE
  printf '0000%.0s' $(seq 30)
}

# What every Chinese Windows has: 宋体 (SimSun), here the WenQuanYi face with 12-pixel bitmaps
# in its place, and the system's message, menu and caption fonts set to it.
set_up_as_chinese_windows() {
  local marker="$WINEPREFIX/quorvane-chinese-windows"
  [[ -f $marker ]] && return
  local face="WenQuanYi Zen Hei Sharp" name
  for name in SimSun 宋体; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /t REG_SZ /d "$face" /f
  done
  local metrics='HKCU\Control Panel\Desktop\WindowMetrics'
  for name in MessageFont MenuFont StatusFont IconFont SmCaptionFont; do
    wine reg add "$metrics" /v "$name" /t REG_BINARY /d "$(system_font 400)" /f
  done
  wine reg add "$metrics" /v CaptionFont /t REG_BINARY /d "$(system_font 700)" /f
  # The settings take effect with the next server.
  wineserver -k || true
  touch "$marker"
}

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
  prepare
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  setsid wine cmd /c exit </dev/null >/dev/null 2>&1
  echo "wine session in $session on display $DISPLAY"
}

prepare() {
  make_locale
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    setsid wineboot -i </dev/null >/dev/null 2>&1
  fi
  set_up_as_chinese_windows </dev/null >/dev/null 2>&1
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
